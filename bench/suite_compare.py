#!/usr/bin/env python3
"""Compares our reader with the office suite over many generated documents.

usage: suite_compare.py [--docx | --doc | --rtf] [COUNT] [WORK]   (default 1000 documents in /tmp/quillery-compare)

Each document holds one or more constructs (tables in every arrangement, lists, sections, notes,
fields, frames, tracked changes) between plain paragraphs. It is written as flat XML, saved as a
package by the suite (soffice --convert-to odt) and also zipped by hand as it stands, and both
packages are read by our reader and through the suite (build/bin/bench_compare). The report counts documents and differences by construct; a
difference seen only in documents with one construct is pinned on it. The first differing
document of each construct is named, to be made a conformance case.

With --docx, each document is saved by the suite as a Word document instead (its "MS Word 2007 XML"
filter), and as many Word documents of Word's own constructs are written by hand
(bench/word_maker.py); both are read by our Word reader and by the suite's own import.

With --doc, each document is saved by the suite as a Word 97-2003 document (its "MS Word 97" filter),
and each of those is stored again as Word stores text and the suite never does (bench/doc_maker.py):
its text cut into pieces at random places, 8-bit where the characters allow, laid out in shuffled
order as a fast save leaves them, with property modifiers before the piece table. As many Word
6.0/95 documents are written by hand (bench/word6_maker.py: 8-bit text in fonts of many character
sets, style fonts, tables, fields, breaks, fast-saved pieces). As many more hold what Word writes
and the export never does (bench/doc_word_maker.py: symbols, row properties in the Data stream,
breaks after objects, frames by paragraph and by style, positioned tables, rows whose edges do not
line up, AUTONUM fields, note formats in the document properties, control characters): written
with placeholders, saved by the suite, then patched. All are read by our reader and by the suite's
own import.

With --rtf, each document is saved by the suite as RTF (its "Rich Text Format" filter), and as many
RTF documents are written by hand as other producers write them (bench/rtf_maker.py: groups and
\\plain resets, 8-bit text in several code pages, \\uc0 and \\uc2, deep groups, \\bin pictures,
fields, notes and tables in Word's and WordPad's habits); both are read by our RTF reader and by
the suite's own import.
"""
import collections
import json
import os
import random
import subprocess
import sys
import zipfile

from doc_maker import deepest_table, repiece
from doc_word_maker import DOC_WORD_CONSTRUCTS, patch as patch_word_constructs, word_source
from rtf_maker import RTF_CONSTRUCTS, rtf_document, write_rtf
from word_maker import WORD_CONSTRUCTS, WordMaker, word_document, zip_word
from word6_maker import WORD6_CONSTRUCTS, write_random as write_word6

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:dc="http://purl.org/dc/elements/1.1/"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:body><office:text>
"""
TAIL = "</office:text></office:body></office:document>\n"
MANIFEST = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" '
            'manifest:version="1.3"><manifest:file-entry manifest:full-path="/" '
            'manifest:media-type="application/vnd.oasis.opendocument.text"/>'
            '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>'
            '</manifest:manifest>\n')


def zip_by_hand(xml, path):
    """The flat document's XML as a package's content.xml, exactly as written: what another
    producer might save, where the suite's own saving would tidy it."""
    content = xml.replace("<office:document ", "<office:document-content ", 1).replace(
        "</office:document>", "</office:document-content>")
    with zipfile.ZipFile(path, "w") as package:
        package.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.text")
        package.writestr("META-INF/manifest.xml", MANIFEST, zipfile.ZIP_DEFLATED)
        package.writestr("content.xml", content, zipfile.ZIP_DEFLATED)


class Maker:
    def __init__(self, rnd):
        self.rnd = rnd
        self.n = 0

    def word(self):
        self.n += 1
        return f"w{self.n}"

    def p(self, text=None):
        return f"<text:p>{text if text is not None else self.word()}</text:p>"

    def cell(self, content=None, attrs=""):
        return f"<table:table-cell{attrs}>{content if content is not None else self.p()}</table:table-cell>"

    def table(self, rows, cols, cell=None, sub=False):
        cell = cell or (lambda r, c: self.cell())
        body = "".join("<table:table-row>" + "".join(cell(r, c) for c in range(cols)) + "</table:table-row>"
                       for r in range(rows))
        sub_attr = ' table:is-sub-table="true"' if sub else ""
        return (f'<table:table table:name="T{self.word()}"{sub_attr}>'
                f'<table:table-column table:number-columns-repeated="{cols}"/>{body}</table:table>')

    # Constructs: each returns body XML.
    def tables_in_a_row(self):
        return "".join(self.table(self.rnd.randint(1, 3), self.rnd.randint(1, 3)) for _ in range(self.rnd.randint(2, 3)))

    def nested_table(self):
        inner = self.table(2, 2)
        return self.table(2, 2, lambda r, c: self.cell(inner if (r, c) == (0, 1) else None))

    def sub_table(self):
        inner = self.table(self.rnd.randint(2, 3), 2, sub=True)
        return self.table(2, 2, lambda r, c: self.cell(inner if (r, c) == (1, 0) else None))

    def column_span(self):
        def cell(r, c):
            if r == 0 and c == 0:
                return self.cell(attrs=' table:number-columns-spanned="2"')
            if r == 0 and c == 1:
                return "<table:covered-table-cell/>"
            return self.cell()
        return self.table(2, 3, cell)

    def row_span(self):
        def cell(r, c):
            if r == 0 and c == 1:
                return self.cell(attrs=' table:number-rows-spanned="2"')
            if r == 1 and c == 1:
                return "<table:covered-table-cell/>"
            return self.cell()
        return self.table(3, 2, cell)

    def both_spans(self):
        def cell(r, c):
            if (r, c) == (0, 0):
                return self.cell(attrs=' table:number-columns-spanned="2" table:number-rows-spanned="2"')
            if r < 2 and c < 2:
                return "<table:covered-table-cell/>"
            return self.cell()
        return self.table(3, 3, cell)

    def repeated_rows(self):
        row = "<table:table-row table:number-rows-repeated=\"3\">" + self.cell() + self.cell() + "</table:table-row>"
        return f'<table:table table:name="R{self.word()}"><table:table-column table:number-columns-repeated="2"/>{row}</table:table>'

    def repeated_columns(self):
        row = "<table:table-row>" + self.cell(attrs=' table:number-columns-repeated="3"') + "</table:table-row>"
        return f'<table:table table:name="C{self.word()}"><table:table-column table:number-columns-repeated="3"/>{row}</table:table>'

    def table_ending_a_cell(self):
        inner = self.table(1, 2)
        return self.table(1, 2, lambda r, c: self.cell(self.p() + inner if c == 0 else None))

    def table_ending_a_section(self):
        return f'<text:section text:name="S{self.word()}">{self.p()}{self.table(2, 2)}</text:section>'

    def empty_cells(self):
        return self.table(2, 2, lambda r, c: self.cell("" if (r + c) % 2 else None))

    def table_starting_a_cell(self):
        inner = self.table(1, 2)
        return self.table(2, 2, lambda r, c: self.cell(inner + self.p() if (r, c) == (0, 0) else None))

    def tables_in_a_row_in_a_cell(self):
        return self.table(1, 2, lambda r, c: self.cell(self.table(1, 1) + self.table(1, 2) if c == 1 else None))

    def table_in_a_list_item(self):
        return f"<text:list><text:list-item>{self.p()}{self.table(1, 2)}</text:list-item><text:list-item>{self.p()}</text:list-item></text:list>"

    def table_in_a_section_in_a_cell(self):
        inner = f'<text:section text:name="S{self.word()}">{self.table(1, 1)}</text:section>'
        return self.table(1, 2, lambda r, c: self.cell(inner if c == 0 else None))

    def random_tables(self):
        """Tables nested at random, each cell holding paragraphs, tables or nothing."""
        def content(depth):
            parts = []
            for _ in range(self.rnd.randint(0, 3)):
                if depth < 2 and self.rnd.random() < 0.4:
                    parts.append(table(depth + 1))
                elif self.rnd.random() < 0.8:
                    parts.append(self.p())
                else:
                    parts.append(self.p(""))
            return "".join(parts)

        def table(depth):
            return self.table(self.rnd.randint(1, 3), self.rnd.randint(1, 3), lambda r, c: self.cell(content(depth)))
        return "".join(table(0) for _ in range(self.rnd.randint(1, 2)))

    def header_rows(self):
        header = "<table:table-header-rows><table:table-row>" + self.cell() + self.cell() + "</table:table-row></table:table-header-rows>"
        rows = "".join("<table:table-row>" + self.cell() + self.cell() + "</table:table-row>" for _ in range(2))
        return f'<table:table table:name="H{self.word()}"><table:table-column table:number-columns-repeated="2"/>{header}{rows}</table:table>'

    def row_groups(self):
        group = "<table:table-row-group>" + "".join(
            "<table:table-row>" + self.cell() + "</table:table-row>" for _ in range(2)) + "</table:table-row-group>"
        return f'<table:table table:name="G{self.word()}"><table:table-column/>{group}<table:table-row>{self.cell()}</table:table-row></table:table>'

    def soft_page_breaks_in_a_table(self):
        rows = "<text:soft-page-break/>".join("<table:table-row>" + self.cell() + "</table:table-row>" for _ in range(3))
        return f'<table:table table:name="B{self.word()}"><table:table-column/>{rows}</table:table>'

    def table_in_a_note(self):
        return (f'<text:p>{self.word()}<text:note text:note-class="footnote"><text:note-citation>1</text:note-citation>'
                f'<text:note-body>{self.p()}{self.table(1, 2)}</text:note-body></text:note></text:p>')

    def hidden_section_with_a_table(self):
        return f'<text:section text:name="S{self.word()}" text:display="none">{self.p()}{self.table(1, 2)}</text:section>'

    def list(self):
        items = "".join(f"<text:list-item>{self.p()}</text:list-item>" for _ in range(3))
        return f"<text:list>{items}</text:list>"

    def nested_list(self):
        inner = "".join(f"<text:list-item>{self.p()}</text:list-item>" for _ in range(2))
        return f"<text:list><text:list-item>{self.p()}<text:list>{inner}</text:list></text:list-item></text:list>"

    def section(self):
        return f'<text:section text:name="S{self.word()}">{self.p()}{self.p()}</text:section>'

    def note(self):
        kind = self.rnd.choice(["footnote", "endnote"])
        return (f'<text:p>{self.word()}<text:note text:note-class="{kind}"><text:note-citation>1</text:note-citation>'
                f'<text:note-body>{self.p()}</text:note-body></text:note> {self.word()}</text:p>')

    def fields(self):
        return (f'<text:p>{self.word()} <text:text-input text:description="d">{self.word()}</text:text-input> '
                f'<text:placeholder text:placeholder-type="text">&lt;{self.word()}&gt;</text:placeholder></text:p>')

    def frame(self):
        return (f'<text:p>{self.word()}<draw:frame draw:name="F{self.word()}" text:anchor-type="as-char" '
                f'svg:width="2cm" svg:height="1cm"><draw:text-box>{self.p()}</draw:text-box></draw:frame>'
                f'{self.word()}</text:p>')

    def tracked_changes(self):
        return (f'<text:tracked-changes><text:changed-region text:id="ct{self.n}"><text:deletion><office:change-info>'
                f'<dc:creator>A</dc:creator><dc:date>2022-01-01T00:00:00</dc:date></office:change-info>'
                f'{self.p()}</text:deletion></text:changed-region></text:tracked-changes>'
                f'<text:p>{self.word()}<text:change text:change-id="ct{self.n}"/>{self.word()}</text:p>')


CONSTRUCTS = [name for name in dir(Maker) if not name.startswith("_") and name not in ("word", "p", "cell", "table")]
# Random nesting finds most: it stands in every other document.
WEIGHTS = [6 if name == "random_tables" else 1 for name in CONSTRUCTS]


def document(rnd, maker):
    chosen = rnd.choices(CONSTRUCTS, WEIGHTS, k=1 if rnd.random() < 0.5 else rnd.randint(2, 3))
    parts = [maker.p()] if rnd.random() < 0.8 else []
    for name in chosen:
        parts.append(getattr(maker, name)())
        if rnd.random() < 0.7:
            parts.append(maker.p())
    return chosen, HEAD + "".join(parts) + TAIL


def flat_source(flat, name):
    """The flat XML a document was saved from; nothing for one written by hand (Word 6)."""
    path = os.path.join(flat, name.removeprefix("hand-") + ".fodt")
    if not os.path.exists(path):
        return ""
    with open(path, encoding="utf-8") as f:
        return f.read()


def nested_three_deep(path):
    with open(path, "rb") as f:
        return deepest_table(f.read()) >= 3


def closing_table_run_together(ours, suite, xml):
    """Whether the suite's text is ours (from any paragraph on, the suite leaving out an opening
    table) with the cells of the table that ends the document run together, as the suite's .doc
    import reads a table that no paragraph follows."""
    body = xml[:-len(TAIL)]
    while body.endswith("</text:section>"):
        body = body[:-len("</text:section>")]
    if not body.endswith("</table:table>"):
        return False
    theirs = suite.split("\r\n")
    paragraphs = ours.split("\r\n")
    for start in range(len(paragraphs)):
        mine = paragraphs[start:]
        common = 0
        while common < min(len(mine), len(theirs)) and mine[common] == theirs[common]:
            common += 1
        if "".join(mine[common:]) == "".join(theirs[common:]):
            return True
    return False


def nested_rows_in_suite_rtf(path):
    """Whether a document the suite saved as RTF holds nested tables: its export leaves such rows
    open and some of their cells out, and its import of that file loses or moves paragraphs, so
    that the two texts cannot be compared (nested tables written as Word writes them are among
    the hand-made documents)."""
    if os.path.basename(path).startswith("hand-"):
        return False
    with open(path, "rb") as f:
        return b"\\nestcell" in f.read()


def body_only_tables(path):
    """Whether a Word document's body holds tables and nothing else: the suite leaves the opening
    table out and gives only the empty paragraphs it adds after it."""
    import xml.etree.ElementTree as ElementTree
    w = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"
    try:
        with zipfile.ZipFile(path) as package:
            body = ElementTree.fromstring(package.read("word/document.xml")).find(w + "body")
    except (KeyError, zipfile.BadZipFile, ElementTree.ParseError):
        return False
    children = [child.tag for child in body if child.tag != w + "sectPr"] if body is not None else []
    return bool(children) and all(tag == w + "tbl" for tag in children)


# Fields whose presence makes this suite update every field of a Word document on load,
# measured by putting each in place of the field mark of refs_recomputed_by_fieldmark. The
# reference's field_ref shows the stored results there, and so do we.
UPDATING_FIELDS = ("AUTHOR", "COMMENTS", "CREATEDATE", "EDITTIME", "KEYWORDS", "NUMCHARS", "NUMPAGES", "NUMWORDS",
                   "PAGEREF", "REVNUM", "TEMPLATE")


def updates_whole_document(path):
    """Whether a Word document holds a field that makes the suite update all of them."""
    import re
    try:
        with zipfile.ZipFile(path) as package:
            xml = package.read("word/document.xml").decode("utf-8", "replace")
    except (KeyError, zipfile.BadZipFile):
        return False
    instructions = re.findall(r"<w:instrText[^>]*>([^<]*)<", xml) + re.findall(r'w:instr="([^"]*)"', xml)
    return any(i.split() and i.split()[0].upper() in UPDATING_FIELDS for i in instructions)


def main():
    arguments = sys.argv[1:]
    word = "--docx" in arguments
    binary = "--doc" in arguments
    rich = "--rtf" in arguments
    arguments = [a for a in arguments if a not in ("--docx", "--doc", "--rtf")]
    count = int(arguments[0]) if arguments else 1000
    work = arguments[1] if len(arguments) > 1 else "/tmp/quillery-compare"
    kind = "docx" if word else "doc" if binary else "rtf" if rich else "odt"
    flat, packages = os.path.join(work, "flat"), os.path.join(work, kind)
    os.makedirs(flat, exist_ok=True)
    os.makedirs(packages, exist_ok=True)
    hand = os.path.join(work, "hand")
    os.makedirs(hand, exist_ok=True)
    rnd = random.Random(count)
    constructs = {}
    for i in range(count):
        chosen, xml = document(rnd, Maker(rnd))
        name = f"doc{i:05d}"
        constructs[name] = chosen
        with open(os.path.join(flat, name + ".fodt"), "w", encoding="utf-8") as f:
            f.write(xml)
        if binary:
            constructs["hand-" + name] = chosen  # stored again once the suite has saved it
            # The suite cannot save Word 6 documents: these are all written by hand.
            constructs["word6-" + name] = write_word6(rnd, os.path.join(hand, "word6-" + name + ".doc"))
            # Word's own constructs: saved by the suite with placeholders, then patched.
            chosen_word, word_xml, plan = word_source(rnd)
            constructs["word-" + name] = chosen_word
            with open(os.path.join(flat, "word-" + name + ".fodt"), "w", encoding="utf-8") as f:
                f.write(word_xml)
            with open(os.path.join(flat, "word-" + name + ".plan.json"), "w", encoding="utf-8") as f:
                json.dump(plan, f)
        elif rich:
            chosen_rtf, text = rtf_document(rnd)
            constructs["hand-" + name] = chosen_rtf
            write_rtf(text, os.path.join(hand, "hand-" + name + ".rtf"))
        elif not word:
            constructs["hand-" + name] = chosen
            zip_by_hand(xml, os.path.join(hand, "hand-" + name + ".odt"))
        else:
            maker = WordMaker(rnd)
            chosen_word, document_xml = word_document(rnd, maker)
            constructs["hand-" + name] = chosen_word
            zip_word(document_xml, maker, os.path.join(hand, "hand-" + name + ".docx"))
    # A document saved by an earlier run in the same folder is not saved again.
    sources = sorted(os.path.join(flat, f) for f in os.listdir(flat) if f.endswith(".fodt") and
                     not os.path.exists(os.path.join(packages, f[:-5] + "." + kind)))
    profile = "file://" + os.path.join(work, "profile")
    hangs = []

    def convert(files, seconds):
        # The suite runs in a session of its own, so that a hang ends with all its processes.
        target = ('docx:MS Word 2007 XML' if word else "doc:MS Word 97" if binary else "rtf:Rich Text Format" if rich
                  else "odt")
        process = subprocess.Popen(["soffice", f"-env:UserInstallation={profile}", "--headless", "--convert-to",
                                    target, "--outdir", packages] + files, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, start_new_session=True)
        try:
            process.wait(timeout=seconds)
            return True
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, 9)
            process.wait()
            return False

    for start in range(0, len(sources), 100):
        batch = sources[start:start + 100]
        if convert(batch, 300):
            continue
        # One of them keeps the suite busy: the rest one at a time, each with a time limit.
        for source in batch:
            target = os.path.join(packages, os.path.basename(source)[:-5] + "." + kind)
            if not os.path.exists(target) and not convert([source], 60):
                hangs.append(source)
    if binary:
        for saved in sorted(f for f in os.listdir(packages) if f.endswith(".doc") and not f.startswith(".")):
            with open(os.path.join(packages, saved), "rb") as f:
                data = f.read()
            if saved.startswith("word-"):
                with open(os.path.join(flat, saved[:-len(".doc")] + ".plan.json"), encoding="utf-8") as f:
                    stored = patch_word_constructs(data, json.load(f))
                with open(os.path.join(hand, saved), "wb") as f:
                    f.write(stored)
                continue
            with open(os.path.join(hand, "hand-" + saved), "wb") as f:
                f.write(repiece(data, random.Random(saved)))
    # The suite's saving of a document with placeholders is only a step towards the patched one.
    files = sorted(os.path.join(folder, f) for folder in (packages, hand) for f in os.listdir(folder)
                   if f.endswith("." + kind) and not (folder == packages and f.startswith("word-")))
    build = os.environ.get("QUILLERY_BUILD_DIR", os.path.join(ROOT, "build"))
    out = subprocess.run([os.path.join(build, "bin", "bench_compare")] + files, check=True, capture_output=True,
                         text=True).stdout
    seen = collections.Counter()
    differing = collections.Counter()
    alone = collections.Counter()
    example = {}
    same = suffix = failed = closing = restored = deep = missing = updated = 0
    results = {}
    for line in out.splitlines():
        result = json.loads(line)
        results[os.path.splitext(os.path.basename(result["path"]))[0]] = result
    for name, result in sorted(results.items()):
        chosen = constructs[name]
        seen.update(chosen)
        if "ours" not in result or "suite" not in result:
            failed += 1
            continue
        ours, suite = result["ours"], result["suite"]
        if ours == suite:
            same += 1
            continue
        if ours.endswith(suite) or (word and not suite.replace("\r\n", "") and body_only_tables(result["path"])):
            suffix += 1  # the suite leaves out an opening table, as it does
            continue
        if binary and closing_table_run_together(ours, suite, flat_source(flat, name)):
            closing += 1  # the suite runs the cells of a table that ends the text together
            continue
        if binary and nested_three_deep(result["path"]):
            deep += 1  # the suite's import reorders, joins and adds paragraphs in such tables
            continue
        if rich and nested_rows_in_suite_rtf(result["path"]):
            deep += 1
            continue
        if word and "Error: Reference source not found" in suite:
            missing += 1  # a recomputed reference to a missing bookmark keeps its stored text with us
            continue
        if word and updates_whole_document(result["path"]):
            updated += 1  # the suite updates every field; the reference shows their stored results
            continue
        original = results.get(name[len("hand-"):]) if name.startswith("hand-") else None
        if original and original.get("ours") == ours and original.get("suite") != suite:
            restored += 1  # the suite reads the same text stored in other pieces otherwise; we do not
            continue
        differing.update(chosen)
        if len(chosen) == 1:
            alone[chosen[0]] += 1
            example.setdefault(chosen[0], (result["path"], ours, suite))
    total = len(results)
    for source in hangs:
        print(f"the suite did not finish saving {source} within a minute ({', '.join(constructs[os.path.basename(source)[:-5]])})")
    kinds = ("Word documents" if word else "Word 97-2003 documents" if binary else "RTF documents" if rich
             else "packages")
    hand_made = "stored again as Word stores text" if binary else "written by hand"
    saved = (f"{total} {kinds} ({total // 4} saved by the suite, {total // 4} {hand_made}, {total // 4} Word 6.0/95 "
             f"documents written by hand, {total // 4} with Word's own constructs patched in)" if binary else
             f"{total} {kinds} ({total // 2} saved by the suite, {total // 2} {hand_made})")
    closing_note = f"{closing} the suite's with the closing table's cells apart, " if binary else ""
    restored_note = (f"{restored} that the suite reads otherwise than the same text in the document it saved, "
                     f"{deep} with tables nested three deep, whose paragraphs the suite reorders, joins or adds to, "
                     if binary else
                     f"{deep} saved by the suite with nested tables, which its export leaves broken, " if rich else
                     f"{missing} with a recomputed reference to a missing bookmark, which keeps its stored text, "
                     f"{updated} with a field that makes the suite update every field, where the reference keeps "
                     f"their stored results, "
                     if word else "")
    print(f"{saved}: {same} the same, {suffix} the suite's text with the opening table kept, {closing_note}"
          f"{restored_note}{total - same - suffix - closing - restored - deep - missing - updated - failed} different, "
          f"{failed} not read by one of the two")
    print(f"{'construct':28} {'documents':>9} {'different':>9} {'alone':>6}")
    for name in sorted(CONSTRUCTS + (WORD_CONSTRUCTS if word else []) + (RTF_CONSTRUCTS if rich else []) +
                       (WORD6_CONSTRUCTS + DOC_WORD_CONSTRUCTS if binary else [])):
        print(f"{name:28} {seen[name]:9} {differing[name]:9} {alone[name]:6}")
    for name, (path, ours, suite) in sorted(example.items()):
        print(f"\n{name}: {path}\n  ours:  {ours!r}\n  suite: {suite!r}")


if __name__ == "__main__":
    main()
