/*
 * Records targets and references while the walker writes its output. At each fieldmark end it
 * takes a snapshot of how many of each have been read. apply then replaces each covered
 * reference's stored text with its target's text, in one copying pass. Targets are keyed by kind
 * and name, and emplace leaves an existing entry, so only the first target of a key counts.
 * Caption targets hold output offsets, so their text is cut from the output at apply time, limited
 * to its length at the last update.
 */
#include "office/odf/ReferenceUpdates.h"

#include <algorithm>

std::string ReferenceUpdates::key(Kind kind, std::string_view name)
{
    // The kind's digit goes before the name, so one name used by two kinds stays two keys: a
    // Bookmark "x" is "0x" and a ReferenceMark "x" is "1x".
    std::string joined(1, char('0' + int(kind)));
    joined += name;
    return joined;
}

void ReferenceUpdates::addTarget(Kind kind, std::string_view name, Target target)
{
    // The order is the map's size before insertion, so the n-th distinct key gets n-1. targetText
    // compares it with m_updatedTargets, the size at the last update, to use only the targets read
    // before that update.
    target.order = m_targets.size();
    m_targets.emplace(key(kind, name), std::move(target)); // the first of a name stands
}

void ReferenceUpdates::markStarts(Kind kind, std::string_view name, std::size_t at)
{
    m_openMarks.emplace(key(kind, name), at);
}

void ReferenceUpdates::markEnds(Kind kind, std::string_view name, std::string_view output)
{
    const auto open = m_openMarks.find(key(kind, name));
    if (open == m_openMarks.end())
        return;
    // Clamped so that a start recorded beyond the output given here yields empty text rather than
    // an out-of-range substr.
    const std::size_t start = std::min(open->second, output.size());
    // Erasing the open mark means a second end for the same name finds nothing and is ignored.
    m_openMarks.erase(open);
    addTarget(kind, name, {0, std::string(output.substr(start))});
}

void ReferenceUpdates::mark(Kind kind, std::string_view name)
{
    addTarget(kind, name, {});
}

void ReferenceUpdates::sequence(std::string_view referenceName, std::size_t start, std::size_t end)
{
    if (!referenceName.empty())
        addTarget(Kind::Sequence, referenceName, {0, {}, start, end});
}

void ReferenceUpdates::reference(Kind kind, std::string_view name, std::string_view format, std::size_t start,
                                 std::size_t end)
{
    m_references.push_back({kind, std::string(name), std::string(format), start, end});
}

void ReferenceUpdates::fieldmarkEnds(std::size_t outputSize)
{
    // Each update overwrites the previous one's counts, so only the final fieldmark's snapshot
    // reaches apply.
    m_updatedReferences = m_references.size();
    m_updatedTargets = m_targets.size();
    m_updatedOutput = outputSize;
}

bool ReferenceUpdates::targetText(const Reference &reference, const std::string &output, bool full,
                                  std::string &text) const
{
    const auto found = m_targets.find(key(reference.kind, reference.name));
    if (found == m_targets.end() || found->second.order >= m_updatedTargets)
        return false;
    const Target &target = found->second;
    if (reference.kind != Kind::Sequence) {
        if (reference.format != "text")
            return false;
        text = target.text;
        return true;
    }
    // A caption's paragraph, as far as the output had come at the update.
    const std::string_view read(output.data(), std::min(m_updatedOutput, output.size()));
    if (target.end > read.size())
        return false;
    // The paragraph runs from just past the nearest CR before the number to the next CR after it,
    // or to the end of what was read. With full output the start skips the LF too. E.g. read
    // "A\r\nFig 1: x" with the number at [7, 8): the previous CR is at 1, the start is 3, and the
    // end is 11. "value" gives "1", "category-and-value" gives "Fig 1", "caption" gives ": x", and
    // "text" gives "Fig 1: x".
    const std::size_t previousEnd = read.rfind('\r', target.start);
    std::size_t paragraphStart = previousEnd == std::string_view::npos ? 0 : previousEnd + (full ? 2 : 1);
    // Clamped for a number that itself begins at a CR, where skipping past that CR would pass the
    // number.
    paragraphStart = std::min(paragraphStart, target.start);
    const std::size_t paragraphEnd = std::min(read.find('\r', target.end), read.size());
    if (reference.format == "category-and-value") {
        text = read.substr(paragraphStart, target.end - paragraphStart);
    } else if (reference.format == "value") {
        text = read.substr(target.start, target.end - target.start);
    } else if (reference.format == "caption") {
        const std::string_view caption = read.substr(target.end, paragraphEnd - target.end);
        // Leading spaces after the number are dropped. An all-space caption gives empty text,
        // because the npos from find_first_not_of is clamped to the size.
        text = caption.substr(std::min(caption.find_first_not_of(' '), caption.size()));
    } else if (reference.format == "text") {
        text = read.substr(paragraphStart, paragraphEnd - paragraphStart);
    } else {
        return false;
    }
    return true;
}

void ReferenceUpdates::apply(std::string &output, bool full) const
{
    struct Splice
    {
        std::size_t start, end;
        std::string text;
    };
    std::vector<Splice> splices;
    for (std::size_t i = 0; i < m_updatedReferences; ++i) {
        const Reference &reference = m_references[i];
        std::string text;
        if (targetText(reference, output, full, text))
            splices.push_back({reference.start, reference.end, std::move(text)});
    }
    if (splices.empty())
        return;
    // One pass that copies the output with each reference's text replaced; references come in
    // output order and do not overlap.
    std::string updated;
    updated.reserve(output.size());
    std::size_t copied = 0;
    for (const Splice &splice : splices) {
        // A splice that starts before what is already copied, or that ends past the output, is
        // skipped, so that place keeps its stored text.
        if (splice.start < copied || splice.end > output.size())
            continue;
        updated.append(output, copied, splice.start - copied);
        updated += splice.text;
        copied = splice.end;
    }
    updated.append(output, copied);
    output = std::move(updated);
}
