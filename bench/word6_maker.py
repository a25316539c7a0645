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

usage: word6_maker.py FOLDER COUNT [SEED]            (random documents, for the comparison)
       word6_maker.py cases DOCUMENTS HOSTILE        (the reader's test documents)
       word6_maker.py large PATH PARAGRAPHS          (one long document, for the benchmark)
"""
import random
import struct
import sys

from doc_maker import write_compound

PAGE = 512
FC_MIN = 0x400  # past the end of the longest Word 6 header

# The header's FC/LCB pairs: those before 38 from 0x58, the rest from 0x192.
STSHF, FOOTNOTE_REFS, CHPX_PAGES, PAPX_PAGES, FONTS, FIELDS_MAIN, DOP, CLX, ENDNOTE_REFS = 1, 2, 12, 13, 15, 16, 31, 33, 46

# Word 6 sprms: one byte of code, then the operand.
IN_TABLE, ROW_END, DROP_CAP, FONT, SPECIAL, TABLE_DEFINITION = 24, 25, 46, 93, 117, 190
JUSTIFY, KEEP, SPACE_AFTER, BOLD, ITALIC, SIZE, LANGUAGE = 5, 7, 22, 85, 86, 99, 97
REVISION_AUTHOR, REVISION_TIME, SYMBOL = 69, 70, 74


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
        # The kind of each auto-numbered note reference (a 0x02 byte in the text), in order:
        # "foot" or "end"; each note's text is written in its story.
        self.notes = []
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


def write(document, path, rnd=None, patch=None):
    rnd = rnd or random.Random(0)
    characters = []  # (byte, paragraph index, run's character grpprl)
    for p, paragraph in enumerate(document.paragraphs):
        for run in paragraph.runs:
            grpprl = (bytes([FONT]) + struct.pack("<H", run.font) if run.font is not None else b"") + run.extra
            # Field marks are special characters, and the field plex lists them.
            characters += [(bytes([b]), p, grpprl + bytes([SPECIAL, 1]) if b in (0x13, 0x14, 0x15) else grpprl)
                           for b in run.text]
        characters += [(paragraph.mark, p, b"")]
    main_count = len(characters)
    # Note references are special characters; each note's story holds its own reference first.
    references = [cp for cp, (c, _, _) in enumerate(characters) if c == b"\x02"]
    for cp in references:
        characters[cp] = (b"\x02", characters[cp][1], characters[cp][2] + bytes([SPECIAL, 1]))
    note_stories = {}
    for kind in ("foot", "end"):
        starts, story = [], []
        for number, (cp, note) in enumerate(zip(references, document.notes)):
            if note != kind:
                continue
            starts.append(len(story))
            story += [(b"\x02", len(document.paragraphs), bytes([SPECIAL, 1]))]
            story += [(bytes([b]), len(document.paragraphs), b"") for b in b" %snote %d" % (kind.encode(), number)]
            story += [(b"\r", len(document.paragraphs), b"")]
        note_stories[kind] = (starts, len(story), [cp for cp, note in zip(references, document.notes) if note == kind])
        characters += story
    if len(characters) > main_count:
        characters += [(b"\r", len(document.paragraphs), b"")]  # the mark after the last story
    paragraphs = document.paragraphs + [Paragraph([])]  # the stories' paragraphs take Normal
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
    stored = []  # (fc, the CP whose properties the byte has)
    for index in order:
        start, end = spans[index]
        piece_fc[index] = len(stream)
        stream += text[start:end]
        stored += [(piece_fc[index] + k, start + k) for k in range(end - start)]
        # A piece that ends inside a paragraph is followed by the rest of it as it was before the
        # edit that cut it, mark included, which no piece refers to: a fast save leaves the old
        # text in place, so that every paragraph's properties run to a paragraph mark.
        if characters[end - 1][1] == characters[-1][1] and end == count:
            continue
        rest = end
        while rest < count and characters[rest - 1][1] == characters[end - 1][1] and \
                characters[rest - 1][0] not in (b"\r", b"\x07"):
            rest += 1
        if rest > end:
            fc = len(stream)
            stream += text[end:rest]
            stored += [(fc + k, end + k) for k in range(rest - end)]
    fc_of = []
    for index, (start, end) in enumerate(spans):
        fc_of += [piece_fc[index] + k for k in range(end - start)]
    text_end = len(stream)
    stream += b"\0" * (-len(stream) % PAGE)

    # Property ranges in file order.
    def ranges_of(value):
        out = []
        for fc, cp in stored:
            v = value(cp)
            if out and out[-1][1] == fc and out[-1][2] == v:
                out[-1] = (out[-1][0], fc + 1, v)
            else:
                out.append((fc, fc + 1, v))
        return out

    chp = ranges_of(lambda cp: characters[cp][2])
    # Word gives each paragraph a run of its own, and the suite reads a run's end as a paragraph's.
    pap = [(start, end, value[1:]) for start, end, value in
           ranges_of(lambda cp: (characters[cp][1], paragraphs[characters[cp][1]].style,
                                 paragraphs[characters[cp][1]].sprms))]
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
    for kind, slot in (("foot", FOOTNOTE_REFS), ("end", ENDNOTE_REFS)):
        starts, length, refs = note_stories[kind]
        if refs:
            put(slot, struct.pack(f"<{len(refs) + 1}I", *(refs + [main_count])) + struct.pack(f"<{len(refs)}H", *[1] * len(refs)))
            put(slot + 1, struct.pack(f"<{len(starts) + 2}I", *(starts + [length, length + 1])))
    field_marks = [(cp, ord(c)) for cp, (c, _, _) in enumerate(characters[:main_count]) if c in (b"\x13", b"\x14", b"\x15")]
    if field_marks:
        types = {b"PAGE": 33, b"HYPERLINK": 88, b"DATE": 31, b"TC": 9, b"XE": 7, b"SYMBOL": 57}
        entries = b""
        for cp, mark in field_marks:
            kind = 0
            if mark == 0x13:
                word = text[cp + 1:cp + 20].split()[0] if text[cp + 1:cp + 20].split() else b""
                kind = types.get(word, 0)
            entries += bytes([mark, kind if mark == 0x13 else 0])
        put(FIELDS_MAIN, struct.pack(f"<{len(field_marks) + 1}I", *([cp for cp, _ in field_marks] + [main_count]))
            + entries)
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
    struct.pack_into("<III", stream, 0x34, main_count, note_stories["foot"][1], 0)
    struct.pack_into("<I", stream, 0x48, note_stories["end"][1])
    for index, (fc, lcb) in structures.items():
        struct.pack_into("<II", stream, pair_offset(index), fc, lcb)
    struct.pack_into("<HHHH", stream, 0x18A, page_indexes["chp"][0][2], page_indexes["pap"][0][2],
                     len(page_indexes["chp"]), len(page_indexes["pap"]))
    if patch:
        patch(stream, structures)
    data, _ = write_compound({"WordDocument": bytes(stream)})
    with open(path, "wb") as f:
        f.write(data)


# Fonts of each character set, with letters of their code page to write in them.
FONT_CHOICES = [
    ("Times New Roman", 0, "cp1252", "abcdefghij éèçàüößñ ÀÉÎÕÜ €„“”–—…"),
    ("Arial", 0, "cp1252", "klmnopqrst ÆØÅæøå ¡¿«»°±"),
    ("Times New Roman Cyr", 204, "cp1251", "абвгдежзий ЖЗИЙК ёЁ №"),
    ("Arial CE", 238, "cp1250", "aąbcčdęłńóśźż ŁŚŻ ő ű"),
    ("Times New Roman Greek", 161, "cp1253", "αβγδεζηθ ΑΒΓΔ άέή"),
    ("Times New Roman Tur", 162, "cp1254", "ğışçöü ĞİŞ"),
    ("Times New Roman Baltic", 186, "cp1257", "āčēģīķļņšūž"),
    ("David", 177, "cp1255", "אבגדהוזחט"),
    ("Arabic Transparent", 178, "cp1256", "ابتثجحخد"),
    ("Angsana New", 222, "cp874", "กขฃคฅฆงจฉ"),
    ("Symbol", 2, None, "abcdefgh"),
    ("Terminal", 255, "cp858", "ÇüéâäàåçêëèïîìÄÅ░▒▓│┤"),
]
# Fields whose stored result the suite shows: it computes DATE, PAGE, SEQ, REF, QUOTE and SYMBOL afresh.
FIELDS = [(b' HYPERLINK "http://example.com/" ', b"a link"), (b" TC \"entry\" ", None), (b" XE \"index\" ", None),
          (b' MACROBUTTON NoMacro "press" ', None)]


def random_text(rnd, font):
    _, _, page, letters = FONT_CHOICES[font]
    words = []
    for _ in range(rnd.randint(1, 6)):
        word = "".join(rnd.choice(letters.replace(" ", "")) for _ in range(rnd.randint(1, 8)))
        words.append(word)
    text = " ".join(words)
    data = text.encode(page) if page else text.encode("latin-1")
    if rnd.random() < 0.15:
        data += rnd.choice([b"\t", b"\x0b", b"\x1e", b"\x1f", b"\xa0"])
    return data


WORD6_CONSTRUCTS = ["word6_code_pages", "word6_style_fonts", "word6_pieces", "word6_table", "word6_uneven_rows",
                    "word6_field", "word6_break", "word6_notes", "word6_symbol"]


def constructs_of(document):
    """The constructs a document holds, by the names of the comparison's report."""
    chosen = {"word6_code_pages"}
    if len(document.styles) > 1 or document.styles[0][2]:
        chosen.add("word6_style_fonts")
    if document.pieces > 1:
        chosen.add("word6_pieces")
    if document.notes:
        chosen.add("word6_notes")
    widths, width = [], 0
    for paragraph in document.paragraphs:
        text = b"".join(run.text for run in paragraph.runs)
        if paragraph.mark == b"\x07":
            chosen.add("word6_table")
            if bytes([ROW_END, 1]) in paragraph.sprms:
                widths.append(width)
                width = 0
            else:
                width += 1
        elif widths:
            if len(set(widths)) > 1:
                chosen.add("word6_uneven_rows")
            widths = []
        if b"\x13" in text:
            chosen.add("word6_field")
        if any(bytes([SYMBOL, 3]) in run.extra for run in paragraph.runs):
            chosen.add("word6_symbol")
        if b"\x0c" in text or b"\x0e" in text:
            chosen.add("word6_break")
    return sorted(chosen)


def random_document(rnd):
    document = Document()
    chosen = [0] + rnd.sample(range(1, len(FONT_CHOICES)), rnd.randint(1, 5))
    document.fonts = [(FONT_CHOICES[i][0], FONT_CHOICES[i][1]) for i in chosen]
    document.standard_font = rnd.randrange(len(chosen))
    # Styles: Normal, sometimes with a font, and a few based on others, some with a font.
    document.styles = [("Normal", None, bytes([FONT]) + struct.pack("<H", rnd.randrange(len(chosen)))
                        if rnd.random() < 0.5 else b"")]
    for i in range(rnd.randint(0, 3)):
        font = bytes([BOLD, 1]) + (bytes([FONT]) + struct.pack("<H", rnd.randrange(len(chosen)))
                                   if rnd.random() < 0.5 else b"")
        document.styles.append(("Style %d" % i, rnd.randrange(len(document.styles)), font))
    document.nfib = rnd.choice([101, 104])
    document.footnote_start, document.endnote_start = rnd.choice([1, 1, 3]), rnd.choice([1, 1, 5])
    document.nfc_footnote, document.nfc_endnote = rnd.choice([0, 0, 1, 2, 3, 4]), rnd.choice([2, 2, 0, 3])
    document.pieces = rnd.choice([1, 1, 2, 5, 12])

    def run(font_slot=None):
        slot = rnd.randrange(len(chosen)) if font_slot is None else font_slot
        style_font = rnd.random() < 0.3
        extra = rnd.choice([b"", bytes([ITALIC, 1]), bytes([SIZE]) + struct.pack("<H", 24),
                            bytes([LANGUAGE]) + struct.pack("<H", 0x0409)])
        if rnd.random() < 0.06:
            # A symbol as Word stores it: "(" in the text, the font and the code in the run's
            # properties, here after two revision marks' properties of two and four bytes.
            symbol = bytes([SYMBOL, 3]) + struct.pack("<HB", slot, rnd.choice([0xB7, 0x41, 0xE9, 0x2D]))
            return Run(b"(", slot, bytes([REVISION_AUTHOR, 0, 0, REVISION_TIME, 0, 0, 0, 0]) + symbol)
        if rnd.random() < 0.1 and chosen[slot] != 10:
            instruction, result = rnd.choice(FIELDS)
            text = b"\x13" + instruction + (b"\x14" + result if result is not None else b"") + b"\x15"
            return Run(text, None if style_font else slot, extra)
        text = random_text(rnd, chosen[slot])
        if rnd.random() < 0.08:
            text += b"\x02"
            document.notes.append(rnd.choice(["foot", "end"]))
        return Run(text, None if style_font else slot, extra)

    def paragraph_sprms():
        return rnd.choice([b"", bytes([JUSTIFY, 1]), bytes([SPACE_AFTER]) + struct.pack("<H", 120),
                           bytes([KEEP, 1, JUSTIFY, 2])])

    for i in range(rnd.randint(2, 12)):
        style = rnd.randrange(len(document.styles))
        kind = rnd.random()
        # A table never comes first: the suite drops a table that opens the text, and we keep it.
        if kind < 0.15 and document.paragraphs and i < 11:
            columns = rnd.randint(1, 3)
            for _ in range(rnd.randint(1, 3)):
                for _ in range(columns):
                    document.paragraphs.append(Paragraph([run() for _ in range(rnd.randint(0, 2))], b"\x07",
                                                         paragraph_sprms() + bytes([IN_TABLE, 1]), style))
                document.paragraphs.append(Paragraph([], b"\x07", bytes([IN_TABLE, 1, ROW_END, 1])
                                                     + table_definition(columns), style))
        elif kind < 0.2:
            document.paragraphs.append(Paragraph([run(), Run(rnd.choice([b"\x0c", b"\x0e"])), run()],
                                                 b"\r", paragraph_sprms(), style))
        else:
            document.paragraphs.append(Paragraph([run() for _ in range(rnd.randint(0, 4))], b"\r",
                                                 paragraph_sprms(), style))
    # Nor does one end the text: the suite runs the cells of such a table together, and we keep them apart.
    if document.paragraphs[-1].mark == b"\x07":
        document.paragraphs.append(Paragraph([run()], b"\r", b"", 0))
    return document


def test_cases(documents, hostile):
    """The conformance cases (their expected text is the suite's) and the damaged documents."""
    import os

    def doc(name, paragraphs, folder=documents, patch=None, **settings):
        document = Document()
        document.paragraphs = paragraphs
        for key, value in settings.items():
            setattr(document, key, value)
        write(document, os.path.join(folder, name + ".doc"), random.Random(name), patch)

    cells = bytes([IN_TABLE, 1])

    def row(texts, width=None):
        return [Paragraph([Run(t)], b"\x07", cells) for t in texts] + [
            Paragraph([], b"\x07", cells + bytes([ROW_END, 1]) + table_definition(width or len(texts)))]

    fonts = [("Times New Roman", 0), ("Greek", 161), ("CE", 238), ("Symbol", 2), ("Tur", 162), ("Baltic", 186),
             ("Cyr", 204), ("Terminal", 255), ("Thai", 222), ("Mac", 77), ("SimSun", 134), ("Gulim", 129)]
    doc("word6_code_pages", [
        Paragraph([Run("αβγ ".encode("cp1253"), 1), Run("łść ".encode("cp1250"), 2), Run(b"a\xb7\xa0", 3),
                   Run(" ığ ".encode("cp1254"), 4), Run("ąčę ".encode("cp1257"), 5), Run("Жёлтый".encode("cp1251"), 6)]),
        # Bytes the code page leaves undefined read as in Windows-1252; 0xA0 is a no-break space.
        Paragraph([Run(b"\x80\x81\x98\xa0\xaa\xd2\xff", 1), Run(b" \x80\x81\xdb\xfc", 8)]),
        Paragraph([Run(b"\x9b\xd5\xb0\xa0", 7), Run(b" \x8a\x9f", 9)]),
        # Two bytes a character; 0xA0 never ends a pair.
        Paragraph([Run("中文字".encode("gbk"), 10), Run(" 한국어".encode("cp949"), 11), Run(b" \x9f\xa0", 11)]),
    ], fonts=fonts)
    doc("word6_style_fonts", [
        Paragraph([Run("Привет ".encode("cp1251")), Run(b"Gr\xfc\xdfe", 0)]),  # an ANSI run font leaves it to the style
        Paragraph([Run("Ελλάδα".encode("cp1253"))], style=1),
        Paragraph([Run("Łódź".encode("cp1250"))], style=2),
        Paragraph([Run(b"caf\xe9", 3)], style=2),
    ], fonts=[("Times New Roman", 0), ("Arial Cyr", 204), ("Greek", 161), ("Arial", 0)], standard_font=1,
        styles=[("Normal", None, b""), ("Greek", 0, bytes([FONT, 2, 0])), ("Based on Greek", 1, b"")])
    doc("word6_fast_saved", [
        Paragraph([Run(b"The first paragraph, cut into pieces"), Run("; ещё".encode("cp1251"), 1)]),
        *row([b"cell one", b"cell two"]),
        Paragraph([Run(b"a field \x13 HYPERLINK \"http://example.com/\" \x14shows its result\x15 here")]),
        Paragraph([Run(b"The last one")]),
    ], fonts=[("Times New Roman", 0), ("Arial Cyr", 204)], pieces=9, nfib=104)
    doc("word6_uneven_rows", [
        Paragraph([Run(b"Before")]), *row([b"a1", b"a2"]), *row([b"b1"]), *row([b"c1", b"c2", b"c3"]),
        Paragraph([Run(b"Between")]), *row([b"d1", b"d2"]), *row([b"e1", b"e2"]), Paragraph([Run(b"After")]),
    ])
    doc("word6_breaks", [
        Paragraph([Run(b"\x0cOpens with a page break")]),
        Paragraph([Run(b"\x0cA break first in its paragraph")]),
        Paragraph([Run(b"\x13 XE \"index\" \x15\x0eA break after a field that shows nothing")]),
        Paragraph([Run(b"text\x0cthen a break")]),
    ])
    doc("word6_notes", [Paragraph([Run(b"Foot\x02, end\x02, foot\x02 and end\x02")])],
        notes=["foot", "end", "foot", "end"], footnote_start=5, nfc_footnote=1, endnote_start=3, nfc_endnote=0)
    doc("word6_control_characters", [Paragraph([Run(b"a\x06b\x0ac\x10d\x1de\x1ef\x1fg\th\x0bi")])])

    def symbol(font, code):
        return bytes([SYMBOL, 3]) + struct.pack("<HB", font, code)
    # Symbols as Word stores them, one after two revision marks' properties; one before a
    # column break, which it does not split.
    doc("word6_symbols", [
        Paragraph([Run(b"Bullet "), Run(b"(", 0, bytes([REVISION_AUTHOR, 0, 0, REVISION_TIME, 0, 0, 0, 0]) +
                                      symbol(1, 0xB7)), Run(b" and a dash "), Run(b"(", 0, symbol(0, 0x2D))]),
        Paragraph([Run(b"(", 0, symbol(0, 0xE9)), Run(b"\x0eafter a symbol and a column break")]),
    ], fonts=[("Times New Roman", 0), ("Symbol", 2)])

    # Damaged ones: the text's length in the header past the stream's end, a piece's file offset
    # past it.
    doc("doc-word6-text-past-stream", [Paragraph([Run(b"short")])], folder=hostile,
        patch=lambda stream, _: struct.pack_into("<I", stream, 0x34, 0x7FFFFFF0))
    # An encrypted one: the flag set, the text as it stands (what follows the header is not read).
    doc("doc-word6-encrypted", [Paragraph([Run(b"secret")])], folder=hostile,
        patch=lambda stream, _: struct.pack_into("<H", stream, 0x0A, 0x0100))
    doc("doc-word6-pieces-past-stream", [Paragraph([Run(b"one two three")])], folder=hostile, pieces=3,
        patch=lambda stream, at: struct.pack_into("<I", stream, at[CLX][0] + 5 + 4 * 4 + 2, 0x7FFFFF00))


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "cases":
        test_cases(sys.argv[2], sys.argv[3])
        return
    if len(sys.argv) == 4 and sys.argv[1] == "large":
        rnd = random.Random(1)
        document = random_document(rnd)
        while len(document.paragraphs) < int(sys.argv[3]):
            document.paragraphs += random_document(rnd).paragraphs
            document.notes = []
        document.paragraphs = [Paragraph([Run(run.text.replace(b"\x02", b""), run.font) for run in p.runs],
                                         p.mark, p.sprms, 0) for p in document.paragraphs]
        document.styles = document.styles[:1]
        write(document, sys.argv[2], rnd)
        return
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    import os
    folder, count = sys.argv[1], int(sys.argv[2])
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    os.makedirs(folder, exist_ok=True)
    for i in range(count):
        rnd = random.Random(seed * 100003 + i)
        write(random_document(rnd), os.path.join(folder, "word6-%05d.doc" % i), rnd)


def write_random(rnd, path):
    """A random document written to `path`; returns its constructs."""
    document = random_document(rnd)
    write(document, path, rnd)
    return constructs_of(document)


if __name__ == "__main__":
    main()
