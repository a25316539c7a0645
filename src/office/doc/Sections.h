#pragma once

#include "office/doc/WordFile.h"

#include <cstdint>
#include <string>
#include <vector>

// The document's sections (PlcfSed): where each ends, and the properties of the first, which
// hold the document's note numbering.
struct Sections
{
    // The CP of each section's break character (the last character of every section but the
    // last), ascending.
    std::vector<std::uint32_t> breaks;
    std::string firstSectionSprms;
};

Sections ReadSections(const WordFile &word);
