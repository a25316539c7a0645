#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// Cross-references (REF fields) whose stored results the suite replaces with the current text
// of their bookmark: every one read before the end of a field the suite keeps as a field mark
// (a field of a name it does not know), or before a header or footer that holds one is read
// at the end of its section. A reference to a missing bookmark keeps its stored result.
//
// The walk tells it where bookmarks open and close, what text it writes, where each
// reference's result lies in the paragraph being written, and when that paragraph goes into
// the output; `apply` then patches the output.
class RecomputedReferences
{
public:
    void bookmarkStarts(std::string_view id, std::string_view name);
    void bookmarkEnds(std::string_view id);
    // Text added to the paragraph being written.
    void written(std::string_view text);
    // A reference to `bookmark` whose result is [start, end) of the paragraph being written.
    void reference(std::string_view bookmark, std::size_t start, std::size_t end);
    // The paragraph being written, `size` bytes of it, went into the output at `offset`; a new
    // one begins.
    void paragraphWritten(std::size_t offset, std::size_t size);
    // A field mark ended: every reference read so far is recomputed.
    void fieldMarkEnds();

    // Patches the output, adding `insertions` (text at an offset) in the same pass.
    void apply(std::string &output, const std::vector<std::pair<std::size_t, std::string>> &insertions = {}) const;

private:
    struct Reference
    {
        std::string bookmark;
        std::size_t start = 0;
        std::size_t end = 0;
        bool placed = false; // start and end are offsets in the output
        bool recomputed = false;
    };
    struct OpenBookmark
    {
        std::string id;
        std::string name;
        std::string text;
    };

    std::vector<Reference> m_references;
    std::size_t m_firstInParagraph = 0; // the first reference of the paragraph being written
    std::vector<OpenBookmark> m_open;
    std::unordered_map<std::string, std::string> m_texts; // closed bookmarks' texts by name
};

// Whether the suite keeps a field of this kind (its instruction's first word) as a field mark
// rather than a field of its own.
bool IsFieldMarkKind(std::string_view kind);
