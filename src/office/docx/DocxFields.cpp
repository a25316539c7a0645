#include "office/docx/DocxWalker.h"

#include "office/docx/WordNamespaces.h"
#include "office/package/XmlEncoding.h"

void DocxWalker::fieldCharacter(std::string_view type)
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

// A reference's result, read whole in one paragraph, may be recomputed from its bookmark;
// the end of a field mark recomputes every reference read so far.
void DocxWalker::fieldEnds(const Field &field)
{
    const std::string_view kind = field.kind();
    const bool reference =
        kind.size() == 3 && (kind[0] | 0x20) == 'r' && (kind[1] | 0x20) == 'e' && (kind[2] | 0x20) == 'f';
    if (reference && field.inResult && field.resultParagraph == m_paragraphsStarted)
        m_references.reference(field.word(1), field.resultStart, m_paragraph.size());
    else if (IsFieldMarkKind(kind))
        m_references.fieldMarkEnds();
}

// Whether a header or footer holds a field the suite keeps as a field mark. A part that is
// not well-formed holds none.
bool DocxWalker::holdsFieldMark(std::optional<DocumentXml> part)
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

// w:instrText: a field's instruction, of which the start is kept; in a w:fldSimple, where
// Word never writes it, the suite reads it as the field's result.
void DocxWalker::instruction(XmlStream &stream)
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

// A table of contents, index or bibliography that begins after text in its paragraph ends
// the paragraph there once its result goes on in it. In a gallery content control the
// suite moves the line break before it into a paragraph of its own; a last character that
// is part of a word stays where it is (the suite would cut the word).
void DocxWalker::indexStarts()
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
