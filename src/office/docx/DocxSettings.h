#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

class PartRelationships;
class ZipArchive;

// Style ids, looked up by a view without a copy.
struct StyleIdHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
};
using StyleIds = std::unordered_set<std::string, StyleIdHash, std::equal_to<>>;

// What a Word document's settings and styles parts change in its text. Each part is read when
// the walk first needs what it holds, so that a document without table cells or styled
// paragraphs costs nothing more; a part that cannot be read gives the defaults, one too large
// throws Failure naming the file. Without a package: the defaults.
class DocxSettings
{
public:
    DocxSettings() = default;
    DocxSettings(const ZipArchive &archive, const PartRelationships &mainPart)
        : m_archive(&archive), m_mainPart(&mainPart)
    {
    }

    // Table-cell paragraphs lose the spaces, no-break spaces and tabs at their end, as the
    // suite reads documents of compatibility modes 11 to 14 (Word 2003 to 2010).
    bool trimCellParagraphEnds() const;
    // The paragraph style ids the styles part defines, when the package has one.
    const std::optional<StyleIds> &styleIds() const;

private:
    const ZipArchive *m_archive = nullptr;
    const PartRelationships *m_mainPart = nullptr;
    mutable std::optional<bool> m_trimCellParagraphEnds;
    mutable std::optional<std::optional<StyleIds>> m_styleIds;
};
