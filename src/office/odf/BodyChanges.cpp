#include "office/odf/BodyWalker.h"

// Tracked changes: the regions of office:text's tracked-changes, each a change by its id. A
// deletion's content is kept where it stands in the XML, and read where the change was made.
void BodyWalker::trackedChanges(XmlStream &stream)
{
    while (stream.nextChild()) {
        const std::string id(stream.attribute("text:id"));
        while (stream.nextChild()) {
            if (stream.name().ends_with(":deletion"))
                m_deletions.emplace(id, stream);
            stream.skipElement();
        }
    }
}

// A tracked deletion is shown where it was made; its paragraphs split the one it is in.
void BodyWalker::deletedInline(std::string_view changeId, int depth)
{
    const auto found = m_deletions.find(changeId);
    if (found == m_deletions.end())
        return;
    XmlStream deletion = found->second;
    bool first = true;
    deletedParagraphs(deletion, depth, first);
}

// The paragraphs of deleted content at the point of the change, also those inside lists and
// sections: the first continues the paragraph the change stands in.
void BodyWalker::deletedParagraphs(XmlStream &stream, int depth, bool &first)
{
    checkDepth(depth);
    while (stream.nextChild()) {
        switch (tagOf(stream.name())) {
        case Tag::Paragraph:
        case Tag::Heading:
            if (!first)
                startParagraph();
            first = false;
            inlines(stream, depth + 1);
            break;
        case Tag::Container:
        case Tag::Section:
            deletedParagraphs(stream, depth + 1, first);
            break;
        default:
            stream.skipElement();
            break;
        }
    }
}

void BodyWalker::deletedBlocks(std::string_view changeId, int depth)
{
    const auto found = m_deletions.find(changeId);
    if (found == m_deletions.end())
        return;
    XmlStream deletion = found->second;
    blocks(deletion, depth + 1, false);
}
