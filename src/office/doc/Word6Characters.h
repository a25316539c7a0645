#pragma once

#include "office/CodePage.h"
#include "office/doc/PropertyPages.h"
#include "office/doc/StyleSheet.h"
#include "office/doc/WordFile.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// The characters of a Word 6.0/95 document's 8-bit text. Each byte reads in the code page of
// its run's font: the font the run sets, or else its paragraph style's (through the styles it
// is based on), or else the style sheet's standard font. The font's character set names the
// code page, as the suite reads them:
// - a symbol font's bytes are U+F000 + byte;
// - the Korean, simplified and traditional Chinese sets read two bytes a character;
// - Shift-JIS, Mac, OEM-US and unknown sets read as Windows-1252, the OEM set as 858;
// - a byte a code page leaves undefined reads as in Windows-1252, and 0xA0 is always U+00A0.
class Word6Characters
{
public:
    explicit Word6Characters(const WordFile &word);
    ~Word6Characters();

    // The character of the byte at file offset `fc`, with the byte after it in `trail` (or -1
    // when it lies in another piece or past the story); `pair` says whether both made it. 0
    // for a byte that gives nothing.
    char16_t character(std::uint64_t fc, unsigned char byte, int trail, bool &pair);

private:
    struct Decoding
    {
        enum Kind { Windows1252, Symbol, SingleByte, DoubleByte } kind = Windows1252;
        const CodePage *page = nullptr;
    };

    Decoding decodingAt(std::uint64_t fc);
    Decoding decodingOfFont(unsigned font);
    unsigned styleFont(unsigned style);
    void readFonts();

    const WordFile &m_word;
    PropertyPages m_characterPages;
    PropertyPages m_paragraphPages;
    std::vector<unsigned char> m_fontCharsets;
    StyleSheet m_styles;
    std::vector<int> m_resolvedStyleFonts; // -1: not yet resolved
    std::map<unsigned, std::shared_ptr<const CodePage>> m_pages;
    // The decoding of the run last looked up and the file offsets it holds for.
    Decoding m_current;
    std::uint64_t m_currentStart = 0;
    std::uint64_t m_currentEnd = 0;
};
