#!/usr/bin/env python3
"""Writes a benchmark set of varied OpenDocument text files.

usage: make_corpus.py FOLDER [COUNT]

Documents differ in size (a few kilobytes to tens of megabytes of content.xml), and mix
headings, paragraphs with spans, links, tabs and breaks, bulleted and numbered lists, tables
(some nested, some with spans), sections and footnotes. The same COUNT gives the same files.
"""
import os
import random
import sys
import zipfile

NS = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
      'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
      'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
      'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
      'xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" '
      'xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" '
      'xmlns:xlink="http://www.w3.org/1999/xlink" '
      'xmlns:dc="http://purl.org/dc/elements/1.1/" '
      'xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" '
      'office:version="1.3"')

WORDS = ("the of and to in is that for it as was with be by on not he this are or his from at "
         "which but have an they you were her she there been one all we their has would when if "
         "report quarter revenue budget meeting minutes contract supplier invoice schedule "
         "année Größe naïve café résumé Ærøskøbing Łódź žluťoučký 東京 данные").split()

MANIFEST = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" '
            'manifest:version="1.3">\n'
            ' <manifest:file-entry manifest:full-path="/" manifest:version="1.3" '
            'manifest:media-type="application/vnd.oasis.opendocument.text"/>\n'
            ' <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>\n'
            ' <manifest:file-entry manifest:full-path="styles.xml" manifest:media-type="text/xml"/>\n'
            '</manifest:manifest>\n')
STYLES = f'<?xml version="1.0" encoding="UTF-8"?>\n<office:document-styles {NS}><office:styles/></office:document-styles>\n'


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


class Writer:
    def __init__(self, rnd):
        self.rnd = rnd
        self.notes = 0

    def sentence(self, words=None):
        n = words or self.rnd.randint(4, 24)
        return " ".join(self.rnd.choice(WORDS) for _ in range(n)).capitalize() + "."

    def inline(self):
        r = self.rnd
        parts = []
        for _ in range(r.randint(1, 4)):
            kind = r.random()
            s = esc(self.sentence())
            if kind < 0.5:
                parts.append(s)
            elif kind < 0.65:
                parts.append(f'<text:span text:style-name="T1">{s}</text:span>')
            elif kind < 0.72:
                parts.append(f'<text:a xlink:type="simple" xlink:href="https://example.org/">{s}</text:a>')
            elif kind < 0.80:
                parts.append(f'{s}<text:tab/>{esc(self.sentence(3))}')
            elif kind < 0.86:
                parts.append(f'{s}<text:line-break/>{esc(self.sentence(3))}')
            elif kind < 0.92:
                parts.append(f'{s}<text:s text:c="3"/>{esc(self.sentence(2))}')
            else:
                self.notes += 1
                parts.append(f'{s}<text:note text:id="ftn{self.notes}" text:note-class="footnote">'
                             f'<text:note-citation>{self.notes}</text:note-citation><text:note-body>'
                             f'<text:p>{esc(self.sentence())}</text:p></text:note-body></text:note>')
        return " ".join(parts)

    def paragraph(self):
        return f'<text:p text:style-name="P1">{self.inline()}</text:p>'

    def table(self, depth=0):
        r = self.rnd
        cols, rows = r.randint(2, 6), r.randint(2, 12)
        out = [f'<table:table table:name="T{r.randint(1, 10**6)}">'
               f'<table:table-column table:number-columns-repeated="{cols}"/>']
        for _ in range(rows):
            out.append('<table:table-row>')
            c = 0
            while c < cols:
                if depth == 0 and r.random() < 0.03:
                    out.append('<table:table-cell>' + self.table(1) + '<text:p/></table:table-cell>')
                elif c + 1 < cols and r.random() < 0.05:
                    out.append(f'<table:table-cell table:number-columns-spanned="2">'
                               f'<text:p>{esc(self.sentence(3))}</text:p></table:table-cell>'
                               '<table:covered-table-cell/>')
                    c += 1
                else:
                    out.append(f'<table:table-cell office:value-type="string">'
                               f'<text:p>{esc(self.sentence(r.randint(1, 6)))}</text:p></table:table-cell>')
                c += 1
            out.append('</table:table-row>')
        out.append('</table:table>')
        return "".join(out)

    def list(self, depth=0):
        r = self.rnd
        out = ['<text:list text:style-name="L1">']
        for _ in range(r.randint(2, 8)):
            out.append(f'<text:list-item><text:p>{self.inline()}</text:p>')
            if depth < 2 and r.random() < 0.2:
                out.append(self.list(depth + 1))
            out.append('</text:list-item>')
        out.append('</text:list>')
        return "".join(out)

    def body(self, target_bytes):
        r = self.rnd
        out, size = [], 0
        while size < target_bytes:
            kind = r.random()
            if kind < 0.08:
                block = f'<text:h text:outline-level="{r.randint(1, 3)}">{esc(self.sentence(5))}</text:h>'
            elif kind < 0.14:
                block = self.table()
            elif kind < 0.20:
                block = self.list()
            elif kind < 0.22:
                block = (f'<text:section text:name="S{r.randint(1, 10**6)}">'
                         + self.paragraph() + self.paragraph() + '</text:section>')
            else:
                block = self.paragraph()
            out.append(block)
            size += len(block)
        return "".join(out)


def document_size(rnd, index):
    # Mostly small and medium documents, with a tail of large ones up to ~20 MB.
    if index % 200 == 0:
        return rnd.randint(10, 20) * 1024 * 1024
    if index % 10 == 0:
        return rnd.randint(1, 3) * 1024 * 1024
    return int(rnd.lognormvariate(10.5, 1.0))


def main():
    folder = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 600
    os.makedirs(folder, exist_ok=True)
    for index in range(count):
        rnd = random.Random(index)
        body = Writer(rnd).body(document_size(rnd, index))
        content = (f'<?xml version="1.0" encoding="UTF-8"?>\n<office:document-content {NS}>'
                   f'<office:body><office:text>{body}</office:text></office:body></office:document-content>\n')
        path = os.path.join(folder, f"doc{index:04d}.odt")
        with zipfile.ZipFile(path, "w") as z:
            z.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.text",
                       compress_type=zipfile.ZIP_STORED)
            z.writestr("META-INF/manifest.xml", MANIFEST, compress_type=zipfile.ZIP_DEFLATED)
            z.writestr("styles.xml", STYLES, compress_type=zipfile.ZIP_DEFLATED)
            z.writestr("content.xml", content.encode("utf-8"), compress_type=zipfile.ZIP_DEFLATED)


if __name__ == "__main__":
    main()
