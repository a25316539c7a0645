#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// References to bookmarks, reference marks and numbered captions show the text the document
// stores, until the suite updates them: when its import reaches the end of a text fieldmark, it
// recomputes every reference read so far from the targets read so far. Each update covers all
// references before it with more targets, so the last one decides: the references it covers get
// their targets' text, the ones after it keep their stored text. A reference whose target is
// missing, or whose format the suite leaves empty, keeps its stored text too (where the suite
// shows an error or nothing).
//
// The walker tells this class where marks, captions and references stand in its output, and
// hands the output over at the end.
class ReferenceUpdates
{
public:
    enum class Kind { Bookmark, ReferenceMark, Sequence };

    // A bookmark or reference mark that spans text begins and ends at these output offsets.
    void markStarts(Kind kind, std::string_view name, std::size_t at);
    void markEnds(Kind kind, std::string_view name, std::string_view output);
    // A collapsed mark, with no text.
    void mark(Kind kind, std::string_view name);
    // A numbered caption (text:sequence) whose number stands at [start, end) of the output.
    void sequence(std::string_view referenceName, std::size_t start, std::size_t end);
    // A reference (kind of its target) whose stored text stands at [start, end) of the output.
    void reference(Kind kind, std::string_view name, std::string_view format, std::size_t start, std::size_t end);
    // A text fieldmark ends, with the output this long.
    void fieldmarkEnds(std::size_t outputSize);

    // The output with the updated references' text in place of their stored text. `full`: the
    // output ends paragraphs with CR LF rather than CR.
    void apply(std::string &output, bool full) const;

private:
    struct Target
    {
        std::size_t order; // the how-manieth target read
        std::string text;  // a mark's text
        std::size_t start = 0, end = 0; // a caption number's place
    };
    struct Reference
    {
        Kind kind;
        std::string name;
        std::string format;
        std::size_t start, end;
    };
    static std::string key(Kind kind, std::string_view name);
    void addTarget(Kind kind, std::string_view name, Target target);
    // The text a reference gets from its target, or none to keep its stored text.
    bool targetText(const Reference &reference, const std::string &output, bool full, std::string &text) const;

    std::unordered_map<std::string, std::size_t> m_openMarks;
    std::unordered_map<std::string, Target> m_targets;
    std::vector<Reference> m_references;
    // What the last update covered.
    std::size_t m_updatedReferences = 0;
    std::size_t m_updatedTargets = 0;
    std::size_t m_updatedOutput = 0;
};
