#pragma once

#include <optional>
#include <string>
#include <unordered_set>

class ZipArchive;

// What a Word document's settings and styles parts change in its text.
struct DocxSettings
{
    // Table-cell paragraphs lose the spaces, no-break spaces and tabs at their end, as the suite
    // reads documents of compatibility modes 11 to 14 (Word 2003 to 2010).
    bool trimCellParagraphEnds = false;
    // The paragraph style ids the styles part defines, when the package has one.
    std::optional<std::unordered_set<std::string>> styleIds;
};

// The settings and style ids of the package whose main part is `mainPart`; the defaults where it
// has no such part, or one that cannot be read.
DocxSettings ReadDocxSettings(const ZipArchive &archive, const std::string &mainPart);
