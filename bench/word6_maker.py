#!/usr/bin/env python3
"""Word 6.0/95 documents made from the published format description, for the comparison of our
.doc reader with the suite (bench/suite_compare.py --doc) and for the reader's test documents.

The suite reads Word 6.0/95 files but cannot write them, so every such document of the
comparison comes from here. A document is paragraphs of runs, each run 8-bit text in a font of
the document's font table; the text reads in the code page of its font's character set, as a
Word of that time stored it. write() lays it out as Word 6 does: the header, the text (in one
run of bytes, or in pieces out of file order as a fast save leaves them), the character and
paragraph property pages, then the style sheet, the font table, the property page indexes, the
note references and the piece table, all in the one stream ("WordDocument").

usage: word6_maker.py FOLDER COUNT [SEED]   (random documents, for the comparison)
"""
import random
import struct
import sys

from doc_maker import write_compound

PAGE = 512
FC_MIN = 0x400  # past the end of the longest Word 6 header

# The header's FC/LCB pairs: those before 38 from 0x58, the rest from 0x192.
STSHF, FOOTNOTE_REFS, CHPX_PAGES, PAPX_PAGES, FONTS, DOP, CLX, ENDNOTE_REFS = 1, 2, 12, 13, 15, 31, 33, 46

# Word 6 sprms: one byte of code, then the operand.
IN_TABLE, ROW_END, DROP_CAP, FONT, TABLE_DEFINITION = 24, 25, 46, 93, 190
JUSTIFY, KEEP, SPACE_AFTER, BOLD, ITALIC, SIZE, LANGUAGE = 5, 7, 22, 85, 86, 99, 97


def pair_offset(index):
    return 0x58 + 8 * index if index < 38 else 0x192 + 8 * (index - 38)


class Run:
    def __init__(self, text, font=None, extra=b""):
        self.text = text  # bytes, in the code page of the font
        self.font = font  # an index in the font table, or None for the style's
        self.extra = extra  # further character sprms


class Paragraph:
    def __init__(self, runs, mark=b"\r", sprms=b"", style=0):
        self.runs = runs
        self.mark = mark
        self.sprms = sprms
        self.style = style


class Document:
    def __init__(self):
        self.fonts = [("Times New Roman", 0)]  # (name, character set)
        self.standard_font = 0  # the style sheet's base font
        # Paragraph styles: (name, based on or None, character sprms); 0 is Normal.
        self.styles = [("Normal", None, b"")]
        self.paragraphs = []
        self.footnotes = []  # CPs of auto-numbered footnote references (0x02 characters)
        self.endnotes = []
        self.footnote_start = 1
        self.endnote_start = 1
        self.nfc_footnote = 0
        self.nfc_endnote = 2
        self.pieces = 1  # how many pieces to store the text in (1: no piece table)
        self.nfib = 101  # 101 Word 6.0, 104 Word 95


def table_definition(columns):
    body = bytes([columns]) + struct.pack(f"<{columns + 1}h", *[i * 1440 for i in range(columns + 1)])
    body += b"\0" * (10 * columns)
    return bytes([TABLE_DEFINITION]) + struct.pack("<H", len(body) + 1) + body


def font_table(fonts):
    table = b""
    for name, charset in fonts:
        body = bytes([0x04 | 0x02]) + struct.pack("<h", 400) + bytes([charset, 0]) + name.encode("latin-1") + b"\0"
        table += bytes([len(body)]) + body
    return struct.pack("<H", len(table) + 2) + table


def style_sheet(document):
    # STSHI: cstd, cbSTDBaseInFile, flags, stiMaxWhenSaved, istdMaxFixedWhenSaved,
    # nVerBuiltInNamesWhenSaved, ftcStandardChpStsh
    stshi = struct.pack("<7H", len(document.styles), 8, 1, 0x0F, 0x0F, 0, document.standard_font)
    styles = b""
    for i, (name, based_on, character) in enumerate(document.styles):
        base = 0xFFF if based_on is None else based_on
        std = struct.pack("<HHHH", 0 if i == 0 else 0xFFE, 1 | base << 4, 2 | i << 4, 0)
        std += bytes([len(name)]) + name.encode("latin-1") + b"\0"
        if len(std) % 2:
            std += b"\0"
        paragraph = struct.pack("<H", i)
        std += struct.pack("<H", len(paragraph)) + paragraph
        std += struct.pack("<H", len(character)) + character
        if len(std) % 2:
            std += b"\0"
        styles += struct.pack("<H", len(std)) + std
    return struct.pack("<H", len(stshi)) + stshi + styles


def pack_pages(ranges, kind):
    """Property pages for (fc start, fc end, grpprl) ranges in file order. kind "chp" or "pap"."""
    pages = []
    i = 0
    while i < len(ranges):
        page = bytearray(PAGE)
        blobs = []
        top = PAGE - 1
        count = 0
        while i + count < len(ranges):
            start, end, grpprl = ranges[i + count]
            if kind == "chp":
                blob = bytes([len(grpprl)]) + grpprl if grpprl else b""
                entry = 1
            else:
                body = struct.pack("<H", grpprl[0]) + grpprl[1]
                if len(body) % 2:
                    body += b"\0"
                blob = bytes([len(body) // 2]) + body
                entry = 7
            need = (top - len(blob)) & ~1 if blob else top
            if 4 * (count + 2) + entry * (count + 1) > need:
                break
            top = need
            blobs.append((top if blob else 0, blob))
            count += 1
        if count == 0:
            raise ValueError("a property too large for a page")
        fcs = [ranges[i + j][0] for j in range(count)] + [ranges[i + count - 1][1]]
        struct.pack_into(f"<{count + 1}I", page, 0, *fcs)
        for j, (offset, blob) in enumerate(blobs):
            page[offset:offset + len(blob)] = blob
            entry = 1 if kind == "chp" else 7
            page[4 * (count + 1) + entry * j] = offset // 2
        page[PAGE - 1] = count
        pages.append((fcs[0], fcs[-1], bytes(page)))
        i += count
    return pages


def write(document, path, rnd=None):
    rnd = rnd or random.Random(0)
    characters = []  # (byte, paragraph index, run's character grpprl)
    for p, paragraph in enumerate(document.paragraphs):
        for run in paragraph.runs:
            grpprl = (bytes([FONT]) + struct.pack("<H", run.font) if run.font is not None else b"") + run.extra
            characters += [(bytes([b]), p, grpprl) for b in run.text]
        characters += [(paragraph.mark, p, b"")]
    text = b"".join(c for c, _, _ in characters)
    count = len(text)

    # Pieces: cut at random places, stored in shuffled order.
    cuts = sorted(rnd.sample(range(1, count), min(document.pieces - 1, count - 1))) if count > 1 else []
    bounds = [0] + cuts + [count]
    spans = list(zip(bounds, bounds[1:]))
    order = list(range(len(spans)))
    if len(spans) > 1:
        rnd.shuffle(order)
    stream = bytearray(FC_MIN)
    piece_fc = {}
    for index in order:
        start, end = spans[index]
        piece_fc[index] = len(stream)
        stream += text[start:end]
    fc_of = []
    for index, (start, end) in enumerate(spans):
        fc_of += [piece_fc[index] + k for k in range(end - start)]
    text_end = len(stream)
    stream += b"\0" * (-len(stream) % PAGE)

    # Property ranges in file order.
    by_fc = sorted(range(count), key=lambda cp: fc_of[cp])

    def ranges_of(value):
        out = []
        for cp in by_fc:
            fc = fc_of[cp]
            v = value(cp)
            if out and out[-1][1] == fc and out[-1][2] == v:
                out[-1] = (out[-1][0], fc + 1, v)
            else:
                out.append((fc, fc + 1, v))
        return out

    chp = ranges_of(lambda cp: characters[cp][2])
    pap = ranges_of(lambda cp: (document.paragraphs[characters[cp][1]].style,
                                document.paragraphs[characters[cp][1]].sprms))
    page_indexes = {}
    for kind, ranges in (("chp", chp), ("pap", pap)):
        index = []
        for first, last, page in pack_pages(ranges, kind):
            index.append((first, last, len(stream) // PAGE))
            stream += page
        page_indexes[kind] = index

    structures = {}

    def put(index, data):
        structures[index] = (len(stream), len(data))
        stream.extend(data)

    for kind, slot in (("chp", CHPX_PAGES), ("pap", PAPX_PAGES)):
        index = page_indexes[kind]
        put(slot, struct.pack(f"<{len(index) + 1}I", *([f for f, _, _ in index] + [index[-1][1]]))
            + struct.pack(f"<{len(index)}H", *[pn for _, _, pn in index]))
    put(STSHF, style_sheet(document))
    put(FONTS, font_table(document.fonts))
    dop = bytearray(84)
    struct.pack_into("<H", dop, 2, document.footnote_start << 2)
    struct.pack_into("<H", dop, 52, document.endnote_start << 2)
    struct.pack_into("<H", dop, 54, document.nfc_footnote << 2 | document.nfc_endnote << 6)
    put(DOP, bytes(dop))
    for slot, refs in ((FOOTNOTE_REFS, document.footnotes), (ENDNOTE_REFS, document.endnotes)):
        if refs:
            put(slot, struct.pack(f"<{len(refs) + 1}I", *(refs + [count + 1])) + struct.pack(f"<{len(refs)}H", *[1] * len(refs)))
    complex_file = len(spans) > 1
    if complex_file:
        cps = struct.pack(f"<{len(spans) + 1}I", *bounds)
        descriptors = b"".join(struct.pack("<HIH", 0, piece_fc[i], 0) for i in range(len(spans)))
        plcpcd = cps + descriptors
        put(CLX, b"\x02" + struct.pack("<I", len(plcpcd)) + plcpcd)

    struct.pack_into("<HHHH", stream, 0, 0xA5DC, document.nfib, 0x6027 if document.nfib == 101 else 0x8061, 0x0409)
    struct.pack_into("<H", stream, 0x0A, 0x0004 if complex_file else 0)
    struct.pack_into("<H", stream, 0x0C, 101)
    struct.pack_into("<III", stream, 0x18, FC_MIN, text_end, len(stream))
    struct.pack_into("<I", stream, 0x34, count)
    for index, (fc, lcb) in structures.items():
        struct.pack_into("<II", stream, pair_offset(index), fc, lcb)
    struct.pack_into("<HHHH", stream, 0x18A, page_indexes["chp"][0][2], page_indexes["pap"][0][2],
                     len(page_indexes["chp"]), len(page_indexes["pap"]))
    data, _ = write_compound({"WordDocument": bytes(stream)})
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    sys.exit(__doc__)
