#!/usr/bin/env python3
"""Writes RTF documents shaped like the ones word processors save, for timing the RTF reader.

usage: rtf_shaped_maker.py COUNT FOLDER [SEED]

Real files are mostly markup: a font table of dozens of fonts, colour and style tables, revision
and list tables, then paragraphs whose every run is a group of its own with a dozen formatting
words (`{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\insrsid... text}`), text outside ASCII as `\\'hh`
bytes (whole paragraphs of it in Cyrillic or Greek documents), and pictures as hexadecimal, in
lines of 128 digits. Each document here has all of that, in proportions drawn at random: about
90 KB a document on average, pictures making some of them much larger.
"""

import os
import random
import sys

FONTS = ["Times New Roman", "Arial", "Calibri", "Cambria Math", "Symbol", "Courier New", "Wingdings",
         "Calibri Light", "Segoe UI", "Tahoma", "Verdana", "Georgia", "Garamond", "Book Antiqua"]
# Fonts 4 and 5 hold the Cyrillic and the Greek text; the others are Western.
CHARSETS = {4: 204, 5: 161}
WORDS = ("report budget invoice quarter review meeting project summary figure table results analysis "
         "customer order delivery payment account balance total growth market plan risk").split()
# Text of other scripts, as the bytes of its Windows code page.
CYRILLIC = "Отчёт о работе за квартал и план на следующий год".encode("cp1251")
GREEK = "Έκθεση για το τρίμηνο και σχέδιο για τον επόμενο χρόνο".encode("cp1253")


def header(rnd):
    fonts = "".join(
        f"{{\\f{i}\\fbidi \\f{rnd.choice(['roman', 'swiss', 'modern', 'nil'])}\\fcharset{CHARSETS.get(i, 0)}"
        f"\\fprq2{{\\*\\panose 02020603050405020304}}{FONTS[i % len(FONTS)]}{{\\*\\falt Arial}};}}\n"
        for i in range(rnd.randint(20, 45)))
    colours = "".join(f"\\red{rnd.randint(0, 255)}\\green{rnd.randint(0, 255)}\\blue{rnd.randint(0, 255)};"
                      for _ in range(rnd.randint(10, 30)))
    styles = "".join(
        f"{{\\s{i}\\ql \\li0\\ri0\\sa160\\sl259\\slmult1\\widctlpar\\wrapdefault\\aspalpha\\aspnum\\faauto"
        f"\\adjustright\\rin0\\lin0\\itap0 \\rtlch\\fcs1 \\af0\\afs22\\alang1025 \\ltrch\\fcs0 "
        f"\\f31506\\fs22\\lang1033\\langfe1033\\cgrid\\langnp1033\\langfenp1033 \\sbasedon0 \\snext{i} "
        f"\\sqformat \\spriority{i} Style {i};}}\n"
        for i in range(rnd.randint(15, 60)))
    revisions = "".join(f"\\rsid{rnd.randint(100000, 16000000)}" for _ in range(rnd.randint(20, 200)))
    return (f"{{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff0\\deff0\\stshfdbch31505\\stshfloch31506"
            f"\\deflang1033\\deflangfe1033\\themelang1033\n{{\\fonttbl{fonts}}}\n{{\\colortbl;{colours}}}\n"
            f"{{\\*\\defchp \\fs22\\loch\\af31506\\hich\\af31506\\dbch\\af31505 }}\n{{\\stylesheet{styles}}}\n"
            f"{{\\*\\rsidtbl {revisions}}}\n{{\\*\\generator Riched20 10.0.19041}}{{\\info{{\\author A}}"
            f"{{\\creatim\\yr2020\\mo1\\dy2\\hr3\\min4}}}}\n\\paperw12240\\paperh15840\\margl1440\\margr1440"
            f"\\margt1440\\margb1440\\gutter0\\ltrsect\n")


def hex_bytes(data):
    digits = data.hex()
    return "\n".join(digits[i:i + 128] for i in range(0, len(digits), 128))


EMPHASES = ["", "\\b", "\\i", "\\ul"]


def run(rnd, text, font=None):
    font = rnd.randint(0, 3) if font is None else font
    return (f"{{\\rtlch\\fcs1 \\af0\\afs{rnd.choice([20, 22, 24])} \\ltrch\\fcs0 \\f{font}"
            f"\\fs{rnd.choice([20, 22, 24])}\\lang1033\\langfe1033\\langnp1033\\insrsid{rnd.randint(100000, 9999999)}"
            f"{rnd.choice(EMPHASES)} {text}}}")


def paragraph(rnd):
    kind = rnd.random()
    if kind < 0.15:
        cyrillic = rnd.random() < 0.6
        text = "".join(f"\\'{b:02x}" if b >= 0x80 else chr(b) for b in (CYRILLIC if cyrillic else GREEK))
        runs = [run(rnd, text, 4 if cyrillic else 5)]
    else:
        runs = [run(rnd, " ".join(rnd.choice(WORDS) for _ in range(rnd.randint(3, 14))) + " ")
                for _ in range(rnd.randint(1, 6))]
    return (f"\\pard\\plain \\ltrpar\\s{rnd.randint(0, 14)}\\ql \\li0\\ri0\\sa160\\sl259\\slmult1\\widctlpar"
            f"\\wrapdefault\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0\\pararsid{rnd.randint(100000, 9999999)} "
            + "".join(runs) + "\\par\n")


def picture(rnd):
    size = int(rnd.expovariate(1 / 12000))
    return (f"{{\\*\\shppict{{\\pict{{\\*\\picprop\\shplid1025{{\\sp{{\\sn shapeType}}{{\\sv 75}}}}}}"
            f"\\picscalex100\\picscaley100\\picw5000\\pich3000\\picwgoal2835\\pichgoal1701\\pngblip"
            f"\\bliptag{rnd.randint(1, 1 << 30)}\n" + hex_bytes(rnd.randbytes(size)) + "}}"
            "{\\nonshppict{\\pict\\wmetafile8\\picw5000\\pich3000 0100090000}}\\par\n")


def document(rnd):
    parts = [header(rnd)]
    for _ in range(rnd.randint(30, 200)):
        parts.append(picture(rnd) if rnd.random() < 0.01 else paragraph(rnd))
    parts.append("}")
    return "".join(parts)


def main():
    count, folder = int(sys.argv[1]), sys.argv[2]
    rnd = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 40)
    os.makedirs(folder, exist_ok=True)
    for i in range(count):
        with open(os.path.join(folder, f"shaped{i:04d}.rtf"), "w", encoding="latin-1", newline="\r\n") as f:
            f.write(document(rnd))


if __name__ == "__main__":
    main()
