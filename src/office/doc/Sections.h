#pragma once

#include "office/doc/WordFile.h"

#include <cstdint>
#include <string>
#include <vector>

// The sections of a Word 97-2003 document's main story (PlcfSed) and the sprms of each, read
// from the main stream where each section's descriptor points.
class Sections
{
public:
    explicit Sections(const WordFile &word);

    std::size_t count() const { return m_sprms.size(); }
    // The sprms of section `index`; empty for a section that keeps Word's defaults.
    const std::string &sprms(std::size_t index) const { return m_sprms[index]; }
    // The width of the text area (page less margins, twips) of the section that holds `cp`.
    int textWidth(std::uint32_t cp) const;

private:
    std::vector<std::uint32_t> m_ends; // the CP each section ends at
    std::vector<std::string> m_sprms;
    std::vector<int> m_widths;
};
