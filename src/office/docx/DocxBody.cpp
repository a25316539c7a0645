#include "office/docx/DocxBody.h"

#include "office/docx/FloatingTables.h"
#include "office/docx/RecomputedReferences.h"
#include "office/docx/UndefinedStyles.h"
#include "office/docx/WordNamespaces.h"
#include "office/odf/NoteNumbers.h"
#include "office/package/DocumentUtf8.h"
#include "office/package/XmlEncoding.h"
#include "office/package/XmlNumbers.h"
#include "office/package/XmlStream.h"
#include "office/package/XmlSubtree.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {
// What a Choice of alternate content may require for the suite to take it: exactly one of these
// prefixes. Any other value, a list of prefixes included, takes the Fallback.
constexpr std::string_view understoodRequirements[] = {"wps", "wpg", "w14"};

// The styles part of the package, read when first asked for.
DefinedStyles definedStyles(const DocxSettings &settings)
{
    return [&settings]() -> const std::optional<StyleIds> & { return settings.styleIds(); };
}

bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A note number format of WordprocessingML as OpenDocument names it.
std::string_view numberFormat(std::string_view format, std::string_view fallback)
{
    if (format == "decimal")
        return "1";
    if (format == "upperLetter")
        return "A";
    if (format == "lowerLetter")
        return "a";
    if (format == "upperRoman")
        return "I";
    if (format == "lowerRoman")
        return "i";
    return fallback;
}

struct Field
{
    bool inResult = false;
    bool simple = false;             // a w:fldSimple, whose runs are its result
    std::string instruction;         // its start, enough to tell its kind and a reference's bookmark
    std::size_t resultStart = 0;     // where its result begins in the paragraph being written
    std::size_t resultParagraph = 0; // ... which is this one (see m_paragraphsStarted)

    bool isCondition() const { return kind() == "IF"; }
    // A table of contents, index or bibliography, which the suite makes a section of its own.
    bool isIndex() const { return isOneOf(kind(), {"TOC", "INDEX", "BIBLIOGRAPHY"}); }

    std::string_view kind() const { return word(0); }

    // The instruction's word at `index`, counted from 0.
    std::string_view word(int index) const
    {
        std::string_view rest = instruction;
        for (;; --index) {
            rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
            const std::string_view word = rest.substr(0, rest.find(' '));
            if (index == 0 || word.empty())
                return word;
            rest.remove_prefix(word.size());
        }
    }
};

struct NoteCounter
{
    std::string format;
    int next = 1;
};

// What the walk reads of a paragraph's properties (w:pPr, which comes first in a paragraph).
struct ParagraphProperties
{
    bool frame = false;   // a framed paragraph (w:framePr) ...
    bool dropCap = false; // ... that is a drop cap
    std::string style;
    std::unique_ptr<pugi::xml_document> sectionTree; // a section break's w:sectPr
    pugi::xml_node section;
};

// The text an element holds directly (up to any element in it), and the stream at its End. Text
// may come in pieces, each a view that lasts only until the next event: they are joined in
// `buffer`.
std::string_view ownText(XmlStream &stream, std::string &buffer)
{
    const std::size_t depth = stream.depth();
    buffer.clear();
    while (stream.next() == XmlStream::Event::Text)
        buffer += stream.text();
    stream.finishElement(depth);
    return buffer;
}

bool isNoteReference(std::string_view name)
{
    return name == "w:footnoteReference" || name == "w:endnoteReference";
}

// Whether the elements the stream reads, up to the End of the element open at `depth` (0: to the
// stream's end), hold a note reference.
bool holdsNoteReference(XmlStream stream, std::size_t depth)
{
    for (;;) {
        switch (stream.next()) {
        case XmlStream::Event::Finish:
            return false;
        case XmlStream::Event::End:
            if (stream.depth() == depth)
                return false;
            break;
        case XmlStream::Event::Start:
            if (isNoteReference(stream.name()))
                return true;
            break;
        case XmlStream::Event::Text:
            break;
        }
    }
}

// Reads the content of alternate content that applies: the first Choice whose requirement the
// suite understands, else the first Fallback. `read` is called at that element's Start.
template<class Read> void readChosen(XmlStream &alternate, Read read)
{
    std::optional<XmlStream> fallback;
    bool chosen = false;
    while (alternate.nextChild()) {
        const std::string_view name = alternate.name();
        if (!chosen && name == "mc:Choice") {
            const std::string_view requirement = alternate.attribute("Requires");
            if (std::find(std::begin(understoodRequirements), std::end(understoodRequirements), requirement) !=
                std::end(understoodRequirements)) {
                chosen = true;
                read(alternate);
                continue;
            }
        } else if (!chosen && !fallback && name == "mc:Fallback") {
            fallback = alternate;
        }
        alternate.skipElement();
    }
    if (!chosen && fallback)
        read(*fallback);
}

// Reads the first w:sdtContent of a content control; `read` is called at its Start.
template<class Read> void readContent(XmlStream &control, Read read)
{
    bool done = false;
    while (control.nextChild()) {
        if (!done && control.name() == "w:sdtContent") {
            done = true;
            read(control);
        } else {
            control.skipElement();
        }
    }
}

class DocxWalker
{
public:
    DocxWalker(const QString &path, const ReaderLimits &limits, TextForm form, const ChunkReader &chunk,
               const DocxSettings &settings, const PartReader &relatedPart, std::string_view xml)
        : m_path(path), m_limits(limits), m_full(form == TextForm::Full), m_chunk(chunk), m_settings(settings),
          m_relatedPart(relatedPart), m_styles(definedStyles(settings)), m_xml(xml)
    {
    }

    // The body's text, from its Start event.
    std::string walk(XmlStream &body)
    {
        m_body = body;
        const pugi::xml_node section = finalSection(body);
        configureNotes(section);
        blocks(body, 1, true, true);
        if (m_breakEndsBody)
            emitParagraph({});
        sectionEnds(section);
        std::vector<std::pair<std::size_t, std::string>> insertions;
        for (const auto &[offset, count] : m_styles.insertions()) {
            std::string paragraphs;
            for (int i = 0; i < count; ++i)
                paragraphs += m_full ? "\r\n" : "\r";
            insertions.emplace_back(offset, std::move(paragraphs));
        }
        m_references.apply(m_out, insertions);
        return std::move(m_out);
    }

private:
    void checkDepth(int depth) const
    {
        if (depth > m_limits.maximumDepth)
            FailReading(m_path, u"is nested too deeply: over " + QString::number(m_limits.maximumDepth) + u" levels.");
    }

    // The body's own section properties, its last element: found from the end of the part, so
    // that the body is read once; read through when names are read by namespace.
    pugi::xml_node finalSection(const XmlStream &body)
    {
        if (body.usesNames()) {
            XmlStream stream = body;
            while (stream.nextChild()) {
                if (stream.name() == "w:sectPr")
                    return AppendElement(stream, m_bodySection);
                stream.skipElement();
            }
            return {};
        }
        constexpr std::string_view tag = "<w:sectPr";
        const std::size_t bodyStart = body.offset();
        std::size_t end = m_xml.size();
        // Section properties may hold others (a tracked change of them): the outermost is the
        // body's when the body's end follows it.
        for (int tries = 0; tries < 4; ++tries) {
            const std::size_t at = m_xml.rfind(tag, end);
            if (at == std::string_view::npos || at < bodyStart)
                return {};
            end = at == 0 ? 0 : at - 1;
            const std::size_t after = at + tag.size();
            if (after >= m_xml.size() || (m_xml[after] != '>' && m_xml[after] != '/' && !IsXmlSpace(m_xml[after])))
                continue;
            try {
                XmlStream stream(m_xml.substr(at));
                stream.next();
                m_bodySection.reset();
                const pugi::xml_node section = AppendElement(stream, m_bodySection);
                std::string_view rest = m_xml.substr(at + stream.offset());
                while (!rest.empty() && IsXmlSpace(rest.front()))
                    rest.remove_prefix(1);
                if (rest.starts_with("</w:body") && rest.size() > 8 && (rest[8] == '>' || IsXmlSpace(rest[8])))
                    return section;
            } catch (const XmlError &) {
                // not the body's: the body's own end will tell whether the part is well-formed
            }
            m_bodySection.reset();
            if (at == 0)
                break;
        }
        return {};
    }

    void configureNotes(pugi::xml_node section)
    {
        m_footnotes.format =
            numberFormat(section.child("w:footnotePr").child("w:numFmt").attribute("w:val").value(), "1");
        m_endnotes.format =
            numberFormat(section.child("w:endnotePr").child("w:numFmt").attribute("w:val").value(), "i");
        m_footnotes.next =
            std::clamp(section.child("w:footnotePr").child("w:numStart").attribute("w:val").as_int(1), 0, 1 << 20);
        m_endnotes.next =
            std::clamp(section.child("w:endnotePr").child("w:numStart").attribute("w:val").as_int(1), 0, 1 << 20);
    }

    // Block level: the body, a cell, a block content control or custom XML, tracked changes.
    // `body`: the document's body; `bodyElement`: a w:body, the document's or a chunk's.
    void blocks(XmlStream &stream, int depth, bool body = false, bool bodyElement = false)
    {
        checkDepth(depth);
        bool first = true;                        // the next block is the container's first (properties aside)
        bool afterTable = false;                  // the element before was a table that was read
        std::size_t sinceTable = stream.offset(); // where the elements after the last table begin
        while (stream.nextChild()) {
            const std::string_view name = stream.name();
            // A cell's properties come before its content and are none of it, and neither are
            // the bookmarks that mark a place before the first paragraph.
            const bool properties = isOneOf(name, {"w:sectPr", "w:tcPr", "w:bookmarkStart", "w:bookmarkEnd"});
            const bool opens = first && !properties;
            if (!properties) {
                first = false;
                if (body)
                    m_breakEndsBody = false;
            }
            bool tableRead = false;
            if (name == "w:p") {
                paragraph(stream, depth + 1, body && opens, opens, body, bodyElement);
            } else if (name == "w:tbl") {
                // The suite keeps a table that opens the body, after an empty paragraph, when the
                // body holds a note reference anywhere (and drops it otherwise, where we keep it).
                if (body && opens && holdsNoteReference(m_body, m_body.depth()))
                    emitParagraph({});
                tableRead = table(stream, depth + 1, opens, afterTable, sinceTable);
                sinceTable = stream.offset();
            } else if (name == "w:sdt") {
                blockControl(stream, depth + 1, bodyElement);
            } else if (isOneOf(name, {"w:customXml", "w:ins", "w:del", "w:moveTo", "w:moveFrom", "w:smartTag"})) {
                blocks(stream, depth + 1);
            } else if (name == "mc:AlternateContent") {
                readChosen(stream, [&](XmlStream &chosen) { blocks(chosen, depth + 1); });
            } else if (name == "w:altChunk" && m_chunk) {
                embedded(std::string(stream.attribute("r:id")), depth + 1);
                stream.skipElement();
            } else {
                stream.skipElement();
            }
            afterTable = tableRead;
        }
    }

    // A block content control: a gallery (w:docPartObj) changes how an index in it splits. In a
    // body element, its section breaks are the body's.
    void blockControl(XmlStream &control, int depth, bool bodyElement)
    {
        bool gallery = false;
        bool read = false;
        while (control.nextChild()) {
            const std::string_view name = control.name();
            if (name == "w:sdtPr" && !read) {
                while (control.nextChild()) {
                    gallery = gallery || control.name() == "w:docPartObj";
                    control.skipElement();
                }
            } else if (name == "w:sdtContent" && !read) {
                read = true;
                m_galleries += gallery;
                blocks(control, depth, false, bodyElement);
                m_galleries -= gallery;
            } else {
                control.skipElement();
            }
        }
    }

    // A Word document embedded as a chunk: its body's blocks in place.
    void embedded(const std::string &relationshipId, int depth)
    {
        std::optional<DocumentXml> xml = m_chunk(relationshipId);
        if (!xml)
            return;
        MakeXmlUtf8(*xml);
        try {
            XmlStream stream = WordPartStream(std::string_view(xml->bytes.get(), xml->size));
            bool read = false;
            while (stream.nextChild()) {
                if (!read && stream.name() == "w:body") {
                    read = true;
                    blocks(stream, depth, false, true);
                } else {
                    stream.skipElement();
                }
            }
            while (stream.next() != XmlStream::Event::Finish) {
            }
        } catch (const XmlError &) {
            FailReading(m_path, QStringLiteral("is damaged: a document inside it is not well-formed XML."));
        }
    }

    // Returns whether the table was read: a floating table may be left out.
    bool table(XmlStream &stream, int depth, bool opensContainer, bool continuesTable, std::size_t sinceTable)
    {
        if (m_cellDepth == 0) {
            m_sectionOpensWithTable = m_sectionOpensWithTable || m_firstInSection;
            m_firstInSection = false;
            m_afterFrame = false;
        }
        // A floating table that the suite lays out in a frame of its own is left out, as the
        // suite leaves it; one that opens a table cell stays.
        if (!(m_cellDepth > 0 && opensContainer) && TableIsFloating(stream)) {
            if (m_sections.empty()) // read when first needed: most bodies hold no floating table
                m_sections = BodySections(m_body);
            const PageSection &section = m_sections[std::min(m_sectionIndex, m_sections.size() - 1)];
            if (!section.floatingTablesStay && !noteReferenceNear(stream, sinceTable) &&
                floatingTableLeavesText(stream, section)) {
                stream.skipElement();
                return false;
            }
        }
        // A table right after another continues it, as the suite joins them.
        m_tables.push_back(continuesTable ? m_lastTable : m_nextTable++);
        rows(stream, depth);
        m_lastTable = m_tables.back();
        m_tables.pop_back();
        return true;
    }

    // The suite keeps a floating table in the text when a note reference comes after the table
    // before it and no later than the second paragraph after it (found by comparing).
    static bool noteReferenceNear(const XmlStream &table, std::size_t sinceTable)
    {
        if (holdsNoteReference(table.siblings(sinceTable, table.startOffset()), 0))
            return true;
        XmlStream after = table;
        after.skipElement();
        int paragraphs = 0;
        while (paragraphs < 2 && after.nextChild()) {
            if (after.name() == "w:p") {
                ++paragraphs;
                if (holdsNoteReference(after, after.depth()))
                    return true;
            }
            after.skipElement();
        }
        return false;
    }

    // The table with the tables that follow it, as siblings in a tree of their own.
    static bool floatingTableLeavesText(const XmlStream &table, const PageSection &section)
    {
        pugi::xml_document tree;
        const pugi::xml_node tables = tree.append_child("tables");
        XmlStream stream = table;
        AppendElement(stream, tables);
        while (stream.nextChild()) {
            if (stream.name() != "w:tbl")
                break;
            AppendElement(stream, tables);
        }
        return FloatingTableLeavesText(tables.first_child(), section);
    }

    void rows(XmlStream &stream, int depth)
    {
        checkDepth(depth);
        while (stream.nextChild()) {
            const std::string_view name = stream.name();
            if (name == "w:tr")
                row(stream, depth + 1);
            else if (name == "w:sdt")
                readContent(stream, [&](XmlStream &content) { rows(content, depth + 1); });
            else if (isOneOf(name, {"w:customXml", "w:ins", "w:del"}))
                rows(stream, depth + 1);
            else
                stream.skipElement();
        }
    }

    // Empty cells a row's properties ask for before and after its own.
    void row(XmlStream &stream, int depth)
    {
        checkDepth(depth);
        int before = 0;
        int after = 0;
        bool cellsBegun = false;
        while (stream.nextChild()) {
            if (!cellsBegun && stream.name() == "w:trPr") {
                while (stream.nextChild()) {
                    if (stream.name() == "w:gridBefore")
                        before = std::clamp(XmlInt(stream.attribute("w:val"), 0), 0, 64);
                    else if (stream.name() == "w:gridAfter")
                        after = std::clamp(XmlInt(stream.attribute("w:val"), 0), 0, 64);
                    stream.skipElement();
                }
                continue;
            }
            // The row's exceptions to the table's properties come before its own: no cell.
            if (!cellsBegun && stream.name() == "w:tblPrEx") {
                stream.skipElement();
                continue;
            }
            if (!cellsBegun) {
                cellsBegun = true;
                for (int cell = before; cell > 0; --cell)
                    emitParagraph({});
            }
            cell(stream, depth);
        }
        if (!cellsBegun) {
            for (int cell = before; cell > 0; --cell)
                emitParagraph({});
        }
        for (int cell = after; cell > 0; --cell)
            emitParagraph({});
    }

    // An element of a row: a cell, or a content control or custom XML around cells.
    void cell(XmlStream &stream, int depth)
    {
        const std::string_view name = stream.name();
        if (name == "w:tc") {
            ++m_cellDepth;
            blocks(stream, depth + 1);
            --m_cellDepth;
        } else if (name == "w:sdt") {
            readContent(stream, [&](XmlStream &content) { cells(content, depth + 1); });
        } else if (name == "w:customXml") {
            cells(stream, depth + 1);
        } else {
            stream.skipElement();
        }
    }

    void cells(XmlStream &stream, int depth)
    {
        checkDepth(depth);
        while (stream.nextChild())
            cell(stream, depth);
    }

    static void readProperties(XmlStream &stream, ParagraphProperties &read)
    {
        bool frame = false;
        bool style = false;
        while (stream.nextChild()) {
            const std::string_view name = stream.name();
            if (name == "w:framePr" && !frame) {
                frame = read.frame = true;
                const std::string_view dropCap = stream.attribute("w:dropCap");
                read.dropCap = dropCap == "drop" || dropCap == "margin";
            } else if (name == "w:sectPr" && !read.section) {
                read.sectionTree = std::make_unique<pugi::xml_document>();
                read.section = AppendElement(stream, *read.sectionTree);
                continue;
            } else if (name == "w:pStyle" && !style) {
                style = true;
                read.style = stream.attribute("w:val");
            }
            stream.skipElement();
        }
    }

    void paragraph(XmlStream &stream, int depth, bool firstInBody, bool opensContainer, bool body, bool bodyElement)
    {
        // Its properties come first.
        const std::size_t paragraphDepth = stream.depth();
        ParagraphProperties properties;
        bool propertiesRead = false;
        bool atContent = false; // at the Start of the first element after them; else at the End
        while (stream.nextChild()) {
            if (!propertiesRead && stream.name() == "w:pPr") {
                propertiesRead = true;
                readProperties(stream, properties);
                continue;
            }
            atContent = true;
            break;
        }
        // A framed paragraph is left out, as the suite leaves it; a drop cap is not.
        if (properties.frame && !properties.dropCap) {
            if (m_cellDepth == 0)
                m_afterFrame = true;
            if (atContent)
                stream.finishElement(paragraphDepth);
            return;
        }
        const bool breaksSection = bool(properties.section);
        // Where the content starts, for a look at it after it is read.
        std::optional<XmlStream> content;
        if (breaksSection && atContent)
            content = stream;
        m_paragraph.clear();
        ++m_paragraphsStarted;
        m_paragraphOffset.reset();
        m_splitPending = false;
        m_lastWasLineBreak = false;
        m_pageBreakSeen = false;
        m_columnSplitPending = false;
        m_trimStop = 0;
        // A break opening the first paragraph of a section splits it although nothing comes
        // before it, unless a table opened the section.
        m_opensSection = m_firstInSection && m_cellDepth == 0;
        // A field may go on into the next paragraphs.
        checkDepth(depth + 1);
        if (atContent) {
            inlineElement(stream, depth + 1);
            inlines(stream, depth + 1, false);
        }
        if (m_columnSplitPending) {
            m_columnSplitPending = false;
            emitParagraph(m_paragraph);
            m_paragraph.clear();
        }
        // A cell paragraph whose style the document does not define keeps its end.
        if (m_cellDepth > 0 && m_settings.trimCellParagraphEnds() && !m_styles.isUndefined(properties.style))
            trimEnd();
        // An empty paragraph that carries a section break of its own is dropped, unless it is
        // the only paragraph of its section, its section opens with a table, a framed paragraph
        // comes just before it, or it holds what the suite's import takes for content; a
        // section break that ends the body is followed by an empty paragraph (found by comparing
        // with the suite; together they give the one empty paragraph of an empty break that ends
        // it).
        const bool kept = firstInBody || m_opensSection || m_sectionOpensWithTable || m_afterFrame ||
                          (breaksSection && m_paragraph.empty() && content && holdsContent(*content, paragraphDepth));
        if (!(breaksSection && m_paragraph.empty() && !kept)) {
            emitParagraph(m_paragraph);
            m_joinNext = properties.dropCap;
        }
        if (m_paragraphOffset) {
            const bool opensCell = m_cellDepth > 0 && opensContainer;
            m_styles.paragraph(*m_paragraphOffset, m_styles.isUndefined(properties.style), m_tables, opensCell);
        }
        // Whether the break ends the body is known once the body's next element comes, or none.
        if (breaksSection && body)
            m_breakEndsBody = true;
        if (breaksSection && m_cellDepth == 0)
            sectionEnds(properties.section);
        if (m_cellDepth == 0) {
            m_sectionIndex += breaksSection && bodyElement;
            m_firstInSection = breaksSection;
            m_afterFrame = properties.dropCap;
            if (breaksSection)
                m_sectionOpensWithTable = false;
        }
    }

    // Whether a paragraph without text holds what the suite's import takes for content: a
    // drawing or VML shape, a field, an inline content control, or a w:t of white space that
    // does not preserve it. `content` is at the Start of the element after its properties.
    static bool holdsContent(XmlStream content, std::size_t paragraphDepth)
    {
        bool atStart = true;
        for (;;) {
            if (!atStart) {
                const XmlStream::Event event = content.next();
                if (event == XmlStream::Event::End && content.depth() == paragraphDepth)
                    return false;
                if (event != XmlStream::Event::Start)
                    continue;
            }
            atStart = false;
            const std::string_view name = content.name();
            if (isOneOf(name, {"w:drawing", "w:pict", "w:fldChar", "w:fldSimple", "w:sdt"}))
                return true;
            if (name != "w:t" || content.attribute("xml:space") == "preserve")
                continue;
            std::string text;
            while (content.next() == XmlStream::Event::Text)
                text += content.text();
            if (!text.empty() && text.find_first_not_of(" \t\r\n") == std::string::npos)
                return true;
            atStart = content.event() == XmlStream::Event::Start;
        }
    }

    // The spaces, no-break spaces and tabs that end the paragraph, back to the last line break,
    // field, inline content control or note reference, are dropped.
    void trimEnd()
    {
        std::size_t end = m_paragraph.size();
        while (end > m_trimStop) {
            if (m_paragraph[end - 1] == ' ' || m_paragraph[end - 1] == '\t')
                --end;
            else if (end - m_trimStop >= 2 && m_paragraph.compare(end - 2, 2, "\u00A0") == 0)
                end -= 2;
            else
                break;
        }
        m_paragraph.resize(end);
    }

    // A table of contents, index or bibliography that begins after text in its paragraph ends
    // the paragraph there once its result goes on in it. In a gallery content control the
    // suite moves the line break before it into a paragraph of its own; a last character that
    // is part of a word stays where it is (the suite would cut the word).
    void indexStarts()
    {
        if (m_paragraph.empty() && !m_lastWasLineBreak)
            return;
        if (m_galleries > 0 && m_lastWasLineBreak) {
            if (m_full)
                m_paragraph.pop_back();
            emitParagraph(m_paragraph);
            m_paragraph.clear();
            if (m_full)
                m_paragraph += '\n';
            m_splitPending = false;
            return;
        }
        m_splitPending = shows();
    }

    // Where trimming the paragraph's end stops: what comes before stays.
    void stopTrim() { m_trimStop = m_paragraph.size(); }

    void emitParagraph(std::string_view text)
    {
        if (m_joinNext) {
            m_joinNext = false;
        } else if (m_paragraphs++ > 0) {
            m_out += m_full ? "\r\n" : "\r";
        }
        if (text.data() == m_paragraph.data()) {
            m_references.paragraphWritten(m_out.size(), text.size());
            ++m_paragraphsStarted;
            if (!m_paragraphOffset)
                m_paragraphOffset = m_out.size();
        }
        m_out += text;
    }

    // Whether text at this point shows: outside fields, or in the result of the innermost open
    // one, when no condition's instruction holds it.
    bool shows() const
    {
        // A field in another's instruction shows its result there, but in a condition's.
        if (m_fields.empty())
            return true;
        if (!m_fields.back().inResult)
            return false;
        return std::none_of(m_fields.begin(), m_fields.end() - 1,
                            [](const Field &field) { return !field.inResult && field.isCondition(); });
    }

    void put(std::string_view text)
    {
        if (text.empty() || !shows())
            return;
        // A page or column break, or an index, splits the paragraph once text follows it.
        m_lastWasLineBreak = text == "\n";
        if (m_columnSplitPending) {
            m_columnSplitPending = false;
            emitParagraph(m_paragraph);
            m_paragraph.clear();
            m_splitPending = false;
        }
        if (m_splitPending) {
            m_splitPending = false;
            emitParagraph(m_paragraph);
            m_paragraph.clear();
        }
        const std::size_t before = m_paragraph.size();
        // Most text holds neither: memchr tells it fast.
        if (m_full || (!std::memchr(text.data(), '\n', text.size()) && !std::memchr(text.data(), '\t', text.size()))) {
            m_paragraph += text;
        } else {
            std::copy_if(text.begin(), text.end(), std::back_inserter(m_paragraph),
                         [](char c) { return c != '\n' && c != '\t'; });
        }
        m_references.written(std::string_view(m_paragraph).substr(before));
    }

    void inlines(XmlStream &stream, int depth, bool check = true)
    {
        if (check)
            checkDepth(depth);
        while (stream.nextChild())
            inlineElement(stream, depth);
    }

    // An element in a paragraph, at its Start.
    void inlineElement(XmlStream &stream, int depth)
    {
        const std::string_view name = stream.name();
        if (name == "w:r") {
            run(stream, depth + 1);
        } else if (isOneOf(name, {"w:hyperlink", "w:smartTag", "w:customXml", "w:ins", "w:del", "w:moveFrom",
                                  "w:moveTo", "w:dir", "w:bdo"})) {
            inlines(stream, depth + 1);
        } else if (name == "w:fldSimple") {
            // Its runs are its stored result.
            m_fields.push_back(
                {true, true, std::string(stream.attribute("w:instr")), m_paragraph.size(), m_paragraphsStarted});
            inlines(stream, depth + 1);
            fieldEnds(m_fields.back());
            m_fields.pop_back();
            stopTrim();
        } else if (name == "w:sdt") {
            readContent(stream, [&](XmlStream &content) { inlines(content, depth + 1); });
            stopTrim();
        } else if (name == "mc:AlternateContent") {
            readChosen(stream, [&](XmlStream &chosen) { inlines(chosen, depth + 1); });
        } else if (name == "w:bookmarkStart") {
            const std::string id(stream.attribute("w:id"));
            m_references.bookmarkStarts(id, stream.attribute("w:name"));
            stream.skipElement();
        } else if (name == "w:bookmarkEnd") {
            m_references.bookmarkEnds(stream.attribute("w:id"));
            stream.skipElement();
        } else {
            // A w:ruby directly in a paragraph is misplaced and dropped whole; formulas,
            // comment and range marks add nothing.
            stream.skipElement();
        }
    }

    void run(XmlStream &stream, int depth)
    {
        checkDepth(depth);
        while (stream.nextChild()) {
            const std::string_view name = stream.name();
            if (name == "w:t" || name == "w:delText") {
                text(stream);
                continue;
            }
            if (name == "w:instrText") {
                instruction(stream);
                continue;
            }
            if (name == "w:ruby") {
                readRubyBase(stream, depth);
                continue;
            }
            if (name == "mc:AlternateContent") {
                readChosen(stream, [&](XmlStream &chosen) { run(chosen, depth + 1); });
                continue;
            }
            if (name == "w:tab" || name == "w:ptab") {
                put("\t");
            } else if (name == "w:br") {
                const std::string_view type = stream.attribute("w:type");
                if (type == "page") {
                    m_splitPending = (!m_paragraph.empty() || m_opensSection) && shows();
                    m_pageBreakSeen = shows();
                    if (m_cellDepth == 0)
                        m_sectionOpensWithTable = false;
                } else if (type == "column") {
                    // A column break splits the paragraph even at its end, where a page break
                    // adds nothing; at a paragraph's start it adds nothing but in the first
                    // paragraph of a section; a floating shape after it takes the split back
                    // (found by comparing with the suite).
                    if (shows() && (!m_paragraph.empty() || m_opensSection))
                        m_columnSplitPending = true;
                } else {
                    put("\n");
                    stopTrim();
                }
            } else if (name == "w:cr") {
                put("\n");
                stopTrim();
            } else if (name == "w:noBreakHyphen") {
                put("\u2011");
            } else if (name == "w:softHyphen") {
                put("\u00AD");
            } else if (name == "w:sym") {
                const std::string_view code = stream.attribute("w:char");
                unsigned value = 0;
                const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), value, 16);
                if (error == std::errc() && end == code.data() + code.size() && value > 0 && value < 0x110000 &&
                    (value < 0xD800 || value > 0xDFFF))
                    put(Utf8Of(char32_t(value)));
            } else if (name == "w:fldChar") {
                fieldCharacter(stream.attribute("w:fldCharType"));
            } else if (name == "w:footnoteReference" || name == "w:endnoteReference") {
                // A custom mark is the run's own text, which follows; it takes no number.
                if (!XmlBool(stream.attribute("w:customMarkFollows"))) {
                    NoteCounter &counter = name == "w:footnoteReference" ? m_footnotes : m_endnotes;
                    put(FormatNumber(counter.next++, counter.format));
                    stopTrim();
                }
            } else if ((name == "w:drawing" && holdsChild(stream, "wp:anchor")) ||
                       (name == "w:pict" && isFloatingVml(stream))) {
                floatingShape();
            }
            // Pictures, text boxes, objects and formulas add nothing where they stand.
            stream.skipElement();
        }
    }

    void readRubyBase(XmlStream &ruby, int depth)
    {
        bool read = false;
        while (ruby.nextChild()) {
            if (!read && ruby.name() == "w:rubyBase") {
                read = true;
                inlines(ruby, depth + 1);
            } else {
                ruby.skipElement();
            }
        }
    }

    void fieldCharacter(std::string_view type)
    {
        if (type == "begin") {
            if (m_fields.size() >= std::size_t(m_limits.maximumDepth))
                FailReading(m_path, QStringLiteral("is damaged: its fields nest too deeply."));
            m_fields.push_back({});
        } else if (type == "separate") {
            if (!m_fields.empty()) {
                m_fields.back().inResult = true;
                m_fields.back().resultStart = m_paragraph.size();
                m_fields.back().resultParagraph = m_paragraphsStarted;
                if (m_fields.back().isIndex())
                    indexStarts();
            }
        } else if (type == "end") {
            if (!m_fields.empty()) {
                fieldEnds(m_fields.back());
                m_fields.pop_back();
            }
            stopTrim();
        }
    }

    // Whether an element, at its Start, has a child of that name; the stream stays where it is.
    static bool holdsChild(const XmlStream &element, std::string_view name)
    {
        XmlStream stream = element;
        while (stream.nextChild()) {
            if (stream.name() == name)
                return true;
            stream.skipElement();
        }
        return false;
    }

    // A VML shape positioned on the page rather than in the line.
    static bool isFloatingVml(const XmlStream &picture)
    {
        XmlStream stream = picture;
        while (stream.nextChild()) {
            if (stream.attribute("style").find("position:absolute") != std::string_view::npos)
                return true;
            stream.skipElement();
        }
        return false;
    }

    // A reference's result, read whole in one paragraph, may be recomputed from its bookmark;
    // the end of a field mark recomputes every reference read so far.
    void fieldEnds(const Field &field)
    {
        const std::string_view kind = field.kind();
        const bool reference =
            kind.size() == 3 && (kind[0] | 0x20) == 'r' && (kind[1] | 0x20) == 'e' && (kind[2] | 0x20) == 'f';
        if (reference && field.inResult && field.resultParagraph == m_paragraphsStarted)
            m_references.reference(field.word(1), field.resultStart, m_paragraph.size());
        else if (IsFieldMarkKind(kind))
            m_references.fieldMarkEnds();
    }

    // The suite reads a section's headers and footers after its body: a field mark in one of
    // them recomputes the references read so far.
    void sectionEnds(pugi::xml_node properties)
    {
        if (!m_relatedPart)
            return;
        for (pugi::xml_node reference : properties.children()) {
            const std::string_view name = reference.name();
            if (name != "w:headerReference" && name != "w:footerReference")
                continue;
            const std::string id = reference.attribute("r:id").value();
            auto [known, added] = m_partsHoldFieldMarks.try_emplace(id, false);
            if (added)
                known->second = holdsFieldMark(m_relatedPart(id));
            if (known->second)
                m_references.fieldMarkEnds();
        }
    }

    // Whether a header or footer holds a field the suite keeps as a field mark. A part that is
    // not well-formed holds none.
    static bool holdsFieldMark(std::optional<DocumentXml> part)
    {
        if (!part)
            return false;
        MakeXmlUtf8(*part);
        bool found = false;
        try {
            XmlStream stream = WordPartStream(std::string_view(part->bytes.get(), part->size));
            std::string buffer;
            for (XmlStream::Event event = XmlStream::Event::Start; event != XmlStream::Event::Finish;
                 event = stream.next()) {
                if (event != XmlStream::Event::Start || found)
                    continue;
                const std::string_view name = stream.name();
                if (name == "w:instrText")
                    found = IsFieldMarkKind(Field{false, false, std::string(ownText(stream, buffer))}.kind());
                else if (name == "w:fldSimple")
                    found = IsFieldMarkKind(Field{false, false, std::string(stream.attribute("w:instr"))}.kind());
            }
        } catch (const XmlError &) {
            return false;
        }
        return found;
    }

    // A floating shape splits its paragraph at a page break before it, even with nothing on
    // either side, and takes back the split of a column break before it.
    void floatingShape()
    {
        m_columnSplitPending = false;
        if (!m_pageBreakSeen || !shows())
            return;
        m_pageBreakSeen = false;
        m_splitPending = false;
        emitParagraph(m_paragraph);
        m_paragraph.clear();
    }

    // w:instrText: a field's instruction, of which the start is kept; in a w:fldSimple, where
    // Word never writes it, the suite reads it as the field's result.
    void instruction(XmlStream &stream)
    {
        if (m_fields.empty()) {
            stream.skipElement();
            return;
        }
        Field &field = m_fields.back();
        if (field.simple) {
            text(stream);
        } else if (!field.inResult && field.instruction.size() < 256) {
            field.instruction += ownText(stream, m_buffer);
        } else {
            stream.skipElement();
        }
    }

    // w:t: without xml:space="preserve", the white space at either end is dropped; a line
    // feed inside becomes a space.
    void text(XmlStream &stream)
    {
        const bool preserve = stream.attribute("xml:space") == "preserve";
        std::string_view value = ownText(stream, m_buffer);
        if (!preserve) {
            while (!value.empty() && IsXmlSpace(value.front()))
                value.remove_prefix(1);
            while (!value.empty() && IsXmlSpace(value.back()))
                value.remove_suffix(1);
        }
        if (value.find('\n') == std::string_view::npos) {
            put(value);
            return;
        }
        std::string spaced(value);
        std::replace(spaced.begin(), spaced.end(), '\n', ' ');
        put(spaced);
    }

    const QString &m_path;
    const ReaderLimits &m_limits;
    const bool m_full;
    const ChunkReader &m_chunk;
    const DocxSettings &m_settings;
    const PartReader &m_relatedPart;
    std::unordered_map<std::string, bool> m_partsHoldFieldMarks; // by relationship id
    std::string m_out;
    std::size_t m_paragraphs = 0;
    std::string m_paragraph;
    std::string m_buffer; // text that came in pieces
    bool m_splitPending = false;
    bool m_lastWasLineBreak = false; // the paragraph's text ends with a line break
    bool m_pageBreakSeen = false;    // a page break since the paragraph's last split
    bool m_columnSplitPending = false;
    bool m_firstInSection = true; // the next body paragraph opens its section
    // The section opened with a table, and no page break has come since in its body paragraphs
    // (the suite starts a section of its own at one).
    bool m_sectionOpensWithTable = false;
    bool m_afterFrame = false;    // the last body element was a framed paragraph
    bool m_opensSection = false;  // the current paragraph does
    bool m_breakEndsBody = false; // the body's last element so far is a paragraph with a section break
    int m_galleries = 0;          // gallery content controls (w:docPartObj) the walk is in
    bool m_joinNext = false;
    std::vector<Field> m_fields; // open fields, innermost last
    RecomputedReferences m_references;
    std::size_t m_paragraphsStarted = 0;          // paragraphs begun, splits included
    std::optional<std::size_t> m_paragraphOffset; // where the paragraph's text went, once written
    UndefinedStyles m_styles;
    std::vector<int> m_tables; // the tables around the walk, outermost first
    int m_nextTable = 0;
    int m_lastTable = 0; // the id of the table last read
    NoteCounter m_footnotes;
    NoteCounter m_endnotes;
    std::vector<PageSection> m_sections;  // the body's, once a floating table needs them; never empty then
    std::size_t m_sectionIndex = 0;       // the body's section the walk is in
    std::string_view m_xml;               // the main part
    XmlStream m_body{std::string_view()}; // at the body's Start
    pugi::xml_document m_bodySection;     // the body's own section properties
    int m_cellDepth = 0;                  // table cells the walk is in
    std::size_t m_trimStop = 0;           // see stopTrim()
};
} // namespace

std::string DocxBodyUtf8(const QString &path, DocumentXml xml, const ReaderLimits &limits, TextForm form,
                         const ChunkReader &chunk, const DocxSettings &settings, const PartReader &relatedPart)
{
    MakeXmlUtf8(xml);
    const std::string_view bytes(xml.bytes.get(), xml.size);
    try {
        XmlStream stream = WordPartStream(bytes);
        DocxWalker walker(path, limits, form, chunk, settings, relatedPart, bytes);
        std::string text;
        bool read = false;
        while (stream.nextChild()) {
            if (!read && stream.name() == "w:body") {
                read = true;
                text = walker.walk(stream);
            } else {
                stream.skipElement();
            }
        }
        // What follows must still be well-formed.
        while (stream.next() != XmlStream::Event::Finish) {
        }
        return text;
    } catch (const XmlError &) {
        FailReading(path, QStringLiteral("is damaged: its document part is not well-formed XML."));
    }
}
