#!/usr/bin/env python3
"""Writes our own OpenDocument text files: the sample documents and the test fixtures.

usage: make-documents.py samples|fixtures [NAME...]

Each document is described below as a list of blocks, written as a flat XML document and
converted to .odt by the office suite (soffice must be installed), so the files are what a
word processor saves. The flat sources are not kept.
"""
import os
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape

HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:dc="http://purl.org/dc/elements/1.1/"
 xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:meta><dc:title>{title}</dc:title></office:meta>
 <office:styles>
  <style:style style:name="Standard" style:family="paragraph">
   <style:text-properties fo:font-size="11pt"/>
  </style:style>
  <style:style style:name="Heading_20_1" style:display-name="Heading 1" style:family="paragraph"
   style:parent-style-name="Standard" style:default-outline-level="1">
   <style:text-properties fo:font-size="16pt" fo:font-weight="bold"/>
  </style:style>
  <style:style style:name="Heading_20_2" style:display-name="Heading 2" style:family="paragraph"
   style:parent-style-name="Standard" style:default-outline-level="2">
   <style:text-properties fo:font-size="13pt" fo:font-weight="bold"/>
  </style:style>
  <text:list-style style:name="Numbering_20_1" style:display-name="Numbering 1">
   <text:list-level-style-number text:level="1" style:num-suffix="." style:num-format="1"/>
  </text:list-style>
  <text:list-style style:name="List_20_1" style:display-name="List 1">
   <text:list-level-style-bullet text:level="1" text:bullet-char="•"/>
  </text:list-style>
 </office:styles>
 <office:body>
  <office:text>
"""
TAIL = """  </office:text>
 </office:body>
</office:document>
"""


def inline(text):
    """Escapes text; runs of spaces and tabs become text:s and text:tab."""
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == "\t":
            out.append("<text:tab/>")
            i += 1
        elif c == " ":
            j = i
            while j < len(text) and text[j] == " ":
                j += 1
            run = j - i
            if i == 0 or j == len(text) or run > 1:
                out.append(f'<text:s text:c="{run}"/>')
            else:
                out.append(" ")
            i = j
        elif c == "\n":
            out.append("<text:line-break/>")
            i += 1
        else:
            out.append(escape(c))
            i += 1
    return "".join(out)


def block(b):
    kind = b[0]
    if kind == "p":
        return f'<text:p text:style-name="Standard">{inline(b[1])}</text:p>'
    if kind == "h":
        return (f'<text:h text:style-name="Heading_20_{b[1]}" text:outline-level="{b[1]}">'
                f'{inline(b[2])}</text:h>')
    if kind in ("ol", "ul"):
        style = "Numbering_20_1" if kind == "ol" else "List_20_1"
        items = "".join(f'<text:list-item><text:p>{inline(t)}</text:p></text:list-item>' for t in b[1])
        return f'<text:list text:style-name="{style}">{items}</text:list>'
    if kind == "table":
        rows = b[1]
        cols = len(rows[0])
        out = [f'<table:table table:name="Table{abs(hash(str(rows))) % 1000}">'
               f'<table:table-column table:number-columns-repeated="{cols}"/>']
        for row in rows:
            out.append("<table:table-row>")
            for cell in row:
                out.append(f'<table:table-cell office:value-type="string"><text:p>{inline(cell)}</text:p>'
                           '</table:table-cell>')
            out.append("</table:table-row>")
        out.append("</table:table>")
        return "".join(out)
    raise ValueError(kind)


def paragraphs(*texts):
    return [("p", t) for t in texts]


POEM = [
    "The harbour wakes in morning grey,",
    "   And gulls go round the wall,",
    "The boats lean out across the bay,",
    "   Their width too much for all.",
    "",
    "No misery can keep the tide,",
    "   No sorrow holds the sea;",
    "The sun comes up on every side,",
    "   And brings the day to me.",
]

SAMPLES = {
    "Lines By Number Example": paragraphs("A", "B", "C", "D", "E", "F", "G"),
    "Extract Between Example": paragraphs(
        "The rain in spain falls mainly on the plain.",
        "",
        '<p>You receive the Tidewater Gazette weekly. <a href="https://news.tidewater.example/unsubscribe?'
        'list=weekly&remove=rosa.fenwright@mailbox.example" target="_blank">Unsubscribe</a></p>',
        '<p>You receive the Tidewater Gazette weekly. <a href="https://news.tidewater.example/unsubscribe?'
        'list=weekly&remove=tomas.hale@postbox.example" target="_blank">Unsubscribe</a></p>'),
    "Text Set Example": [("h", 1, "Morning Harbour")] + paragraphs(*POEM) + paragraphs("", "- Edwina Marsh"),
    "Quarterly Report": [
        ("h", 1, "Northgate Supplies: Third Quarter Report"),
        ("p", "Prepared by the finance office for the board meeting of 14 October."),
        ("h", 2, "Summary"),
        ("p", "Revenue rose by 8 percent against the second quarter, driven by the new wholesale accounts."),
        ("p", "Costs stayed within budget except for freight, which rose with fuel prices."),
        ("h", 2, "Figures"),
        ("table", [["Region", "Revenue", "Change"],
                   ["North", "412,000", "+11%"],
                   ["South", "298,500", "+4%"],
                   ["West", "187,250", "+9%"]]),
        ("h", 2, "Actions for the next quarter"),
        ("ol", ["Renegotiate the freight contract before December.",
                "Hire two warehouse staff for the winter peak.",
                "Review the pricing of the wholesale catalogue."]),
        ("p", "Questions about this report go to the finance office."),
    ],
    "Letter": paragraphs(
        "Marta Linden", "14 Weir Lane", "Ashcombe AC3 9PL", "", "2 March",
        "", "Dear Mr Okafor,", "",
        "Thank you for your letter of 20 February about the repairs to the boundary wall.",
        "I agree that the work should start in April, once the ground has dried out. Please send me the "
        "builder's quote when you have it, and I will pay my half of the cost within thirty days.",
        "", "Yours sincerely,", "", "Marta Linden"),
    "Contacts": [("h", 1, "Committee contacts")] + paragraphs(
        "Chair: Joan Prescott <joan.prescott@riverside.example> (evenings only)",
        "Treasurer: Idris Bello <idris.bello@riverside.example>",
        "Secretary: Hanne Voss <hanne.voss@mailbox.example>",
        "Membership: Ruth Ng <ruth.ng@riverside.example>",
        "",
        "Extract the addresses with the start text < and the end text >."),
}

FIXTURES = {
    "lines": paragraphs("Apple pie", "PINEAPPLE", "", "pie crust", "   ", "Banana split", ""),
    "letters": paragraphs("A", "B", "C", "D", "E", "F", "G"),
    "trailing": paragraphs("A", "", "B", ""),
    "between": paragraphs("The rain in spain falls mainly on the plain.", "Name: John Smith",
                          "Begin [one", "two] end"),
    "textset": paragraphs("Alpha beta", "GAMMA", "delta gamma beta", ""),
    "blocks": paragraphs("a", "b", "", "c"),
    "quoting": paragraphs('Note: [He said "yes, later"', "and left] done", "Grüße, 😀 \"x\""),
    "layout": paragraphs("Name:\tMarta Linden", "14 Weir Lane\nAshcombe", "Tab\tthen\nbreak"),
}


def main():
    which = sys.argv[1] if len(sys.argv) > 1 else "samples"
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if which == "samples":
        documents, target = SAMPLES, os.path.join(root, "samples")
    else:
        documents, target = FIXTURES, os.path.join(root, "tests", "data", "documents")
    names = sys.argv[2:]
    if names:
        documents = {name: documents[name] for name in names}
    os.makedirs(target, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        sources = []
        for name, blocks in documents.items():
            path = os.path.join(work, name + ".fodt")
            with open(path, "w", encoding="utf-8") as f:
                f.write(HEAD.format(title=escape(name)) + "\n".join(block(b) for b in blocks) + "\n" + TAIL)
            sources.append(path)
        profile = "file://" + os.path.join(work, "profile")
        subprocess.run(["soffice", f"-env:UserInstallation={profile}", "--headless", "--convert-to", "odt",
                        "--outdir", target] + sources, check=True, stdout=subprocess.DEVNULL)
        if which != "samples" and not names:
            # A word-processor file of another format, for reading through the office suite.
            subprocess.run(["soffice", f"-env:UserInstallation={profile}", "--headless", "--convert-to", "docx",
                            "--outdir", target, os.path.join(work, "letters.fodt")], check=True,
                           stdout=subprocess.DEVNULL)


if __name__ == "__main__":
    main()
