#!/usr/bin/env python3
"""Writes RTF documents as other producers write them, for bench/suite_compare.py --rtf.

usage: rtf_maker.py COUNT FOLDER   (writes FOLDER/hand-docNNNNN.rtf, and each one's constructs on a
                                    line of FOLDER/constructs.txt)

The suite's own RTF export is tidy: one font table, \\pard at each paragraph, \\uN with a
one-byte fallback. Word, WordPad, report generators and mail merges write otherwise: \\pard and
\\par inside groups, \\plain resets, 8-bit text in the code page of a font or of the document,
double-byte text with its trail bytes written as plain characters, \\uc0 and \\uc2, groups nested
deep, pictures as \\bin data, fields, notes and tables in their own habits. Each document holds a
few such constructs between plain paragraphs.
"""
import os
import random
import struct
import sys
import zlib

# Text of each code page, with the font character set that names it.
CODE_PAGE_TEXT = {
    1252: (0, "café naïve € “quoted” – done"),
    1251: (204, "Привет, мир: съешь же ещё"),
    1250: (238, "Příliš žluťoučký kůň"),
    1253: (161, "Καλημέρα κόσμε"),
    1254: (162, "Günaydın, şişli ağaç"),
    1257: (186, "Ąžuolas ėjo į šilą"),
    932: (128, "日本語のテキスト、カタカナ表示"),
    936: (134, "中文文本，简体字"),
    949: (129, "한국어 텍스트"),
    950: (136, "中文繁體字"),
}
FONTS = {page: 10 + i for i, page in enumerate(CODE_PAGE_TEXT)}
# Text in the Mac character sets, by \fcharsetN, with Python's name of their encoding.
MAC_TEXT = {
    77: ("mac_roman", "café naïve “quoted” – done"),
    78: ("shift_jis", "日本語のテキスト、カタカナ"),
    79: ("euc_kr", "한국어 텍스트"),
    80: ("gb2312", "中文文本，简体字"),
    81: ("big5", "中文繁體字"),
    88: ("mac_latin2", "Příliš žluťoučký kůň"),
    89: ("mac_cyrillic", "Привет, мир: съешь же ещё"),
}
MAC_FONTS = {charset: 40 + i for i, charset in enumerate(MAC_TEXT)}


def png(comment):
    """A 2x1 PNG whose text chunk holds `comment`: a picture the suite loads, with bytes in it
    that would end groups and paragraphs if they were read as RTF."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    pixels = zlib.compress(b"\0\xff\0\0\0\0\xff")
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 2, 1, 8, 2, 0, 0, 0)) +
            chunk(b"tEXt", b"Comment\0" + comment) + chunk(b"IDAT", pixels) + chunk(b"IEND", b""))


def escape(text):
    return text.replace("\\", "\\\\").replace("{", "\\{").replace("}", "\\}")


def bytes_as_rtf(data, rnd, double_byte):
    """8-bit text as \\'hh, a printable byte now and then as itself (as producers write the
    trail bytes of double-byte characters)."""
    out = []
    for b in data:
        if 0x20 < b < 0x7F and chr(b) not in "\\{}" and (b < 0x40 or not double_byte or rnd.random() < 0.5):
            out.append(chr(b))
        else:
            out.append(f"\\'{b:02x}")
    return "".join(out)


class RtfMaker:
    def __init__(self, rnd):
        self.rnd = rnd
        self.n = 0
        self.ends_with_picture = False

    def word(self):
        self.n += 1
        return f"w{self.n}"

    def words(self, count=None):
        return " ".join(self.word() for _ in range(count or self.rnd.randint(1, 4)))

    def p(self):
        return "\\pard " + self.words() + "\\par\n"

    # Constructs: each returns body RTF.
    def group_paragraphs(self):
        # Each paragraph in a group of its own, one of them without its \par (it runs into the next).
        parts = []
        for i in range(self.rnd.randint(2, 4)):
            end = "\\par" if i == 0 or self.rnd.random() < 0.7 else ""
            parts.append("{\\pard\\plain " + self.words() + end + "}\n")
        return "".join(parts) + self.p()

    def plain_resets(self):
        return ("\\pard\\plain\\f0\\fs20 " + self.words() + " {\\b " + self.words() + " \\plain " + self.words() +
                "} " + self.words() + ".{\\i\\par}\n")

    def par_at_group_end(self):
        return "\\pard {" + self.words() + "}{\\b " + self.words() + "\\par}\n{\\i " + self.words() + "\n\\par }\n"

    def unicode_fallbacks(self):
        chars = [0x20AC, 0x2014, 0x4E2D, 0x0416, 0xAC00, 0x00E9]
        parts = ["\\pard "]
        for _ in range(self.rnd.randint(2, 5)):
            c = self.rnd.choice(chars)
            kind = self.rnd.randrange(4)
            if kind == 0:
                parts.append(f"{self.word()} \\u{c}?")
            elif kind == 1:
                parts.append(f"{{\\uc0 {self.word()} \\u{c} }}")
            elif kind == 2:
                parts.append(f"{{\\uc2 {self.word()} \\u{c}\\'3f\\'3f}}")
            else:
                parts.append(f"{self.word()} \\u{c - 65536 if c > 32767 else c}\\'3f")
            parts.append(" ")
        parts.append("{\\uc1 smile \\u-10179?\\u-8704?}")
        return "".join(parts) + "\\par\n"

    def code_page_text(self):
        page = self.rnd.choice(list(CODE_PAGE_TEXT))
        _, text = CODE_PAGE_TEXT[page]
        data = text.encode(f"cp{page}")
        return (f"\\pard {self.word()} {{\\f{FONTS[page]} " + bytes_as_rtf(data, self.rnd, page in (932, 936, 949, 950)) +
                f"}} {self.word()}\\par\n")

    def deep_groups(self):
        depth = self.rnd.randint(20, 200)
        return "\\pard " + "{\\b0" * depth + " " + self.words() + "}" * depth + " " + self.words() + "\\par\n"

    def binary_picture(self):
        data = png(bytes(self.rnd.choice(b"}{\\par x\r\n") for _ in range(self.rnd.randint(5, 40))))
        return ("\\pard " + self.words() + " {\\pict\\pngblip\\picw10\\pich10\\bin" + str(len(data)) + " " +
                data.decode("latin-1") + "} " + self.words() + "\\par\n")

    def hex_picture(self):
        data = png(self.word().encode()).hex()
        return "\\pard " + self.words() + " {\\*\\shppict{\\pict\\pngblip " + data + "}}{\\nonshppict{\\pict\\wmetafile8 " + \
            data + "}} " + self.words() + "\\par\n"

    def field_results(self):
        kind = self.rnd.randrange(4)
        if kind == 0:
            field = ('{\\field{\\*\\fldinst {HYPERLINK "http://example.invalid/' + self.word() + '"}}{\\fldrslt {\\ul ' +
                     self.words() + "}}}")
        elif kind == 1:
            field = "{\\field\\flddirty{\\*\\fldinst REF _Ref" + self.word() + " \\\\h }{\\fldrslt " + self.words() + "}}"
        elif kind == 2:
            field = ("{\\field{\\*\\fldinst MERGEFIELD " + self.word() + "}{\\fldrslt \\'ab" + self.word() + "\\'bb}}")
        else:
            field = ("{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt " + self.word() +
                     " {\\field{\\*\\fldinst SEQ Figure}{\\fldrslt 3}} " + self.word() + "}}")
        return "\\pard " + self.words() + " " + field + " " + self.words() + "\\par\n"

    def row(self, cells, nested=False, one_paragraph=False):
        cellx = "".join(f"\\cellx{(i + 1) * 2000}" for i in range(cells))
        if nested:
            return ("\\pard\\intbl\\itap2 " + "".join(self.words() + "\\nestcell " for _ in range(cells)) +
                    "{\\*\\nesttableprops\\trowd" + cellx + "\\nestrow}{\\nonesttables\\par}\n")
        content = []
        for _ in range(cells):
            text = self.words() if self.rnd.random() < 0.85 else ""
            if self.rnd.random() < 0.2 and not one_paragraph:
                text += "\\par " + self.words()
            content.append(text + "\\cell ")
        if self.rnd.random() < 0.5:
            return "\\trowd\\trgaph108" + cellx + "\n\\pard\\intbl " + "".join(content) + "\\row\n"
        return "\\pard\\intbl " + "".join(content) + "{\\trowd\\trgaph108" + cellx + "\\row}\n"

    def table_rows(self):
        cells = self.rnd.randint(1, 4)
        return "".join(self.row(cells) for _ in range(self.rnd.randint(1, 3)))

    def nested_rows(self):
        return ("\\trowd\\cellx4000\\cellx8000\n\\pard\\intbl\\itap1 " + self.words() + "\\par\n" +
                self.row(2, nested=True) + "\\pard\\intbl\\itap1 " + self.words() + "\\cell " + self.words() +
                "\\cell\\row\n")

    def note_marks(self):
        parts = ["\\pard " + self.words()]
        for _ in range(self.rnd.randint(1, 3)):
            kind = self.rnd.randrange(3)
            if kind == 0:
                parts.append("{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} " + self.words() + "}")
            elif kind == 1:
                parts.append("{\\super\\chftn}{\\footnote\\ftnalt\\pard\\plain{\\super\\chftn} " + self.words() + "}")
            else:
                parts.append("{\\super *}{\\footnote\\pard\\plain{\\super *} " + self.words() + "}")
            parts.append(" " + self.words())
        return "".join(parts) + "\\par\n"

    def breaks(self):
        kind = self.rnd.randrange(4)
        if kind == 0:
            return "\\pard " + self.words() + "\\line " + self.words() + "\\tab " + self.words() + "\\par\n"
        if kind == 1:
            return "\\pard " + self.words() + "\\page " + self.words() + "\\par\n\\page " + self.words() + "\\par\n"
        if kind == 2:
            return "\\pard " + self.words() + "\\sect\\sectd\\sbknone " + self.words() + "\\par\n\\pard\\sect\\sectd "
        return "\\pard " + self.words() + "\\column " + self.words() + "\\par\n"

    def left_out(self):
        kind = self.rnd.randrange(4)
        if kind == 0:
            return "{\\header\\pard\\plain " + self.words() + "\\par}{\\footer\\pard\\plain " + self.words() + "\\par}\n"
        if kind == 1:
            return ("\\pard " + self.words() + " {\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright2000\\shpbottom500"
                    "{\\sp{\\sn shapeType}{\\sv 202}}{\\shptxt \\pard\\plain " + self.words() + "\\par}}{\\shprslt " +
                    self.words() + "}} " + self.words() + "\\par\n")
        if kind == 2:
            return ("{\\listtext 1.\\tab}\\pard\\ls1\\fi-360\\li720 " + self.words() + "\\par\n"
                    "{\\pntext\\f0 2.\\tab}{\\*\\pn\\pnlvlbody\\pndec}" + self.words() + "\\par\n")
        # Comments are left out of the comparison: the suite crashes laying them out.
        return ("\\pard " + self.words() + "{\\*\\bkmkstart b" + self.word() + "}" + self.words() +
                "{\\*\\bkmkend b} " + self.words() + "\\par\n")

    def sections_of_tables(self):
        # Sections that hold nothing but a table, and sections with text and a table.
        parts = []
        for _ in range(self.rnd.randint(1, 3)):
            if self.rnd.random() < 0.5:
                parts.append(self.p())
            # One paragraph a cell: where a cell holds more in a section of nothing but
            # tables, the suite places the section's paragraph otherwise (an open difference).
            parts.append(self.row(self.rnd.randint(1, 3), one_paragraph=True))
            parts.append("\\pard\\sect\\sectd\\sbknone ")
        return "".join(parts)

    def macro_buttons(self):
        return ("\\pard " + self.word() + " {\\field{\\*\\fldinst MACROBUTTON NoMacro [" + self.words() +
                "]}{\\fldrslt " + self.word() + "}} " + self.word() + " {\\field{\\*\\fldinst MACROBUTTON Go " +
                self.words() + "}} " + self.word() + "\\par\n")

    def symbols(self):
        return ("\\pard " + self.word() + "\\~" + self.word() + "\\-" + self.word() + "\\_" + self.word() +
                "\\emdash\\endash\\lquote " + self.word() + "\\rquote\\ldblquote\\rdblquote\\bullet\\emspace " +
                escape("{" + self.word() + "}\\") + "\\par\n")

    def merged_cells(self):
        # Cells merged into the one on their left (\clmrg), empty or with text.
        rows = []
        for _ in range(self.rnd.randint(1, 3)):
            cells = self.rnd.randint(2, 3)
            merged = [i > 0 and self.rnd.random() < 0.6 for i in range(cells)]
            cellx = "".join(("\\clmgf" if i + 1 < cells and merged[i + 1] and not merged[i] else "") +
                            ("\\clmrg" if merged[i] else "") + f"\\cellx{(i + 1) * 2000}" for i in range(cells))
            content = "".join((self.words() if not merged[i] or self.rnd.random() < 0.3 else
                               self.rnd.choice(["", "{}"])) + "\\cell " for i in range(cells))
            rows.append("\\trowd" + cellx + "\n\\pard\\intbl " + content + "\\row\n")
        return "".join(rows)

    def picture(self):
        return "{\\pict\\pngblip " + png(self.word().encode()).hex() + "}"

    def picture_then_pard(self):
        kind = self.rnd.randrange(3)
        if kind == 0:
            return "\\pard " + self.words() + "\\par\n" + self.picture() + "\n\\pard " + self.words() + "\\par\n"
        if kind == 1:
            return "\\pard " + self.words() + " " + self.picture() + "\\pard " + self.words() + "\\par\n"
        return "\\pard " + self.words() + " " + self.picture() + " " + self.words() + "\\par\n"

    def picture_last(self):
        # The document ends with a paragraph of only a picture, and no \par.
        self.ends_with_picture = True
        return ""

    def toc_after_text(self):
        toc = "{\\field{\\*\\fldinst TOC \\\\o }{\\fldrslt \\par " + self.words() + "\\tab 1\\par }}"
        kind = self.rnd.randrange(3)
        if kind == 0:
            return "\\pard " + self.words() + " " + toc + "\n\\pard " + self.words() + "\\par\n"
        if kind == 1:
            return ("\\pard {\\field{\\*\\fldinst TOC \\\\o }{\\fldrslt " + self.words() + "\\tab 2\\par }}\n\\pard " +
                    toc + "\n\\pard " + self.words() + "\\par\n")
        return "\\pard " + toc + "\n\\pard " + self.words() + "\\par\n"

    def mac_charsets(self):
        charset = self.rnd.choice(list(MAC_TEXT))
        encoding, text = MAC_TEXT[charset]
        data = text.encode(encoding)
        return (f"\\pard {self.word()} {{\\f{MAC_FONTS[charset]} " +
                bytes_as_rtf(data, self.rnd, charset in (78, 79, 80, 81)) + f"}} {self.word()}\\par\n")

    def hidden_and_changes(self):
        return ("\\pard " + self.words() + " {\\v " + self.words() + "} {\\deleted " + self.words() + "} {\\revised " +
                self.words() + "}\\par\n")


RTF_CONSTRUCTS = [name for name in vars(RtfMaker) if not name.startswith("_") and
              name not in ("word", "words", "p", "row", "picture")]


def header(rnd):
    page = rnd.choice([1252, 1252, 1252, 1251, 1250, 932, 936])
    fonts = "".join(f"{{\\f{number}\\fnil\\fcharset{CODE_PAGE_TEXT[code][0]} Font{number};}}"
                    for code, number in FONTS.items())
    fonts += "".join(f"{{\\f{number}\\fnil\\fcharset{charset} MacFont{number};}}" for charset, number in MAC_FONTS.items())
    generator = rnd.choice(["{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 ",
                            "{\\*\\generator Report Writer 2.1;}", ""])
    return (f"{{\\rtf1\\ansi\\ansicpg{page}\\deff0{{\\fonttbl{{\\f0\\fnil\\fcharset0 Calibri;}}{fonts}}}\n"
            f"{{\\colortbl ;\\red0\\green0\\blue255;}}\n{generator}\n")


def rtf_document(rnd):
    maker = RtfMaker(rnd)
    chosen = rnd.sample(RTF_CONSTRUCTS, 1 if rnd.random() < 0.5 else rnd.randint(2, 3))
    parts = [header(rnd), maker.p()]
    for name in chosen:
        parts.append(getattr(maker, name)())
        if rnd.random() < 0.7:
            parts.append(maker.p())
    ending = rnd.choice(["}", "\\par\n}", "\\par\n}\n\0", "\\sect}", "\\pard\\sect\\sectd\\pard\\plain }"])
    if maker.ends_with_picture:
        picture = maker.picture()
        # After \pard, so that a table before it has ended (cells that no row end closes are
        # where the suite and we part on purpose).
        ending = "\\pard\\par\n" + maker.rnd.choice(["\\pard " + picture, "\\pard\\qc {\\*\\shppict " + picture +
                                              "}{\\nonshppict}", "{\\b " + maker.words() + "\\line }\\par\n" + picture]) + "\n}"
    return chosen, "".join(parts) + ending


def write_rtf(text, path):
    with open(path, "wb") as f:
        f.write(text.encode("latin-1"))


def main():
    count, folder = int(sys.argv[1]), sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    rnd = random.Random(count)
    with open(os.path.join(folder, "constructs.txt"), "w") as listing:
        for i in range(count):
            chosen, text = rtf_document(rnd)
            name = f"hand-doc{i:05d}"
            write_rtf(text, os.path.join(folder, name + ".rtf"))
            listing.write(name + " " + " ".join(chosen) + "\n")


if __name__ == "__main__":
    main()
