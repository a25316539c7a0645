#!/usr/bin/env python3
"""Word 97-2003 documents holding what Word writes and the office suite's export never does, for
the comparison of our .doc reader with the suite (bench/suite_compare.py --doc).

Each document is written as flat XML with placeholders (private-use characters and marker words),
saved by the suite as a Word 97-2003 document, and then patched as Word stores the construct:
- symbol characters: the text holds "(" and the run's properties the symbol (sprmCSymbol);
- control characters that mean nothing, and page breaks (0x0C) after another break, an inline
  picture, a floating picture's anchor or text;
- AUTONUM, AUTONUMLGL and AUTONUMOUT fields without a result, with their field table entries;
- paragraphs in frames, by their own properties or their style's, and frames whose values are zero;
- tables whose rows are positioned (narrow or wide), whose rows' edges do not line up (also in a
  centred table), or whose row ends keep their properties in the Data stream (sprmPHugePapx);
- note number formats in the document properties only.

usage: doc_word_maker.py SEED TARGET.fodt   (writes the source and TARGET.plan.json beside it)
       doc_word_maker.py patch SAVED.doc PLAN.json TARGET.doc
"""
import json
import struct
import sys

from doc_maker import (CHPX_PAGES, CLX, PAPX_PAGES, Fib, pack_pages, read_compound, read_pieces, read_runs, sprms,
                       write_compound)

HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:xlink="http://www.w3.org/1999/xlink"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
<office:font-face-decls><style:font-face style:name="Symbol" svg:font-family="Symbol" style:font-charset="x-symbol"/>
</office:font-face-decls>
<office:styles>
<style:style style:name="Framed_20_Code" style:display-name="Framed Code" style:family="paragraph"/>
<style:style style:name="Zero_20_Frame" style:display-name="Zero Frame" style:family="paragraph"/>
</office:styles>
<office:automatic-styles>
<style:style style:name="Sym" style:family="text"><style:text-properties style:font-name="Symbol"/></style:style>
<style:style style:name="Bold" style:family="text"><style:text-properties fo:font-weight="bold"/></style:style>
%s
</office:automatic-styles>
<office:body><office:text>
"""
TAIL = "</office:text></office:body></office:document>\n"

SYMBOL, BREAK, FIELD_BEGIN, FIELD_END, CONTROL = "\ue000", "\ue001", "\ue002", "\ue003", "\ue004"
# A tiny PNG, for inline and floating pictures.
PNG = ("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==")

# Frame properties as real documents hold them: sprmPDxaAbs, sprmPDyaAbs, sprmPDxaWidth, sprmPPc, sprmPWr.
FRAMES = [
    {"x": -4, "y": 1, "width": 9024, "place": 0xA0, "wrap": 1},
    {"x": -8, "y": -4, "place": 0x40, "wrap": 2},
    {"x": 164, "y": 2689, "place": 0x50, "wrap": 2},
    {"y": 1, "place": 0x20, "wrap": 2},
]
ZERO_FRAME = {"y": 0, "place": 0, "wrap": 0}
POSITION_ONLY = {"x": 3314, "y": 5648, "width": 6088}
CONTROLS = [0x06, 0x10, 0x11, 0x12, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x7F]
AUTONUMS = {"AUTONUM": 0x36, "AUTONUMLGL": 0x35, "AUTONUMOUT": 0x34}
NOTE_FORMATS = [0, 1, 2, 3, 4, 9]


def frame_sprms(frame):
    out = b""
    for key, code, form in (("x", 0x8418, "<h"), ("y", 0x8419, "<h"), ("width", 0x841A, "<H"),
                            ("place", 0x261B, "<B"), ("wrap", 0x2423, "<B")):
        if key in frame:
            out += struct.pack("<H", code) + struct.pack(form, frame[key])
    return out


class Maker:
    """The source of one document and the plan of its patches."""

    def __init__(self, rnd):
        self.rnd = rnd
        self.n = 0
        self.styles = []
        self.plan = {"symbols": [], "controls": [], "fields": [], "marks": [], "style_frames": [], "rows": [],
                     "notes": None}

    def word(self):
        self.n += 1
        return f"w{self.n}"

    def marker(self, kind):
        self.n += 1
        return f"{kind}{self.n}x"

    def p(self, text=None, style=None):
        attrs = f' text:style-name="{style}"' if style else ""
        return f"<text:p{attrs}>{text if text is not None else self.word()}</text:p>"

    def picture(self, anchor):
        return (f'<draw:frame draw:name="P{self.word()}" text:anchor-type="{anchor}" svg:width="0.5cm" '
                f'svg:height="0.5cm"><draw:image><office:binary-data>{PNG}</office:binary-data></draw:image>'
                f'</draw:frame>')

    def table(self, rows, width=None, align=None):
        """A table of two columns whose rows each open with a marker; the markers, by row."""
        name = f"T{self.word()}"
        if width:
            properties = f'style:width="{width / 567:.3f}cm"' + (f' table:align="{align}"' if align else
                                                                  ' table:align="left"')
            self.styles.append(f'<style:style style:name="{name}" style:family="table">'
                               f'<style:table-properties {properties}/></style:style>')
        markers = [self.marker("row") for _ in range(rows)]
        body = "".join(f"<table:table-row><table:table-cell>{self.p(m)}</table:table-cell>"
                       f"<table:table-cell>{self.p()}</table:table-cell></table:table-row>" for m in markers)
        style = f' table:style-name="{name}"' if width else ""
        return (f'<table:table table:name="{name}"{style}><table:table-column table:number-columns-repeated="2"/>'
                f'{body}</table:table>'), markers

    # Constructs: each returns body XML.
    def symbol_char(self):
        parts = []
        for _ in range(self.rnd.randint(1, 3)):
            symbol = self.rnd.choice([(True, 0xF0B7), (True, 0xF0E0), (True, 0xF0A3), (True, 0xF0D3), (False, 0x2D),
                                      (False, 0x41)])
            self.plan["symbols"].append(symbol[1])
            span = f'<text:span text:style-name="{"Sym" if symbol[0] else "Bold"}">{SYMBOL}</text:span>'
            parts.append(self.rnd.choice([f"{self.word()} {span} {self.word()}", f"{span} {self.word()}",
                                          f"{self.word()}{span}"]))
        return "".join(self.p(text) for text in parts)

    def control_chars(self):
        codes = self.rnd.sample(CONTROLS, self.rnd.randint(1, 3))
        self.plan["controls"] += codes
        return "".join(self.p(self.rnd.choice([f"a{CONTROL}b", f"{CONTROL}b", f"a{CONTROL}", CONTROL])) for _ in codes)

    def break_after_object(self):
        forms = [f"{BREAK}{BREAK}{self.word()}", f"{self.word()}{BREAK}{BREAK}", f"{self.picture('as-char')}{BREAK}"
                 f"{self.word()}", f"{self.picture('as-char')}{BREAK}", f"{self.picture('char')}{BREAK}{self.word()}",
                 f"{BREAK}{self.word()}", f"{self.word()}{BREAK}{self.word()}"]
        return "".join(self.p(text) for text in self.rnd.sample(forms, self.rnd.randint(1, 3)))

    def autonum_field(self):
        parts = []
        for _ in range(self.rnd.randint(1, 3)):
            kind = self.rnd.choice(list(AUTONUMS))
            self.plan["fields"].append(AUTONUMS[kind])
            field = f"{FIELD_BEGIN} {kind} {FIELD_END}"
            text = self.rnd.choice([f"[{field}] {self.word()}", f"{field} {self.word()}", f"{self.word()} {field}"])
            if self.rnd.random() < 0.3:
                parts.append(f'<text:h text:outline-level="{self.rnd.randint(1, 2)}">{text}</text:h>')
            else:
                parts.append(self.p(text))
        return "".join(parts)

    def framed_paragraph(self):
        parts = []
        for _ in range(self.rnd.randint(1, 3)):
            frame = self.rnd.choice(FRAMES + [ZERO_FRAME, POSITION_ONLY])
            if self.rnd.random() < 0.25:
                # An empty paragraph in the frame: the mark after the marker's.
                marker = self.marker("before")
                parts.append(self.p(marker) + self.p(""))
                self.plan["marks"].append([marker, 1, frame_sprms(frame).hex()])
            else:
                marker = self.marker("framed")
                parts.append(self.p(f"{marker} {self.word()}"))
                self.plan["marks"].append([marker, 0, frame_sprms(frame).hex()])
        return "".join(parts)

    def framed_style(self):
        self.plan["style_frames"] = [["Framed Code", frame_sprms(self.rnd.choice(FRAMES)).hex()],
                                     ["Zero Frame", frame_sprms(ZERO_FRAME).hex()]]
        parts = []
        for _ in range(self.rnd.randint(1, 3)):
            style = self.rnd.choice(["Framed_20_Code", "Framed_20_Code", "Zero_20_Frame"])
            if self.rnd.random() < 0.2:
                parts.append(self.p("", style))
                continue
            marker = self.marker("styled")
            parts.append(self.p(f"{marker} {self.word()}", style))
            if style == "Framed_20_Code" and self.rnd.random() < 0.3:
                # Zero values of its own cancel the style's frame.
                self.plan["marks"].append([marker, 0, frame_sprms(ZERO_FRAME).hex()])
        return "".join(parts)

    def positioned_table(self):
        # Widths around where a table at x = 180 stops leaving the text (9,638 twips of text).
        width = self.rnd.choice([3000, 6000, 8999, 9099, 9199, 9299, 9638])
        xml, markers = self.table(self.rnd.randint(1, 2), width)
        position = {"x": 180, "y": self.rnd.choice([0, 0, -200]), "place": self.rnd.choice([0x60, 0x60, 0xA0]),
                    "from_text": self.rnd.choice([180, 180, 0])}
        for marker in markers:
            self.plan["rows"].append([marker, "position", position])
        return xml

    def row_edges(self):
        rows = self.rnd.randint(2, 4)
        centred = self.rnd.random() < 0.25
        xml, markers = self.table(rows, 8000, "center" if centred else None)
        for marker in markers:
            if self.rnd.random() < 0.6:
                left = 0 if centred else self.rnd.choice([0, 0, 22, 23, 200])
                right = self.rnd.choice([0, -22, -23, -500, 1500])
                self.plan["rows"].append([marker, "edges", {"left": left, "right": right, "centred": centred}])
            elif centred:
                self.plan["rows"].append([marker, "edges", {"left": 0, "right": 0, "centred": True}])
        return xml

    def huge_papx_rows(self):
        xml, markers = self.table(self.rnd.randint(2, 4))
        moved = markers[:1] if self.rnd.random() < 0.5 else markers
        for marker in moved:
            self.plan["rows"].append([marker, "moved", {}])
        return xml

    def note_format_dop(self):
        self.plan["notes"] = [self.rnd.choice(NOTE_FORMATS), self.rnd.choice(NOTE_FORMATS)]
        parts = []
        for _ in range(self.rnd.randint(2, 6)):
            kind = self.rnd.choice(["footnote", "endnote"])
            parts.append(f'<text:p>{self.word()}<text:note text:note-class="{kind}"><text:note-citation>1'
                         f'</text:note-citation><text:note-body>{self.p()}</text:note-body></text:note> '
                         f'{self.word()}</text:p>')
        return "".join(parts)


DOC_WORD_CONSTRUCTS = [name for name in dir(Maker) if not name.startswith("_") and
                       name not in ("word", "marker", "p", "picture", "table")]


def word_source(rnd):
    """(constructs, flat XML with placeholders, plan) of one document."""
    maker = Maker(rnd)
    chosen = rnd.sample(DOC_WORD_CONSTRUCTS, 1 if rnd.random() < 0.5 else rnd.randint(2, 3))
    # The suite runs every table of a document together when a table whose row ends keep their
    # properties in the Data stream follows a positioned one (as it does, for reasons not found,
    # with other hand-made page layouts; real documents read normally): not the same document.
    if "huge_papx_rows" in chosen and "positioned_table" in chosen:
        chosen.remove("positioned_table")
    parts = [maker.p()]
    for name in chosen:
        parts.append(getattr(maker, name)())
        parts.append(maker.p())
    return chosen, (HEAD % "".join(maker.styles)) + "".join(parts) + TAIL, maker.plan


# ---------------------------------------------------------------------------------------------
# Patching what the suite saved


def grpprl_sprms(grpprl):
    return list(sprms(grpprl))


def join_sprms(pairs):
    out = b""
    for code, operand in pairs:
        out += struct.pack("<H", code) + operand
    return out


def write_pages(wd, runs, paragraphs, new_page_at=()):
    """Property pages for the runs, a page starting at each run whose start is in `new_page_at`,
    appended to the main stream; the PlcBte that finds them."""
    groups, current = [], []
    for run in runs:
        if run[0] in new_page_at and current:
            groups.append(current)
            current = []
        current.append(run)
    if current:
        groups.append(current)
    bounds, numbers = [], []
    for group in groups:
        for start, end, page in pack_pages(group, paragraphs):
            wd.extend(b"\0" * ((len(wd) + 511) // 512 * 512 - len(wd)))
            numbers.append(len(wd) // 512)
            bounds.append(start)
            wd.extend(page)
    bounds.append(runs[-1][1])
    return struct.pack(f"<{len(bounds)}I", *bounds) + struct.pack(f"<{len(numbers)}I", *numbers)


def split_runs(runs, fc_start, fc_end, change):
    """The runs with [fc_start, fc_end) cut out into a run of its own whose properties `change`
    makes from the ones it had."""
    out = []
    for start, end, properties in runs:
        if end <= fc_start or start >= fc_end:
            out.append((start, end, properties))
            continue
        if start < fc_start:
            out.append((start, fc_start, properties))
        out.append((max(start, fc_start), min(end, fc_end), change(properties)))
        if end > fc_end:
            out.append((fc_end, end, properties))
    return out


def patch_style_sheet(stsh, frames):
    """The style sheet with frame sprms added to the paragraph properties of the styles named."""
    header_size = struct.unpack_from("<H", stsh, 0)[0]
    count, base_size = struct.unpack_from("<HH", stsh, 2)
    out = bytearray(stsh[:2 + header_size])
    at = 2 + header_size
    for _ in range(count):
        size = struct.unpack_from("<H", stsh, at)[0]
        std = bytes(stsh[at + 2:at + 2 + size])
        at += 2 + size
        if size >= base_size + 2:
            length = struct.unpack_from("<H", std, base_size)[0]
            name = std[base_size + 2:base_size + 2 + 2 * length].decode("utf-16-le", "replace")
            kind = struct.unpack_from("<H", std, 2)[0] & 0xF
            if name in frames and kind == 1:
                upx = base_size + 2 + 2 * length + 2
                upx += upx % 2
                upx_size = struct.unpack_from("<H", std, upx)[0]
                papx = std[upx + 2:upx + 2 + upx_size] + frames[name]
                rest = upx + 2 + upx_size
                rest += rest % 2
                padded = struct.pack("<H", len(papx)) + papx + (b"\0" if len(papx) % 2 else b"")
                std = std[:upx] + padded + std[rest:]
        out += struct.pack("<H", len(std)) + std
    return bytes(out)


def patch(data, plan):
    streams = read_compound(data)
    wd = bytearray(streams["WordDocument"])
    table_name = "1Table" if struct.unpack_from("<H", wd, 10)[0] & 0x200 else "0Table"
    table = bytearray(streams[table_name])
    fib = Fib(wd)
    pieces = read_pieces(table, *fib.get(wd, CLX))
    assert len(pieces) == 1 and not pieces[0][3], "the suite saves one UTF-16 piece"
    base = pieces[0][2]
    total = pieces[0][1]
    text = list(struct.unpack_from(f"<{total}H", wd, base))
    flat = "".join(chr(c) for c in text)

    def fc(cp):
        return base + 2 * cp

    # Placeholder characters.
    symbols, controls, fields = list(plan["symbols"]), list(plan["controls"]), list(plan["fields"])
    symbol_cps, field_entries = [], []
    for cp, c in enumerate(text):
        if c == ord(SYMBOL):
            text[cp] = ord("(")
            symbol_cps.append((cp, symbols.pop(0)))
        elif c == ord(CONTROL):
            text[cp] = controls.pop(0)
        elif c == ord(BREAK):
            text[cp] = 0x0C
        elif c == ord(FIELD_BEGIN):
            text[cp] = 0x13
            field_entries.append((cp, bytes([0x13, fields.pop(0)])))
        elif c == ord(FIELD_END):
            text[cp] = 0x15
            field_entries.append((cp, bytes([0x95, 0x04])))
    struct.pack_into(f"<{total}H", wd, base, *text)

    character_runs = read_runs(wd, table, *fib.get(wd, CHPX_PAGES), False)
    for cp, code in symbol_cps:
        def with_symbol(properties, code=code):
            pairs = grpprl_sprms(properties)
            font = next((operand for sprm, operand in pairs if sprm == 0x4A4F), b"\0\0")
            return properties + struct.pack("<H", 0x6A09) + font + struct.pack("<H", code)
        character_runs = split_runs(character_runs, fc(cp), fc(cp + 1), with_symbol)

    paragraph_runs = read_runs(wd, table, *fib.get(wd, PAPX_PAGES), True)

    def papx_at(position):
        return next(properties for start, end, properties in paragraph_runs if start <= position < end)

    def mark_after(cp, skip=0):
        for at in range(cp, total):
            if text[at] in (0x0D, 0x07):
                if skip == 0:
                    return at
                skip -= 1
        raise ValueError("no mark")

    def row_end_after(cp):
        for at in range(cp, total):
            if text[at] == 0x07 and any(s == 0x2417 and o[:1] == b"\1" for s, o in grpprl_sprms(papx_at(fc(at))[2:])):
                return at
        raise ValueError("no row end")

    def change_mark(at, change):
        # The paragraph's properties stand in the run that ends with its mark.
        nonlocal paragraph_runs
        start = at
        while start > 0 and text[start - 1] not in (0x0D, 0x07):
            start -= 1
        paragraph_runs = split_runs(paragraph_runs, fc(start), fc(at + 1), change)

    for marker, skip, added in plan["marks"]:
        change_mark(mark_after(flat.index(marker), skip), lambda p, added=bytes.fromhex(added): p + added)

    # Moved properties go after what the Data stream holds already (pictures, objects).
    data_stream = bytearray(streams.get("Data", b"\0" * 16))
    data_start = len(data_stream)
    new_pages = set()
    for marker, kind, values in plan["rows"]:
        at = row_end_after(flat.index(marker))
        if kind == "position":
            added = (struct.pack("<Hh", 0x941E, values["x"]) + struct.pack("<Hh", 0x941F, values["y"]) +
                     struct.pack("<HB", 0x360D, values["place"]) + struct.pack("<Hh", 0x9410, values["from_text"]))
            change_mark(at, lambda p, added=added: p + added)
        elif kind == "edges":
            def edges(properties, values=values):
                pairs = grpprl_sprms(properties[2:])
                out = []
                for sprm, operand in pairs:
                    if sprm == 0xD608:
                        operand = bytearray(operand)
                        cells = operand[2]
                        left, right = struct.unpack_from("<h", operand, 3)[0], struct.unpack_from(
                            "<h", operand, 3 + 2 * cells)[0]
                        struct.pack_into("<h", operand, 3, left + values["left"])
                        struct.pack_into("<h", operand, 3 + 2 * cells, right + values["right"])
                        operand = bytes(operand)
                    out.append((sprm, operand))
                if values["centred"]:
                    out.append((0x5400, b"\1\0"))
                return properties[:2] + join_sprms(out)
            change_mark(at, edges)
        elif kind == "moved":
            def moved(properties):
                offset = len(data_stream)
                grpprl = properties[2:]
                data_stream.extend(struct.pack("<H", len(grpprl)) + grpprl)
                return properties[:2] + struct.pack("<HI", 0x6646, offset)
            change_mark(at, moved)
            new_pages.add(fc(at))

    # Frames in styles.
    if plan["style_frames"]:
        frames = {name: bytes.fromhex(added) for name, added in plan["style_frames"]}
        stsh = patch_style_sheet(table[slice(*(lambda f, l: (f, f + l))(*fib.get(wd, 1)))], frames)
        fib.set(wd, 1, len(table), len(stsh))
        table.extend(stsh)

    # Note formats in the document properties only.
    if plan["notes"]:
        dop_fc, dop_lcb = fib.get(wd, 31)
        if dop_lcb >= 0x1F0:
            struct.pack_into("<HH", table, dop_fc + 0x1EC, *plan["notes"])
            sed_fc, sed_lcb = fib.get(wd, 6)
            count = (sed_lcb - 4) // 16
            for i in range(count):
                sepx = struct.unpack_from("<I", table, sed_fc + 4 * (count + 1) + 12 * i + 2)[0]
                if sepx == 0xFFFFFFFF:
                    continue
                size = struct.unpack_from("<H", wd, sepx)[0]
                kept = [(s, o) for s, o in grpprl_sprms(wd[sepx + 2:sepx + 2 + size]) if s not in (0x5040, 0x5042)]
                grpprl = join_sprms(kept)
                struct.pack_into("<H", wd, sepx, len(grpprl))
                wd[sepx + 2:sepx + 2 + len(grpprl)] = grpprl

    # Field table entries for the new fields, among the ones the suite wrote.
    if field_entries:
        fld_fc, fld_lcb = fib.get(wd, 16)
        count = (fld_lcb - 4) // 6 if fld_lcb else 0
        cps = list(struct.unpack_from(f"<{count + 1}I", table, fld_fc)) if count else []
        entries = [bytes(table[fld_fc + 4 * (count + 1) + 2 * i:fld_fc + 4 * (count + 1) + 2 * i + 2])
                   for i in range(count)]
        merged = sorted(list(zip(cps[:count], entries)) + field_entries)
        end = cps[count] if count else total
        plcf = struct.pack(f"<{len(merged) + 1}I", *([cp for cp, _ in merged] + [max(end, total)]))
        plcf += b"".join(entry for _, entry in merged)
        fib.set(wd, 16, len(table), len(plcf))
        table.extend(plcf)

    chpx = write_pages(wd, character_runs, False)
    papx = write_pages(wd, paragraph_runs, True, new_pages)
    for index, blob in ((CHPX_PAGES, chpx), (PAPX_PAGES, papx)):
        fib.set(wd, index, len(table), len(blob))
        table.extend(blob)
    struct.pack_into("<I", wd, fib.lw, len(wd))  # cbMac
    streams["WordDocument"] = bytes(wd)
    streams[table_name] = bytes(table)
    if len(data_stream) > data_start:
        streams["Data"] = bytes(data_stream) + b"\0" * 16
    return write_compound(streams)[0]


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "patch":
        with open(sys.argv[2], "rb") as f, open(sys.argv[3], encoding="utf-8") as p:
            made = patch(f.read(), json.load(p))
        with open(sys.argv[4], "wb") as f:
            f.write(made)
    elif len(sys.argv) == 3:
        import random
        chosen, xml, plan = word_source(random.Random(int(sys.argv[1])))
        with open(sys.argv[2], "w", encoding="utf-8") as f:
            f.write(xml)
        with open(sys.argv[2][:-len(".fodt")] + ".plan.json", "w", encoding="utf-8") as f:
            json.dump(plan, f)
        print(" ".join(chosen))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
