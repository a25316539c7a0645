/*
 * Records the text written inside bookmarks and the output spans of reference fields, so that a
 * reference's result can later be replaced by its bookmark's text; it also tells which field kinds
 * count as field marks. A bookmark opened by bookmarkStarts collects each piece passed to written
 * until bookmarkEnds stores its text by name. References are recorded with offsets inside the
 * paragraph being written, and paragraphWritten turns them into output offsets. fieldMarkEnds
 * marks the references read so far as recomputed, and apply then patches the finished output,
 * together with any extra insertions.
 */
#include "office/docx/RecomputedReferences.h"

#include <algorithm>

namespace {
// Bounds that no real document comes near, so that a hostile one costs little.
constexpr std::size_t mostOpenBookmarks = 64;
// Each open bookmark keeps at most this many bytes of its text, and anything beyond is dropped
// without notice.
constexpr std::size_t longestBookmarkText = 4096;
// Once this many references have been recorded, later ones are not recorded.
constexpr std::size_t mostReferences = 1 << 16;

// The field kinds the suite imports as fields of its own (measured where it matters: AUTHOR,
// TOC, CITATION, BIBLIOGRAPHY, MACROBUTTON and PAGE are no field marks).
constexpr std::string_view knownKinds[] = {"ADDRESSBLOCK",
                                           "ASK",
                                           "AUTHOR",
                                           "AUTONUM",
                                           "AUTONUMLGL",
                                           "AUTONUMOUT",
                                           "BIBLIOGRAPHY",
                                           "CITATION",
                                           "COMMENTS",
                                           "CREATEDATE",
                                           "DATE",
                                           "DOCPROPERTY",
                                           "DOCVARIABLE",
                                           "EDITTIME",
                                           "EQ",
                                           "FILENAME",
                                           "FILLIN",
                                           "FORMCHECKBOX",
                                           "FORMDROPDOWN",
                                           "GOTOBUTTON",
                                           "HYPERLINK",
                                           "IF",
                                           "INCLUDEPICTURE",
                                           "INCLUDETEXT",
                                           "INDEX",
                                           "INFO",
                                           "KEYWORDS",
                                           "LASTSAVEDBY",
                                           "LISTNUM",
                                           "MACROBUTTON",
                                           "MERGEFIELD",
                                           "MERGEREC",
                                           "MERGESEQ",
                                           "NEXT",
                                           "NEXTIF",
                                           "NOTEREF",
                                           "NUMCHARS",
                                           "NUMPAGES",
                                           "NUMWORDS",
                                           "PAGE",
                                           "PAGEREF",
                                           "PRINTDATE",
                                           "QUOTE",
                                           "REF",
                                           "REVNUM",
                                           "SAVEDATE",
                                           "SECTION",
                                           "SEQ",
                                           "SET",
                                           "SKIPIF",
                                           "STYLEREF",
                                           "SUBJECT",
                                           "SYMBOL",
                                           "TA",
                                           "TC",
                                           "TEMPLATE",
                                           "TIME",
                                           "TITLE",
                                           "TOA",
                                           "TOC",
                                           "USERADDRESS",
                                           "USERINITIALS",
                                           "USERNAME",
                                           "XE"};
} // namespace

bool IsFieldMarkKind(std::string_view kind)
{
    // Empty names and names over 32 characters are never field marks, which also keeps the
    // uppercase copy short.
    if (kind.empty() || kind.size() > 32)
        return false;
    // Word reads field names in any letter case.
    std::string upper(kind);
    // Only ASCII letters are raised to upper case; other bytes, those of UTF-8 included, stay as
    // they are.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
    if (upper == "FORMTEXT" || upper == "SECTIONPAGES" || upper == "ADDIN")
        return true;
    // A kind the suite does not import as a field of its own is a field mark. For example, "ref"
    // becomes "REF", which is found in the list, so the result is false; "MYFIELD" is not found,
    // so the result is true.
    return std::find(std::begin(knownKinds), std::end(knownKinds), upper) == std::end(knownKinds);
}

void RecomputedReferences::bookmarkStarts(std::string_view id, std::string_view name)
{
    // Bookmarks without a name, and any opened while 64 are already open, are not tracked; their
    // end is then ignored, because bookmarkEnds finds no matching id.
    if (m_open.size() < mostOpenBookmarks && !name.empty())
        m_open.push_back({std::string(id), std::string(name), {}});
}

void RecomputedReferences::bookmarkEnds(std::string_view id)
{
    const auto found =
        std::find_if(m_open.begin(), m_open.end(), [id](const OpenBookmark &open) { return open.id == id; });
    if (found == m_open.end())
        return;
    // try_emplace keeps the first text stored under a name, so a later bookmark of the same name
    // does not replace it. Moving out of the entry is fine, since it is erased next.
    m_texts.try_emplace(std::move(found->name), std::move(found->text));
    m_open.erase(found);
}

void RecomputedReferences::written(std::string_view text)
{
    // Each bookmark takes only what fits in its remaining room. With 4090 bytes held, just the
    // first 6 bytes of the text are appended; at 4096 bytes, the substring is empty.
    for (OpenBookmark &open : m_open)
        open.text.append(text.substr(0, longestBookmarkText - std::min(open.text.size(), longestBookmarkText)));
}

void RecomputedReferences::reference(std::string_view bookmark, std::size_t start, std::size_t end)
{
    // A span whose start lies past its end is not recorded.
    if (m_references.size() < mostReferences && start <= end)
        m_references.push_back({std::string(bookmark), start, end});
}

void RecomputedReferences::paragraphWritten(std::size_t offset, std::size_t size)
{
    // Only references recorded since the last written paragraph are placed, and the index then
    // moves past them, so each reference is placed once.
    for (std::size_t i = m_firstInParagraph; i < m_references.size(); ++i) {
        Reference &reference = m_references[i];
        // The paragraph may have lost white space at its end since the reference was read.
        reference.start = offset + std::min(reference.start, size);
        // For example, with offset 100 and size 10, a reference at 8..12 is clamped to 10 and
        // lands at 108..110.
        reference.end = offset + std::min(reference.end, size);
        reference.placed = true;
    }
    m_firstInParagraph = m_references.size();
}

void RecomputedReferences::fieldMarkEnds()
{
    // Every reference recorded so far is marked, placed or not; references read later wait for the
    // next field mark.
    for (Reference &reference : m_references)
        reference.recomputed = true;
}

void RecomputedReferences::apply(std::string &output,
                                 const std::vector<std::pair<std::size_t, std::string>> &insertions) const
{
    struct Patch
    {
        std::size_t start;
        std::size_t end;
        const std::string *text;
    };
    std::vector<Patch> patches;
    for (const Reference &reference : m_references) {
        // A reference needs both a place and a later field mark, and one reaching past the
        // output's end is skipped.
        if (!reference.placed || !reference.recomputed || reference.end > output.size())
            continue;
        // A reference whose bookmark was never closed or never tracked keeps its own text.
        const auto text = m_texts.find(reference.bookmark);
        if (text != m_texts.end())
            patches.push_back({reference.start, reference.end, &text->second});
    }
    for (const auto &[offset, text] : insertions) {
        // Insertions past the output's end are skipped.
        if (offset <= output.size())
            patches.push_back({offset, offset, &text});
    }
    // From the end back, so that each patch leaves the offsets before it as they are; at one
    // offset, what replaces text there goes before what is inserted before it.
    std::stable_sort(patches.begin(), patches.end(), [](const Patch &a, const Patch &b) {
        // For example, a replacement at 5..9 sorts before an insertion at 5..5, so it is applied
        // first, and the insertion then lands in front of the new text.
        return a.start != b.start ? a.start > b.start : a.end > b.end;
    });
    // Each patch uses offsets in the output as it first was. They still hold, because every patch
    // applied before it starts at or after its start.
    for (const Patch &patch : patches)
        output.replace(patch.start, patch.end - patch.start, *patch.text);
}
