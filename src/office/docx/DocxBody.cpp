#include "office/docx/DocxBody.h"

#include "office/docx/DroppedElements.h"
#include "office/docx/FloatingTables.h"
#include "office/docx/RecomputedReferences.h"
#include "office/docx/UndefinedStyles.h"
#include "office/docx/WordNamespaces.h"
#include "office/odf/NoteNumbers.h"
#include "office/package/DocumentUtf8.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {
// What a Choice of alternate content may require for the suite to take it: exactly one of these
// prefixes. Any other value, a list of prefixes included, takes the Fallback.
constexpr std::string_view understoodRequirements[] = {"wps", "wpg", "w14"};

// Properties that change nothing in the text: of runs and cells, and of paragraphs and tables
// all but the frame, section, float and width that the walk reads; paragraph styles and content
// control properties but those that change the text (see keepRead).
constexpr std::string_view propertiesNotRead[] = { // sorted
    "w:bidi",      "w:contextualSpacing", "w:ind",      "w:jc",         "w:keepLines",   "w:keepNext",
    "w:numPr",     "w:outlineLvl",        "w:pBdr",     "w:pStyle",     "w:rPr",         "w:sdtPr",
    "w:shd",       "w:spacing",           "w:tabs",     "w:tblBorders", "w:tblCellMar",  "w:tblInd",
    "w:tblLayout", "w:tblLook",           "w:tblStyle", "w:tcPr",       "w:widowControl"};

// The styles part of the package, read when first asked for.
DefinedStyles definedStyles(const DocxSettings &settings)
{
    return [&settings]() -> const std::optional<StyleIds> & { return settings.styleIds(); };
}

// Of the properties dropped before parsing, those the walk reads: a paragraph style the
// document does not define (or one whose name cannot be read here), and content control
// properties that make a gallery. Most documents name a style in every paragraph, all defined.
KeepElement keepRead(const DocxSettings &settings)
{
    return [defined = definedStyles(settings)](std::string_view name, std::string_view element) {
        if (name == "w:sdtPr")
            return element.find("w:docPartObj") != std::string_view::npos;
        if (name != "w:pStyle")
            return false;
        constexpr std::string_view attribute = " w:val=\"";
        const std::size_t start = element.find(attribute);
        if (start == std::string_view::npos)
            return true;
        const std::size_t end = element.find('"', start + attribute.size());
        if (end == std::string_view::npos)
            return true;
        const std::string_view id = element.substr(start + attribute.size(), end - start - attribute.size());
        return id.find('&') != std::string_view::npos || IsUndefinedStyle(id, defined);
    };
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

class DocxWalker
{
public:
    DocxWalker(const QString &path, const ReaderLimits &limits, TextForm form, const ChunkReader &chunk,
               const DocxSettings &settings, const PartReader &relatedPart)
        : m_path(path), m_limits(limits), m_full(form == TextForm::Full), m_chunk(chunk), m_settings(settings),
          m_relatedPart(relatedPart), m_styles(definedStyles(settings))
    {
    }

    std::string walk(pugi::xml_node body)
    {
        const pugi::xml_node section = body.child("w:sectPr");
        configureNotes(section);
        // The suite keeps a table that opens the body, after an empty paragraph, when the body
        // holds a note reference anywhere (and drops it otherwise, where we keep it).
        const pugi::xml_node first = firstBlock(body);
        m_opensWithTable = first && std::string_view(first.name()) == "w:tbl";
        m_body = body;
        if (m_opensWithTable && holdsNoteReference(body))
            emitParagraph({});
        blocks(body, 1, true);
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

    static pugi::xml_node firstBlock(pugi::xml_node parent)
    {
        for (pugi::xml_node child : parent.children()) {
            if (child.type() == pugi::node_element && std::string_view(child.name()) != "w:sectPr")
                return child;
        }
        return {};
    }

    // The suite keeps a floating table in the text when a note reference comes after the table
    // before it and no later than the second paragraph after it (found by comparing).
    static bool noteReferenceNear(pugi::xml_node table)
    {
        for (pugi::xml_node before = table.previous_sibling(); before; before = before.previous_sibling()) {
            if (std::string_view(before.name()) == "w:tbl")
                break;
            if (holdsNoteReference(before))
                return true;
        }
        int paragraphs = 0;
        for (pugi::xml_node after = table.next_sibling(); after && paragraphs < 2; after = after.next_sibling()) {
            if (std::string_view(after.name()) != "w:p")
                continue;
            ++paragraphs;
            if (holdsNoteReference(after))
                return true;
        }
        return false;
    }

    static bool holdsNoteReference(pugi::xml_node node)
    {
        return node.find_node([](pugi::xml_node n) {
            return isOneOf(n.name(), {"w:footnoteReference", "w:endnoteReference"});
        });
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

    // The content of alternate content that applies: the first Choice whose requirement the
    // suite understands, else the Fallback.
    static pugi::xml_node chosen(pugi::xml_node alternate)
    {
        for (pugi::xml_node choice : alternate.children("mc:Choice")) {
            const std::string_view requirement = choice.attribute("Requires").value();
            if (std::find(std::begin(understoodRequirements), std::end(understoodRequirements), requirement) !=
                std::end(understoodRequirements))
                return choice;
        }
        return alternate.child("mc:Fallback");
    }

    // Block level: the body, a cell, a block content control or custom XML, tracked changes.
    void blocks(pugi::xml_node parent, int depth, bool body = false)
    {
        checkDepth(depth);
        const pugi::xml_node first = body ? firstBlock(parent) : pugi::xml_node();
        for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            const std::string_view name = child.name();
            if (name == "w:p") {
                paragraph(child, depth + 1, body && isLastBlock(child), body && child == first);
            } else if (name == "w:tbl") {
                table(child, depth + 1);
            } else if (name == "w:sdt") {
                const bool gallery = child.child("w:sdtPr").child("w:docPartObj");
                m_galleries += gallery;
                blocks(child.child("w:sdtContent"), depth + 1);
                m_galleries -= gallery;
            } else if (isOneOf(name, {"w:customXml", "w:ins", "w:del", "w:moveTo", "w:moveFrom", "w:smartTag"})) {
                blocks(child, depth + 1);
            } else if (name == "mc:AlternateContent") {
                blocks(chosen(child), depth + 1);
            } else if (name == "w:altChunk" && m_chunk) {
                embedded(child.attribute("r:id").value(), depth + 1);
            }
        }
    }

    // A Word document embedded as a chunk: its body's blocks in place.
    void embedded(std::string_view relationshipId, int depth)
    {
        std::optional<DocumentXml> xml = m_chunk(relationshipId);
        if (!xml)
            return;
        pugi::xml_document document;
        xml->size = DropElements(xml->bytes.get(), xml->size, propertiesNotRead, keepRead(m_settings));
        if (!document.load_buffer_inplace(xml->bytes.get(), xml->size,
                                          pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_embed_pcdata))
            FailReading(m_path, QStringLiteral("is damaged: a document inside it is not well-formed XML."));
        UseUsualPrefixes(document);
        blocks(document.document_element().child("w:body"), depth);
    }

    static bool isLastBlock(pugi::xml_node paragraph)
    {
        for (pugi::xml_node next = paragraph.next_sibling(); next; next = next.next_sibling()) {
            if (next.type() == pugi::node_element && std::string_view(next.name()) != "w:sectPr")
                return false;
        }
        return true;
    }

    void table(pugi::xml_node table, int depth)
    {
        if (m_cellDepth == 0) {
            m_sectionOpensWithTable = m_sectionOpensWithTable || m_firstInSection;
            m_firstInSection = false;
            m_afterFrame = false;
        }
        // A floating table that the suite lays out in a frame of its own is left out, as the
        // suite leaves it; one that opens a table cell stays.
        if (table.child("w:tblPr").child("w:tblpPr") && !(m_cellDepth > 0 && table == firstBlock(table.parent()))) {
            if (m_sections.empty()) // read when first needed: most bodies hold no floating table
                m_sections = BodySections(m_body);
            const PageSection &section = m_sections[std::min(m_sectionIndex, m_sections.size() - 1)];
            if (!section.floatingTablesStay && !noteReferenceNear(table) && FloatingTableLeavesText(table, section))
                return;
        }
        // A table right after another continues it, as the suite joins them.
        pugi::xml_node previous = table.previous_sibling();
        while (previous && previous.type() != pugi::node_element)
            previous = previous.previous_sibling();
        const bool continues = previous && previous == m_lastTable.first;
        m_tables.push_back(continues ? m_lastTable.second : m_nextTable++);
        rows(table, depth);
        m_lastTable = {table, m_tables.back()};
        m_tables.pop_back();
    }

    void rows(pugi::xml_node parent, int depth)
    {
        checkDepth(depth);
        for (pugi::xml_node child : parent.children()) {
            const std::string_view name = child.name();
            if (name == "w:tr")
                row(child, depth + 1);
            else if (name == "w:sdt")
                rows(child.child("w:sdtContent"), depth + 1);
            else if (isOneOf(name, {"w:customXml", "w:ins", "w:del"}))
                rows(child, depth + 1);
        }
    }

    void row(pugi::xml_node row, int depth)
    {
        const pugi::xml_node properties = row.child("w:trPr");
        for (int cell = std::clamp(properties.child("w:gridBefore").attribute("w:val").as_int(0), 0, 64); cell > 0;
             --cell)
            emitParagraph({});
        cells(row, depth);
        for (int cell = std::clamp(properties.child("w:gridAfter").attribute("w:val").as_int(0), 0, 64); cell > 0;
             --cell)
            emitParagraph({});
    }

    void cells(pugi::xml_node parent, int depth)
    {
        checkDepth(depth);
        for (pugi::xml_node child : parent.children()) {
            const std::string_view name = child.name();
            if (name == "w:tc") {
                ++m_cellDepth;
                blocks(child, depth + 1);
                --m_cellDepth;
            } else if (name == "w:sdt")
                cells(child.child("w:sdtContent"), depth + 1);
            else if (name == "w:customXml")
                cells(child, depth + 1);
        }
    }

    void paragraph(pugi::xml_node paragraph, int depth, bool lastInBody, bool firstInBody)
    {
        const ParagraphProperties properties = propertiesOf(paragraph);
        const pugi::xml_node frame = properties.frame;
        const std::string_view dropCap = frame.attribute("w:dropCap").value();
        const bool isDropCap = dropCap == "drop" || dropCap == "margin";
        // A framed paragraph is left out, as the suite leaves it; a drop cap is not.
        if (frame && !isDropCap) {
            if (m_cellDepth == 0)
                m_afterFrame = true;
            return;
        }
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
        inlines(paragraph, depth + 1); // a field may go on into the next paragraphs
        if (m_columnSplitPending) {
            m_columnSplitPending = false;
            emitParagraph(m_paragraph);
            m_paragraph.clear();
        }
        if (m_cellDepth > 0 && m_settings.trimCellParagraphEnds())
            trimEnd();
        // An empty paragraph that carries a section break of its own is dropped, unless it is
        // the only paragraph of its section, its section opens with a table, a framed paragraph
        // comes just before it, or it holds what the suite's import takes for content; a
        // section break that ends the body is followed by an empty paragraph (found by comparing
        // with the suite; together they give the one empty paragraph of an empty break that ends
        // it).
        const bool breaksSection = properties.section;
        const bool kept = firstInBody || m_opensSection || m_sectionOpensWithTable || m_afterFrame ||
                          (breaksSection && m_paragraph.empty() && holdsContent(paragraph));
        if (!(breaksSection && m_paragraph.empty() && !kept)) {
            emitParagraph(m_paragraph);
            m_joinNext = isDropCap;
        }
        if (m_paragraphOffset) {
            const bool opensCell = m_cellDepth > 0 && paragraph == firstBlock(paragraph.parent());
            const bool undefinedStyle = m_styles.isUndefined(properties.style.attribute("w:val").value());
            m_styles.paragraph(*m_paragraphOffset, undefinedStyle, m_tables, opensCell);
        }
        if (breaksSection && lastInBody)
            emitParagraph({});
        if (breaksSection && m_cellDepth == 0)
            sectionEnds(properties.section);
        if (m_cellDepth == 0) {
            m_sectionIndex += breaksSection && std::string_view(paragraph.parent().name()) == "w:body";
            m_firstInSection = breaksSection;
            m_afterFrame = isDropCap;
            if (breaksSection)
                m_sectionOpensWithTable = false;
        }
    }

    // What the walk reads of a paragraph's properties, found in one pass over them.
    struct ParagraphProperties
    {
        pugi::xml_node frame;
        pugi::xml_node section;
        pugi::xml_node style;
    };

    static ParagraphProperties propertiesOf(pugi::xml_node paragraph)
    {
        ParagraphProperties read;
        for (pugi::xml_node property : paragraph.child("w:pPr").children()) {
            const std::string_view name = property.name();
            if (name == "w:framePr" && !read.frame)
                read.frame = property;
            else if (name == "w:sectPr" && !read.section)
                read.section = property;
            else if (name == "w:pStyle" && !read.style)
                read.style = property;
        }
        return read;
    }

    // Whether a paragraph without text holds what the suite's import takes for content: a
    // drawing or VML shape, a field, an inline content control, or a w:t of white space that
    // does not preserve it.
    static bool holdsContent(pugi::xml_node paragraph)
    {
        return paragraph.find_node([](pugi::xml_node node) {
            const std::string_view name = node.name();
            if (isOneOf(name, {"w:drawing", "w:pict", "w:fldChar", "w:fldSimple", "w:sdt"}))
                return true;
            if (name != "w:t" || std::string_view(node.attribute("xml:space").value()) == "preserve")
                return false;
            const std::string_view text = node.child_value();
            return !text.empty() && text.find_first_not_of(" \t\r\n") == std::string_view::npos;
        });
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

    void inlines(pugi::xml_node parent, int depth)
    {
        checkDepth(depth);
        for (pugi::xml_node child : parent.children()) {
            if (child.type() != pugi::node_element)
                continue;
            const std::string_view name = child.name();
            if (name == "w:r") {
                run(child, depth + 1);
            } else if (isOneOf(name, {"w:hyperlink", "w:smartTag", "w:customXml", "w:ins", "w:del", "w:moveFrom",
                                      "w:moveTo", "w:dir", "w:bdo"})) {
                inlines(child, depth + 1);
            } else if (name == "w:fldSimple") {
                // Its runs are its stored result.
                m_fields.push_back(
                    {true, true, child.attribute("w:instr").value(), m_paragraph.size(), m_paragraphsStarted});
                inlines(child, depth + 1);
                fieldEnds(m_fields.back());
                m_fields.pop_back();
                stopTrim();
            } else if (name == "w:sdt") {
                inlines(child.child("w:sdtContent"), depth + 1);
                stopTrim();
            } else if (name == "mc:AlternateContent") {
                inlines(chosen(child), depth + 1);
            } else if (name == "w:bookmarkStart") {
                m_references.bookmarkStarts(child.attribute("w:id").value(), child.attribute("w:name").value());
            } else if (name == "w:bookmarkEnd") {
                m_references.bookmarkEnds(child.attribute("w:id").value());
            }
            // A w:ruby directly in a paragraph is misplaced and dropped whole; formulas, comment
            // and range marks add nothing.
        }
    }

    void run(pugi::xml_node run, int depth)
    {
        checkDepth(depth);
        for (pugi::xml_node child : run.children()) {
            if (child.type() != pugi::node_element)
                continue;
            const std::string_view name = child.name();
            if (name == "w:t" || name == "w:delText") {
                text(child);
            } else if (name == "w:instrText") {
                instruction(child);
            } else if (name == "w:tab" || name == "w:ptab") {
                put("\t");
            } else if (name == "w:br") {
                const std::string_view type = child.attribute("w:type").value();
                if (type == "page") {
                    m_splitPending = (!m_paragraph.empty() || m_opensSection) && shows();
                    m_pageBreakSeen = shows();
                    if (m_cellDepth == 0)
                        m_sectionOpensWithTable = false;
                } else if (type == "column") {
                    // A column break splits the paragraph even at its end, where a page break adds
                    // nothing; at a paragraph's start it adds nothing but in the first paragraph
                    // of a section; a floating shape after it takes the split back (found by
                    // comparing with the suite).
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
                const std::string_view code = child.attribute("w:char").value();
                unsigned value = 0;
                const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), value, 16);
                if (error == std::errc() && end == code.data() + code.size() && value > 0 && value < 0x110000 &&
                    (value < 0xD800 || value > 0xDFFF))
                    put(Utf8Of(char32_t(value)));
            } else if (name == "w:fldChar") {
                const std::string_view type = child.attribute("w:fldCharType").value();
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
            } else if (name == "w:footnoteReference" || name == "w:endnoteReference") {
                // A custom mark is the run's own text, which follows; it takes no number.
                if (child.attribute("w:customMarkFollows").as_bool())
                    continue;
                NoteCounter &counter = name == "w:footnoteReference" ? m_footnotes : m_endnotes;
                put(FormatNumber(counter.next++, counter.format));
                stopTrim();
            } else if ((name == "w:drawing" && child.child("wp:anchor")) ||
                       (name == "w:pict" && isFloatingVml(child))) {
                floatingShape();
            } else if (name == "w:ruby") {
                inlines(child.child("w:rubyBase"), depth + 1);
            } else if (name == "mc:AlternateContent") {
                this->run(chosen(child), depth + 1);
            }
            // Pictures, text boxes, objects and formulas add nothing where they stand.
        }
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

    static bool holdsFieldMark(std::optional<DocumentXml> part)
    {
        pugi::xml_document document;
        if (!part || !document.load_buffer_inplace(part->bytes.get(), part->size))
            return false;
        UseUsualPrefixes(document);
        return document.find_node([](pugi::xml_node node) {
            const std::string_view name = node.name();
            const char *instruction = name == "w:instrText"   ? node.child_value()
                                      : name == "w:fldSimple" ? node.attribute("w:instr").value()
                                                              : nullptr;
            return instruction && IsFieldMarkKind(Field{false, false, instruction}.kind());
        });
    }

    // A VML shape positioned on the page rather than in the line.
    static bool isFloatingVml(pugi::xml_node picture)
    {
        for (pugi::xml_node shape : picture.children()) {
            if (std::string_view(shape.attribute("style").value()).find("position:absolute") != std::string_view::npos)
                return true;
        }
        return false;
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
    void instruction(pugi::xml_node node)
    {
        if (m_fields.empty())
            return;
        Field &field = m_fields.back();
        if (field.simple) {
            text(node);
        } else if (!field.inResult && field.instruction.size() < 256) {
            field.instruction += node.child_value();
        }
    }

    // w:t: without xml:space="preserve", the white space at either end is dropped; a line
    // feed inside becomes a space.
    void text(pugi::xml_node node)
    {
        std::string_view value = node.child_value();
        if (std::string_view(node.attribute("xml:space").value()) != "preserve") {
            const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
            while (!value.empty() && isSpace(value.front()))
                value.remove_prefix(1);
            while (!value.empty() && isSpace(value.back()))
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
    bool m_splitPending = false;
    bool m_lastWasLineBreak = false; // the paragraph's text ends with a line break
    bool m_pageBreakSeen = false;    // a page break since the paragraph's last split
    bool m_columnSplitPending = false;
    bool m_firstInSection = true; // the next body paragraph opens its section
    // The section opened with a table, and no page break has come since in its body paragraphs
    // (the suite starts a section of its own at one).
    bool m_sectionOpensWithTable = false;
    bool m_afterFrame = false;   // the last body element was a framed paragraph
    bool m_opensSection = false; // the current paragraph does
    int m_galleries = 0;         // gallery content controls (w:docPartObj) the walk is in
    bool m_joinNext = false;
    std::vector<Field> m_fields; // open fields, innermost last
    RecomputedReferences m_references;
    std::size_t m_paragraphsStarted = 0;          // paragraphs begun, splits included
    std::optional<std::size_t> m_paragraphOffset; // where the paragraph's text went, once written
    UndefinedStyles m_styles;
    std::vector<int> m_tables; // the tables around the walk, outermost first
    int m_nextTable = 0;
    std::pair<pugi::xml_node, int> m_lastTable; // the table last read, and its id
    NoteCounter m_footnotes;
    NoteCounter m_endnotes;
    std::vector<PageSection> m_sections; // the body's, once a floating table needs them; never empty then
    std::size_t m_sectionIndex = 0;      // the body's section the walk is in
    pugi::xml_node m_body;
    bool m_opensWithTable = false;
    int m_cellDepth = 0;        // table cells the walk is in
    std::size_t m_trimStop = 0; // see stopTrim()
};
} // namespace

std::string DocxBodyUtf8(const QString &path, DocumentXml xml, const ReaderLimits &limits, TextForm form,
                         const ChunkReader &chunk, const DocxSettings &settings, const PartReader &relatedPart)
{
    pugi::xml_document document;
    // Text stored in its element, not a node of its own: Word XML is mostly small elements.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_embed_pcdata;
    xml.size = DropElements(xml.bytes.get(), xml.size, propertiesNotRead, keepRead(settings));
    if (!document.load_buffer_inplace(xml.bytes.get(), xml.size, options, pugi::encoding_auto))
        FailReading(path, QStringLiteral("is damaged: its document part is not well-formed XML."));
    UseUsualPrefixes(document);
    const pugi::xml_node body = document.document_element().child("w:body");
    DocxWalker walker(path, limits, form, chunk, settings, relatedPart);
    return walker.walk(body);
}
