#pragma once

#include "office/doc/WordFile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

// The property pages (FKPs) of a Word document: 512-byte pages of the main stream, each
// holding runs of file offsets and the properties of each run, found through a plex of page
// numbers in the table stream. Paragraph runs give the style (two bytes) and then the sprms;
// character runs give the sprms.
class PropertyPages
{
public:
    enum class Kind { Paragraph, Character };

    PropertyPages(const WordFile &word, Kind kind);

    struct Run
    {
        std::uint64_t start = 0;
        std::uint64_t end = 0; // start == end: no run holds the offset
        std::string_view properties;
    };

    // The run that holds the character at file offset `fc`; valid until the next call.
    Run at(std::uint64_t fc);

private:
    const std::string &page(std::uint32_t number);
    std::string_view runProperties(std::string_view bytes, std::size_t run, std::size_t runs) const;

    const WordFile &m_word;
    Kind m_kind;
    std::size_t m_entrySize; // of a run's entry after the offsets: its properties' place and more
    Plc m_pages;
    std::unordered_map<std::uint32_t, std::string> m_loaded;
    Run m_last;
};
