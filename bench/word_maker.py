"""Word documents of random constructs, written by hand as WordprocessingML and zipped, for the
comparison of our Word reader with the office suite (bench/suite_compare.py --docx)."""
import zipfile

W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
HEAD = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        f'<w:document xmlns:w="{W}" '
        'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" '
        'xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" '
        'xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" '
        'xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" '
        'xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape" '
        'xmlns:v="urn:schemas-microsoft-com:vml" xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml" '
        'mc:Ignorable="w14"><w:body>')
SECTION = ('<w:sectPr><w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1134" w:right="1134" w:bottom="1134" '
           'w:left="1134" w:header="709" w:footer="709" w:gutter="0"/></w:sectPr>')
TYPES = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
         '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
         '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
         '<Default Extension="xml" ContentType="application/xml"/>'
         '<Override PartName="/word/document.xml" '
         'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>'
         '<Override PartName="/word/footnotes.xml" '
         'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml"/>'
         '<Override PartName="/word/endnotes.xml" '
         'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.endnotes+xml"/></Types>')
RELS = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
        'officeDocument" Target="word/document.xml"/></Relationships>')
DOCUMENT_RELS = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                 '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                 '<Relationship Id="rIdF" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
                 'relationships/footnotes" Target="footnotes.xml"/>'
                 '<Relationship Id="rIdE" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
                 'relationships/endnotes" Target="endnotes.xml"/>'
                 '<Relationship Id="rIdL" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
                 'relationships/hyperlink" Target="https://example.org/" TargetMode="External"/>'
                 '</Relationships>')


ANCHORED_SHAPE = (
    '<w:drawing><wp:anchor distT="0" distB="0" distL="114300" distR="114300" simplePos="0" relativeHeight="1" '
    'behindDoc="0" locked="0" layoutInCell="1" allowOverlap="1"><wp:simplePos x="0" y="0"/>'
    '<wp:positionH relativeFrom="column"><wp:posOffset>0</wp:posOffset></wp:positionH>'
    '<wp:positionV relativeFrom="paragraph"><wp:posOffset>0</wp:posOffset></wp:positionV>'
    '<wp:extent cx="1800000" cy="600000"/><wp:effectExtent l="0" t="0" r="0" b="0"/>'
    '<wp:wrapSquare wrapText="bothSides"/><wp:docPr id="{id}" name="Shape {id}"/><wp:cNvGraphicFramePr/><a:graphic>'
    '<a:graphicData uri="http://schemas.microsoft.com/office/word/2010/wordprocessingShape"><wps:wsp><wps:cNvSpPr/>'
    '<wps:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="1800000" cy="600000"/></a:xfrm><a:prstGeom prst="rect">'
    '<a:avLst/></a:prstGeom></wps:spPr><wps:bodyPr/></wps:wsp></a:graphicData></a:graphic></wp:anchor></w:drawing>')
VML_SHAPE = ('<w:pict><v:rect style="position:absolute;margin-left:0;margin-top:0;width:100pt;height:40pt;'
             'z-index:1" fillcolor="#336699"/></w:pict>')
STYLES_TYPE = ('<Override PartName="/word/styles.xml" '
               'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>')
STYLES_REL = ('<Relationship Id="rIdY" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
              'relationships/styles" Target="styles.xml"/>')
STYLES = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<w:styles xmlns:w="'
          'http://schemas.openxmlformats.org/wordprocessingml/2006/main">'
          '<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>'
          '<w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="heading 1"/></w:style></w:styles>')
SETTINGS_TYPE = ('<Override PartName="/word/settings.xml" '
                 'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml"/>')
SETTINGS_REL = ('<Relationship Id="rIdS" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
                'relationships/settings" Target="settings.xml"/>')


def settings_part(mode):
    return (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<w:settings xmlns:w="{W}"><w:compat>'
            f'<w:compatSetting w:name="compatibilityMode" w:uri="http://schemas.microsoft.com/office/word" '
            f'w:val="{mode}"/></w:compat></w:settings>')


def notes_part(kind, count):
    notes = "".join(f'<w:{kind} w:id="{i}"><w:p><w:r><w:t>{kind} {i}</w:t></w:r></w:p></w:{kind}>'
                    for i in range(1, count + 1))
    separators = (f'<w:{kind} w:type="separator" w:id="-1"><w:p><w:r><w:separator/></w:r></w:p></w:{kind}>'
                  f'<w:{kind} w:type="continuationSeparator" w:id="0"><w:p><w:r><w:continuationSeparator/>'
                  f'</w:r></w:p></w:{kind}>')
    return (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<w:{kind}s xmlns:w="{W}">'
            f'{separators}{notes}</w:{kind}s>')


class WordMaker:
    def __init__(self, rnd):
        self.rnd = rnd
        self.n = 0
        self.footnotes = 0
        self.endnotes = 0
        self.compatibility_mode = None  # a settings part with this mode, when set

    def word(self):
        self.n += 1
        return f"w{self.n}"

    def r(self, text=None):
        return f'<w:r><w:t>{text or self.word()}</w:t></w:r>'

    def p(self, inner=None):
        return f'<w:p>{inner if inner is not None else self.r()}</w:p>'

    def cell(self, content=None):
        return f'<w:tc>{content or self.p()}</w:tc>'

    def table(self, rows, cols, cell=None):
        grid = "".join('<w:gridCol w:w="2000"/>' for _ in range(cols))
        body = "".join("<w:tr>" + "".join((cell or (lambda r, c: self.cell()))(r, c) for c in range(cols)) + "</w:tr>"
                       for r in range(rows))
        return f'<w:tbl><w:tblPr><w:tblW w:w="0" w:type="auto"/></w:tblPr><w:tblGrid>{grid}</w:tblGrid>{body}</w:tbl>'

    # The constructs.
    def runs_and_spaces(self):
        return self.p(f'<w:r><w:t xml:space="preserve"> {self.word()}  </w:t></w:r><w:r><w:t> {self.word()} </w:t></w:r>'
                      f'<w:r><w:tab/><w:t>{self.word()}</w:t></w:r>')

    def breaks(self):
        kind = self.rnd.choice(['', ' w:type="textWrapping"', ' w:type="page"', ' w:type="column"'])
        where = self.rnd.choice(["start", "middle", "end"])
        br = f'<w:r><w:br{kind}/></w:r>'
        before = self.r() if where != "start" else ""
        after = self.r() if where != "end" else ""
        return self.p(before + br + after)

    def characters(self):
        return self.p(f'<w:r><w:t>{self.word()}</w:t><w:noBreakHyphen/><w:softHyphen/>'
                      f'<w:sym w:font="Symbol" w:char="F061"/><w:cr/><w:t>{self.word()}</w:t></w:r>')

    def hyperlink(self):
        return self.p(f'<w:hyperlink r:id="rIdL">{self.r()}</w:hyperlink><w:hyperlink w:anchor="x">{self.r()}'
                      f'</w:hyperlink>')

    def simple_field(self):
        return self.p(f'{self.r()}<w:fldSimple w:instr=" AUTHOR ">{self.r()}</w:fldSimple>'
                      f'<w:fldSimple w:instr=" MERGEFIELD X "/>{self.r()}')

    def complex_field(self):
        separate = self.rnd.random() < 0.7
        result = f'<w:r><w:fldChar w:fldCharType="separate"/></w:r>{self.r()}' if separate else ""
        return self.p(f'{self.r()}<w:r><w:fldChar w:fldCharType="begin"/></w:r>'
                      f'<w:r><w:instrText xml:space="preserve"> REF x \\h </w:instrText></w:r>{result}'
                      f'<w:r><w:fldChar w:fldCharType="end"/></w:r>{self.r()}')

    def notes(self):
        self.footnotes += 1
        self.endnotes += 1
        return self.p(f'{self.r()}<w:r><w:footnoteReference w:id="{self.footnotes}"/></w:r>{self.r()}'
                      f'<w:r><w:endnoteReference w:id="{self.endnotes}"/></w:r>')

    def content_controls(self):
        inline = f'<w:sdt><w:sdtPr><w:alias w:val="a"/></w:sdtPr><w:sdtContent>{self.r()}</w:sdtContent></w:sdt>'
        return (self.p(self.r() + inline) + f'<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val="x"/>'
                f'</w:docPartObj></w:sdtPr><w:sdtContent>{self.p()}{self.p()}</w:sdtContent></w:sdt>')

    def tracked_changes(self):
        return self.p(f'<w:ins w:id="1" w:author="A">{self.r()}</w:ins><w:del w:id="2" w:author="A">'
                      f'<w:r><w:delText>{self.word()}</w:delText></w:r></w:del>{self.r()}')

    def marks_and_wrappers(self):
        return self.p(f'<w:bookmarkStart w:id="5" w:name="b"/>{self.r()}<w:bookmarkEnd w:id="5"/>'
                      f'<w:smartTag w:uri="u" w:element="e">{self.r()}</w:smartTag>'
                      f'<w:customXml w:element="c">{self.r()}</w:customXml><w:commentRangeStart w:id="0"/>')

    def text_box(self):
        box = (f'<w:r><mc:AlternateContent><mc:Choice Requires="wps"><w:drawing><wp:inline><wp:extent cx="1" cy="1"/>'
               f'<wp:docPr id="1" name="b"/><a:graphic><a:graphicData uri="x"><wps:wsp><wps:txbx><w:txbxContent>'
               f'{self.p()}</w:txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:inline></w:drawing>'
               f'</mc:Choice><mc:Fallback><w:pict><v:shape><v:textbox><w:txbxContent>{self.p()}</w:txbxContent>'
               f'</v:textbox></v:shape></w:pict></mc:Fallback></mc:AlternateContent></w:r>')
        return self.p(self.r() + box + self.r())

    def plain_table(self):
        return self.table(self.rnd.randint(1, 3), self.rnd.randint(1, 3))

    def grid_before_after(self):
        cols = self.rnd.randint(2, 3)
        rows = "".join(f'<w:tr><w:trPr><w:gridBefore w:val="1"/></w:trPr>{self.cell()}</w:tr>'
                       f'<w:tr><w:trPr><w:gridAfter w:val="1"/></w:trPr>{self.cell()}</w:tr>' for _ in range(1))
        grid = "".join('<w:gridCol w:w="2000"/>' for _ in range(cols))
        return f'<w:tbl><w:tblPr/><w:tblGrid>{grid}</w:tblGrid>{rows}</w:tbl>'

    def vertical_merge(self):
        def cell(r, c):
            if c != 0:
                return self.cell()
            merge = '<w:vMerge w:val="restart"/>' if r == 0 else "<w:vMerge/>"
            return f"<w:tc><w:tcPr>{merge}</w:tcPr>{self.p()}</w:tc>"
        return self.table(3, 2, cell)

    def nested_table(self):
        return self.table(2, 2, lambda r, c: self.cell(self.p() + self.table(1, 2) + self.p()) if (r, c) == (0, 1)
                          else self.cell())

    def section_break(self):
        continuous = SECTION.replace("<w:sectPr>", '<w:sectPr><w:type w:val="continuous"/>')
        section = f"<w:pPr>{continuous}</w:pPr>"
        return f"<w:p>{section}</w:p>" if self.rnd.random() < 0.5 else f"<w:p>{section}{self.r()}</w:p>"

    def cell_trailing_spaces(self):
        # Table cells whose paragraphs end in spaces, no-break spaces and tabs, in a document of a
        # random compatibility mode.
        self.compatibility_mode = self.rnd.choice(["10", "11", "12", "14", "14.0", "15"])
        endings = ['<w:r><w:t xml:space="preserve">{w}  </w:t></w:r>', '<w:r><w:t>{w}</w:t></w:r><w:r><w:tab/></w:r>',
                   '<w:r><w:t xml:space="preserve">{w}\u00a0 </w:t></w:r>',
                   '<w:r><w:t xml:space="preserve">{w} </w:t></w:r><w:r><w:br/></w:r>',
                   '<w:r><w:t xml:space="preserve">{w} </w:t></w:r><w:bookmarkStart w:id="9" w:name="b"/>'
                   '<w:bookmarkEnd w:id="9"/>']
        # Now and then in a style the document does not define, which keeps the paragraph's end.
        style = '<w:pPr><w:pStyle w:val="Compact"/></w:pPr>'
        cell = lambda r, c: self.cell("<w:p>" + (style if self.rnd.random() < 0.3 else "") +
                                      self.rnd.choice(endings).format(w=self.word()) + "</w:p>")
        return self.table(self.rnd.randint(1, 2), self.rnd.randint(1, 3), cell) + \
            f'<w:p><w:r><w:t xml:space="preserve">{self.word()}  </w:t></w:r></w:p>'

    def floating_tables(self):
        # Positioned tables of many sizes and places, now and then first in a cell.
        parts = []
        for _ in range(self.rnd.randint(1, 3)):
            horizontal = self.rnd.choice(["text", "page", "margin"])
            vertical = self.rnd.choice(["text", "page", "margin"])
            y = self.rnd.choice([-300, 1, 500, 2000, 9000, 12000])
            x = self.rnd.choice([0, 500, 3000, 7000])
            wrap = self.rnd.choice([0, 180, 800])
            width = self.rnd.choice(['w:w="3000" w:type="dxa"', 'w:w="9000" w:type="dxa"', 'w:w="9400" w:type="dxa"',
                                     'w:w="10100" w:type="dxa"', 'w:w="10600" w:type="dxa"', 'w:w="2500" w:type="pct"',
                                     'w:w="0" w:type="auto"'])
            table = self.table(1, 2).replace(
                '<w:tblPr><w:tblW w:w="0" w:type="auto"/>',
                f'<w:tblPr><w:tblpPr w:leftFromText="{wrap}" w:rightFromText="{wrap}" '
                f'w:vertAnchor="{vertical}" w:horzAnchor="{horizontal}" w:tblpX="{x}" w:tblpY="{y}"/>'
                f'<w:tblW {width}/>', 1)
            if self.rnd.random() < 0.2:
                table = self.table(1, 1, lambda r, c: self.cell(table + self.p()))
            parts.append(table + (self.p() if self.rnd.random() < 0.6 else ""))
        return "".join(parts)

    def section_break_content(self):
        # An empty paragraph carrying a section break that holds one thing or another, after a
        # paragraph of one kind or another.
        content = self.rnd.choice([
            "<w:r>" + ANCHORED_SHAPE.format(id=self.rnd.randint(10, 9999)) + "</w:r>", "<w:r>" + VML_SHAPE + "</w:r>",
            '<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText> AUTHOR </w:instrText></w:r>'
            '<w:r><w:fldChar w:fldCharType="end"/></w:r>', '<w:fldSimple w:instr=" AUTHOR "/>',
            '<w:sdt><w:sdtPr><w:id w:val="4"/></w:sdtPr><w:sdtContent><w:r/></w:sdtContent></w:sdt>',
            '<w:r><w:t> </w:t></w:r>', '<w:bookmarkStart w:id="2" w:name="held"/><w:bookmarkEnd w:id="2"/>',
            '<w:r/>', '<w:r><w:t xml:space="preserve"></w:t></w:r>', '<w:r><w:lastRenderedPageBreak/></w:r>',
            '<w:r><w:br w:type="page"/></w:r>', ""])
        before = self.rnd.choice([
            "", self.p(), '<w:p><w:pPr><w:framePr w:w="2000" w:h="500" w:hSpace="180" w:wrap="around" '
            'w:vAnchor="text" w:hAnchor="page" w:x="1000" w:y="1"/></w:pPr>' + self.r() + "</w:p>",
            self.table(1, 1), self.table(1, 1) + self.p()])
        continuous = SECTION.replace("<w:sectPr>", '<w:sectPr><w:type w:val="continuous"/>')
        return before + f"<w:p><w:pPr>{continuous}</w:pPr>{content}</w:p>"

    def alternate_content(self):
        requirement = self.rnd.choice(["wps", "wpg", "w14", "w15", "w16se", "wp14", "a14", "v", "wps w14"])
        return (f'<w:p>{self.r()}<mc:AlternateContent><mc:Choice Requires="{requirement}">{self.r()}</mc:Choice>'
                f'<mc:Fallback>{self.r()}</mc:Fallback></mc:AlternateContent>{self.r()}</w:p>')

    def fields_in_instructions(self):
        outer = self.rnd.choice(['TC "', 'XE "', ' REF "', ' IF 1 = 1 "'])
        nested = self.rnd.choice([f'<w:fldSimple w:instr=" SEQ Figure ">{self.r()}</w:fldSimple>',
                                  '<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText> SEQ Figure '
                                  f'</w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r>{self.r()}'
                                  '<w:r><w:fldChar w:fldCharType="end"/></w:r>'])
        result = (f'<w:r><w:fldChar w:fldCharType="separate"/></w:r>{self.r()}' if outer.strip().startswith(("REF", "IF"))
                  else "")
        return (f'<w:p>{self.r()}<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve">'
                f'{outer}</w:instrText></w:r>{nested}<w:r><w:instrText xml:space="preserve">" "b"</w:instrText></w:r>'
                f'{result}<w:r><w:fldChar w:fldCharType="end"/></w:r>{self.r()}</w:p>')

    def undefined_styles(self):
        # Table-cell and body paragraphs whose style the document does not define, in runs.
        style = self.rnd.choice(["Compact", "FirstParagraph", "Heading1", "Caption"])

        def styled(text=None):
            if self.rnd.random() < 0.6:
                return f'<w:p><w:pPr><w:pStyle w:val="{style}"/></w:pPr>{self.r(text)}</w:p>'
            return self.p()
        parts = [self.p()]
        for _ in range(self.rnd.randint(1, 2)):
            rows, cols = self.rnd.randint(1, 2), self.rnd.randint(1, 3)
            table = self.table(rows, cols, lambda r, c: self.cell(styled() + (styled() if self.rnd.random() < 0.2 else "")))
            parts.append(table)
            if self.rnd.random() < 0.5:
                parts.append(styled())
        return "".join(parts)

    def cell_properties_first(self):
        # Undefined-style cell paragraphs after the cell's properties or a bookmark, and a
        # floating table opening a cell after its properties.
        opening = self.rnd.choice(["<w:tcPr/>", '<w:tcPr><w:tcW w:w="2000" w:type="dxa"/></w:tcPr>',
                                   '<w:bookmarkStart w:id="7" w:name="c"/><w:bookmarkEnd w:id="7"/>', ""])
        styled = lambda: f'<w:p><w:pPr><w:pStyle w:val="Compact"/></w:pPr>{self.r()}</w:p>'
        parts = [self.p(), self.table(2, 2, lambda r, c: f"<w:tc>{opening}{styled()}</w:tc>")]
        if self.rnd.random() < 0.4:
            floating = self.table(1, 2).replace(
                '<w:tblPr><w:tblW w:w="0" w:type="auto"/>',
                '<w:tblPr><w:tblpPr w:leftFromText="180" w:rightFromText="180" w:vertAnchor="text" '
                'w:horzAnchor="text" w:tblpY="1"/><w:tblW w:w="1500" w:type="dxa"/>', 1)
            parts.append(self.table(1, 1, lambda r, c: f'<w:tc><w:tcPr><w:tcW w:w="2000" w:type="dxa"/></w:tcPr>'
                                                       f"{floating}{self.p()}</w:tc>"))
        return "".join(parts) + self.p()

    def row_exceptions_grid(self):
        # Rows whose grid columns before or after the cells follow the row's table exceptions.
        # (As real documents hold them: exceptions of the cells' margins, or none, after a first
        # row of the table's own.)
        exceptions = self.rnd.choice(["<w:tblPrEx/>", '<w:tblPrEx><w:tblCellMar><w:left w:w="99" w:type="dxa"/>'
                                                      '</w:tblCellMar></w:tblPrEx>'])
        grid = "".join('<w:gridCol w:w="2000"/>' for _ in range(3))
        first = "<w:tr>" + "".join(self.cell() for _ in range(3)) + "</w:tr>"
        rows = first + "".join(f"<w:tr>{exceptions}<w:trPr><w:{side} w:val=\"{count}\"/></w:trPr>" +
                       "".join(self.cell() for _ in range(3 - count)) + "</w:tr>"
                       for side, count in [self.rnd.choice([("gridBefore", 1), ("gridAfter", 1), ("gridAfter", 2)])
                                           for _ in range(self.rnd.randint(1, 3))])
        return f'<w:tbl><w:tblPr/><w:tblGrid>{grid}</w:tblGrid>{rows}<w:tr>' + "".join(
            self.cell() for _ in range(3)) + "</w:tr></w:tbl>" + self.p()

    def floating_table_section_type(self):
        # A narrow floating table right before the paragraph that ends its section, by the
        # section's type, the paragraph empty or not; now and then inside a content control.
        kind = self.rnd.choice(["", "nextPage", "nextColumn", "continuous", "evenPage", "oddPage"])
        section = SECTION.replace("<w:sectPr>", f'<w:sectPr><w:type w:val="{kind}"/>' if kind else "<w:sectPr>")
        floating = self.table(1, 2).replace(
            '<w:tblPr><w:tblW w:w="0" w:type="auto"/>',
            '<w:tblPr><w:tblpPr w:leftFromText="180" w:rightFromText="180" w:vertAnchor="text" w:horzAnchor="text" '
            'w:tblpY="1"/><w:tblW w:w="3000" w:type="dxa"/>', 1)
        ending = f"<w:p><w:pPr>{section}</w:pPr>{self.r() if self.rnd.random() < 0.5 else ''}</w:p>"
        content = self.p() + floating + ending
        if self.rnd.random() < 0.3:
            content = (f'<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val="Cover Pages"/></w:docPartObj>'
                       f'</w:sdtPr><w:sdtContent>{content}</w:sdtContent></w:sdt>')
        return content + self.p()

    def empty_paragraphs(self):
        return "<w:p/><w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr></w:p><w:p><w:r/></w:p>"


WORD_CONSTRUCTS = [name for name in dir(WordMaker) if not name.startswith("_")
                   and name not in ("word", "r", "p", "cell", "table")]


def word_document(rnd, maker):
    chosen = rnd.choices(WORD_CONSTRUCTS, k=1 if rnd.random() < 0.5 else rnd.randint(2, 3))
    parts = [maker.p()] if rnd.random() < 0.8 else []
    for name in chosen:
        parts.append(getattr(maker, name)())
        if rnd.random() < 0.7:
            parts.append(maker.p())
    return chosen, HEAD + "".join(parts) + SECTION + "</w:body></w:document>"


def zip_word(xml, maker, path):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as package:
        settings = maker.compatibility_mode is not None
        types = STYLES_TYPE + (SETTINGS_TYPE if settings else "")
        relationships = STYLES_REL + (SETTINGS_REL if settings else "")
        package.writestr("[Content_Types].xml", TYPES.replace("</Types>", types + "</Types>"))
        package.writestr("_rels/.rels", RELS)
        package.writestr("word/_rels/document.xml.rels",
                         DOCUMENT_RELS.replace("</Relationships>", relationships + "</Relationships>"))
        package.writestr("word/styles.xml", STYLES)
        if settings:
            package.writestr("word/settings.xml", settings_part(maker.compatibility_mode))
        package.writestr("word/document.xml", xml)
        package.writestr("word/footnotes.xml", notes_part("footnote", maker.footnotes))
        package.writestr("word/endnotes.xml", notes_part("endnote", maker.endnotes))
