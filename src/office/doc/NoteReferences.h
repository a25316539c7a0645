#pragma once

#include "office/doc/Sections.h"
#include "office/doc/WordFile.h"

#include <cstdint>
#include <string>
#include <unordered_map>

// The auto-numbered note references of the main story (its 0x02 characters), and the numbers
// they show: footnotes and endnotes each counted from the document's start value in the first
// section's number format, or else the document properties' (footnotes 1, 2, ...; endnotes i,
// ii, ... when neither sets one; the symbols format gives *, †, ‡, §, **, ...). A note with a
// custom mark stores the mark as text and takes no number.
class NoteReferences
{
public:
    NoteReferences(const WordFile &word, const Sections &sections);

    // The number the reference at `cp` shows, or nothing when no auto-numbered note is there.
    std::string next(std::uint32_t cp);

private:
    struct Counter
    {
        std::string format;
        int next = 1;
    };
    enum class Kind { Footnote, Endnote };

    void collect(const WordFile &word, Fib::Structure structure, Kind kind);

    std::unordered_map<std::uint32_t, Kind> m_references;
    Counter m_footnotes;
    Counter m_endnotes;
};
