#pragma once

#include <string>

class ZipArchive;

// What a Word document's settings part changes in its text.
struct DocxSettings
{
    // Table-cell paragraphs lose the spaces, no-break spaces and tabs at their end, as the suite
    // reads documents of compatibility modes 11 to 14 (Word 2003 to 2010).
    bool trimCellParagraphEnds = false;
};

// The settings of the package whose main part is `mainPart`; the defaults when it has none, or
// one that cannot be read.
DocxSettings ReadDocxSettings(const ZipArchive &archive, const std::string &mainPart);
