#include "office/odf/BodyWalker.h"

#include "office/odf/OdfNames.h"
#include "office/package/XmlNumbers.h"
#include "platform/Failure.h"

#include <algorithm>
#include <array>

BodyWalker::BodyWalker(const OdfParts &parts, const ReaderLimits &limits, TagMap tags, TextForm form, bool subTables)
    : m_path(parts.path()), m_parts(parts), m_limits(limits), m_tags(std::move(tags)), m_full(form == TextForm::Full),
      m_subTables(subTables)
{
}

Tag BodyWalker::tagOf(std::string_view name) const
{
    if (const Tag *found = m_tags.find(name))
        return *found;
    const std::size_t colon = name.find(':');
    // An element of no namespace, of XHTML, or an unknown one of the text namespace: the suite
    // drops it with its content when its name is one OpenDocument defines, and reads through it
    // otherwise.
    const auto nameDecides = [](std::string_view local) { return IsOdfName(local) ? Tag::Unknown : Tag::Foreign; };
    if (colon == std::string_view::npos)
        return nameDecides(name);
    if (const Tag *ofPrefix = m_tags.find(name.substr(0, colon + 1)))
        return *ofPrefix == Tag::ByName ? nameDecides(name.substr(colon + 1)) : *ofPrefix;
    return Tag::Foreign;
}

std::string BodyWalker::walk(XmlStream &stream, std::size_t xmlSize)
{
    // The text is most of a document's XML; room for half of it saves most regrowth.
    m_out.reserve(xmlSize / 2);
    blocks(stream, 1, false);
    if (m_lastTopBlockIsTable) {
        // The suite always keeps a paragraph after a table that ends the body.
        startParagraph();
    }
    m_references.apply(m_out, m_full);
    return std::move(m_out);
}

void BodyWalker::checkDepth(int depth) const
{
    if (depth > m_limits.maximumDepth)
        FailReading(m_path, u"is nested too deeply: over " + QString::number(m_limits.maximumDepth) + u" levels.");
}

// Attributes are looked up under their usual prefixes, which every producer writes.
int BodyWalker::intAttribute(XmlStream &stream, std::string_view name, int fallback, int maximum) const
{
    const std::optional<std::string_view> value = stream.findAttribute(name);
    return value ? std::clamp(XmlInt(*value), 1, maximum) : fallback;
}

void BodyWalker::startParagraph()
{
    if (m_paragraphs > 0)
        m_out += m_full ? "\r\n" : "\r";
    ++m_paragraphs;
    m_ignoreLeadingSpace = true;
}

void BodyWalker::blocks(XmlStream &stream, int depth, bool inListItem)
{
    checkDepth(depth);
    while (stream.nextChild()) { // past the white space between blocks
        const Tag tag = tagOf(stream.name());
        if (depth == 1 && tag != Tag::Skip && tag != Tag::TrackedChanges && tag != Tag::UserFieldDecls &&
            tag != Tag::Unknown && tag != Tag::Foreign)
            m_lastTopBlockIsTable = tag == Tag::Table;
        switch (tag) {
        case Tag::Heading:
            // A heading without a level is of level 1; each of level 1 starts a chapter.
            if (const std::optional<std::string_view> level = stream.findAttribute("text:outline-level");
                !level || XmlInt(*level) == 1)
                noteNumbers().chapterStarts();
            [[fallthrough]];
        case Tag::Paragraph:
            startParagraph();
            inlines(stream, depth + 1);
            break;
        case Tag::Container:
        case Tag::TableCell:
        case Tag::Foreign: {
            const std::string_view name = stream.name();
            blocks(stream, depth + 1, name.ends_with(":list-item") || name.ends_with(":list-header"));
            break;
        }
        case Tag::Section: {
            // An empty section or index body shows as an empty paragraph (a nest of them once).
            const std::size_t before = m_paragraphs;
            blocks(stream, depth + 1, false);
            if (m_paragraphs == before)
                startParagraph();
            break;
        }
        case Tag::Table:
            if (!m_subTables && depth > 1 && stream.attribute("table:is-sub-table") == "true")
                throw SubTablesFound();
            // The suite drops a table that stands in a list item, which the format does not
            // allow there.
            if (inListItem)
                stream.skipElement();
            else
                table(stream, depth + 1);
            break;
        case Tag::Change:
            deletedBlocks(stream.attribute("text:change-id"), depth + 1);
            stream.skipElement();
            break;
        case Tag::TrackedChanges:
            if (depth == 1)
                trackedChanges(stream);
            else
                stream.skipElement();
            break;
        case Tag::UserFieldDecls:
            if (depth == 1)
                userFieldDeclarations(stream);
            else
                stream.skipElement();
            break;
        default:
            stream.skipElement();
            break;
        }
    }
}

void BodyWalker::inlines(XmlStream &stream, int depth)
{
    checkDepth(depth);
    for (;;) {
        const XmlStream::Event event = stream.next();
        if (event == XmlStream::Event::End)
            return;
        if (event == XmlStream::Event::Text) {
            text(stream.text(), stream.singleSpaced());
            continue;
        }
        switch (const Tag tag = tagOf(stream.name())) {
        case Tag::Space: {
            const int count = intAttribute(stream, "text:c", 1, 1 << 16);
            m_out.append(std::size_t(count), ' ');
            m_ignoreLeadingSpace = false;
            stream.skipElement();
            break;
        }
        case Tag::Tab:
            raw("\t");
            stream.skipElement();
            break;
        case Tag::LineBreak:
            raw("\n");
            stream.skipElement();
            break;
        case Tag::Transparent:
        case Tag::Foreign:
            inlines(stream, depth + 1);
            break;
        case Tag::Nothing:
        case Tag::ListNumber:
        case Tag::RubyText:
            stream.skipElement();
            break;
        case Tag::Note:
            note(stream);
            break;
        case Tag::Mark:
        case Tag::MarkStart:
        case Tag::MarkEnd: {
            const std::string_view name = stream.name();
            const ReferenceUpdates::Kind kind = name.find("bookmark") != std::string_view::npos
                                                    ? ReferenceUpdates::Kind::Bookmark
                                                    : ReferenceUpdates::Kind::ReferenceMark;
            const std::string_view markName = stream.attribute("text:name");
            if (tag == Tag::Mark)
                m_references.mark(kind, markName);
            else if (tag == Tag::MarkStart)
                m_references.markStarts(kind, markName, m_out.size());
            else
                m_references.markEnds(kind, markName, m_out);
            stream.skipElement();
            break;
        }
        case Tag::Sequence:
        case Tag::Reference: {
            const std::string_view name = stream.name();
            const ReferenceUpdates::Kind kind =
                name.find("bookmark") != std::string_view::npos   ? ReferenceUpdates::Kind::Bookmark
                : name.find("sequence") != std::string_view::npos ? ReferenceUpdates::Kind::Sequence
                                                                  : ReferenceUpdates::Kind::ReferenceMark;
            const std::string target(stream.attribute("text:ref-name"));
            const std::string format(tag == Tag::Reference ? stream.attribute("text:reference-format") : "");
            const std::size_t start = m_out.size();
            storedField(stream);
            if (tag == Tag::Sequence)
                m_references.sequence(target, start, m_out.size());
            else
                m_references.reference(kind, target, format, start, m_out.size());
            break;
        }
        case Tag::FieldmarkStart:
            m_fieldmarkTypes.emplace_back(stream.attribute("field:type"));
            stream.skipElement();
            break;
        case Tag::FieldmarkEnd: {
            // A check box's end updates nothing.
            const bool checkBox =
                !m_fieldmarkTypes.empty() && m_fieldmarkTypes.back() == "vnd.oasis.opendocument.field.FORMCHECKBOX";
            if (!m_fieldmarkTypes.empty())
                m_fieldmarkTypes.pop_back();
            if (!checkBox)
                m_references.fieldmarkEnds(m_out.size());
            stream.skipElement();
            break;
        }
        case Tag::Change:
            deletedInline(stream.attribute("text:change-id"), depth + 1);
            stream.skipElement();
            break;
        case Tag::Field:
        case Tag::HiddenText:
            // The suite shows the text a hidden-text field stored, whatever its condition and
            // flag say (tried with every combination of true, false and empty conditions and
            // flags).
            storedField(stream);
            break;
        case Tag::VariableSet:
            if (stream.attribute("text:display") == "none") {
                raw({});
                stream.skipElement();
            } else {
                storedField(stream);
            }
            break;
        case Tag::UserFieldGet:
            if (stream.attribute("text:display") == "none") {
                raw({});
                stream.skipElement();
            } else {
                raw(userFieldText(stream));
            }
            break;
        case Tag::DropDown:
            dropDown(stream);
            break;
        case Tag::BibliographyMark:
            bibliographyMark(stream);
            break;
        default:
            // Frames, shapes, controls, annotations, scripts and unknown content add nothing;
            // a space after them is kept.
            raw({});
            stream.skipElement();
            break;
        }
    }
}

// XML white space collapses: a run becomes one space, dropped at the start of a paragraph and
// after another collapsed space. Text may come in pieces: the state carries over.
void BodyWalker::text(std::string_view whole, bool singleSpaced)
{
    if (singleSpaced) {
        const std::string_view kept = whole.starts_with(' ') && m_ignoreLeadingSpace ? whole.substr(1) : whole;
        if (!kept.empty()) {
            m_out += kept;
            m_ignoreLeadingSpace = kept.back() == ' ';
        }
        return;
    }
    const char *c = whole.data();
    const char *end = c + whole.size();
    for (;;) {
        // Words with single spaces between them stand as they are: copy them in one piece.
        const char *run = c;
        for (;;) {
            while (c < end && !IsXmlSpace(*c))
                ++c;
            if (c + 1 < end && *c == ' ' && c != run && !IsXmlSpace(c[1]))
                ++c;
            else
                break;
        }
        if (c != run) {
            m_out.append(run, std::size_t(c - run));
            m_ignoreLeadingSpace = false;
        }
        if (c == end)
            return;
        while (c < end && IsXmlSpace(*c))
            ++c;
        if (!m_ignoreLeadingSpace)
            m_out += ' ';
        m_ignoreLeadingSpace = true;
        if (c == end)
            return;
    }
}

void BodyWalker::raw(std::string_view text)
{
    if (m_full) {
        m_out += text;
    } else {
        std::copy_if(text.begin(), text.end(), std::back_inserter(m_out),
                     [](char c) { return c != '\n' && c != '\t'; });
    }
    m_ignoreLeadingSpace = false;
}
