#include "office/docx/DocxWalker.h"

#include "office/docx/WordNamespaces.h"
#include "office/package/XmlEncoding.h"
#include "office/package/XmlSubtree.h"

#include <cstring>

// The body's text, from its Start event.
std::string DocxWalker::walk(XmlStream &body)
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

void DocxWalker::checkDepth(int depth) const
{
    if (depth > m_limits.maximumDepth)
        FailReading(m_path, u"is nested too deeply: over " + QString::number(m_limits.maximumDepth) + u" levels.");
}

// The body's own section properties, its last element: found from the end of the part, so
// that the body is read once; read through when names are read by namespace.
pugi::xml_node DocxWalker::finalSection(const XmlStream &body)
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

// Block level: the body, a cell, a block content control or custom XML, tracked changes.
// `body`: the document's body; `bodyElement`: a w:body, the document's or a chunk's.
void DocxWalker::blocks(XmlStream &stream, int depth, bool body, bool bodyElement)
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
void DocxWalker::blockControl(XmlStream &control, int depth, bool bodyElement)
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
void DocxWalker::embedded(const std::string &relationshipId, int depth)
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

void DocxWalker::emitParagraph(std::string_view text)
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
bool DocxWalker::shows() const
{
    // A field in another's instruction shows its result there, but in a condition's.
    if (m_fields.empty())
        return true;
    if (!m_fields.back().inResult)
        return false;
    return std::none_of(m_fields.begin(), m_fields.end() - 1,
                        [](const Field &field) { return !field.inResult && field.isCondition(); });
}

void DocxWalker::put(std::string_view text)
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
