#include "office/docx/DocxWalker.h"

#include "office/odf/NoteNumbers.h"
#include "office/package/DocumentUtf8.h"
#include "office/package/XmlNumbers.h"
#include "office/package/XmlSubtree.h"

#include <charconv>

void DocxWalker::readProperties(XmlStream &stream, ParagraphProperties &read)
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

void DocxWalker::paragraph(XmlStream &stream, int depth, bool firstInBody, bool opensContainer, bool body,
                           bool bodyElement)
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
bool DocxWalker::holdsContent(XmlStream content, std::size_t paragraphDepth)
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
void DocxWalker::trimEnd()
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

void DocxWalker::inlines(XmlStream &stream, int depth, bool check)
{
    if (check)
        checkDepth(depth);
    while (stream.nextChild())
        inlineElement(stream, depth);
}

// An element in a paragraph, at its Start.
void DocxWalker::inlineElement(XmlStream &stream, int depth)
{
    const std::string_view name = stream.name();
    if (name == "w:r") {
        run(stream, depth + 1);
    } else if (isOneOf(name, {"w:hyperlink", "w:smartTag", "w:customXml", "w:ins", "w:del", "w:moveFrom", "w:moveTo",
                              "w:dir", "w:bdo"})) {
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

void DocxWalker::run(XmlStream &stream, int depth)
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

void DocxWalker::readRubyBase(XmlStream &ruby, int depth)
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

// w:t: without xml:space="preserve", the white space at either end is dropped; a line
// feed inside becomes a space.
void DocxWalker::text(XmlStream &stream)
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

// Whether an element, at its Start, has a child of that name; the stream stays where it is.
bool DocxWalker::holdsChild(const XmlStream &element, std::string_view name)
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
bool DocxWalker::isFloatingVml(const XmlStream &picture)
{
    XmlStream stream = picture;
    while (stream.nextChild()) {
        if (stream.attribute("style").find("position:absolute") != std::string_view::npos)
            return true;
        stream.skipElement();
    }
    return false;
}

// A floating shape splits its paragraph at a page break before it, even with nothing on
// either side, and takes back the split of a column break before it.
void DocxWalker::floatingShape()
{
    m_columnSplitPending = false;
    if (!m_pageBreakSeen || !shows())
        return;
    m_pageBreakSeen = false;
    m_splitPending = false;
    emitParagraph(m_paragraph);
    m_paragraph.clear();
}
