#pragma once

#include "office/doc/WordFile.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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
    std::size_t page(std::uint32_t number);
    std::string_view runProperties(std::string_view bytes, std::size_t run, std::size_t runs) const;

    const WordFile &m_word;
    Kind m_kind;
    std::size_t m_entrySize; // of a run's entry after the offsets: its properties' place and more
    Plc m_pages;
    // The pages read last: text is read in order, so a few are enough, and a long document's
    // pages are not all held at once. The last run's page stays.
    struct LoadedPage
    {
        std::uint32_t number = 0;
        bool loaded = false;
        std::string bytes;
    };
    std::array<LoadedPage, 8> m_loaded;
    std::size_t m_nextSlot = 0;
    std::size_t m_lastSlot = 0;
    Run m_last;
};
