#pragma once

#include <cstdint>
#include <string_view>

// The tokens of an RTF file: group starts and ends, control words with their optional number,
// control symbols, `\'hh` bytes, runs of text bytes and `\binN` data. Line ends in the source
// are not text and never reach a run; a backslash before a line end reads as the word "par".
struct RtfToken
{
    enum class Kind { GroupStart, GroupEnd, Word, Symbol, HexByte, Text, Binary, End };

    Kind kind = Kind::End;
    std::string_view word;  // a control word's letters; a run of text; binary data
    bool hasNumber = false; // a control word's number, held within the range of 32 bits
    std::int32_t number = 0;
    char symbol = 0;        // a control symbol's character
    unsigned char byte = 0; // a `\'hh` byte
};

class RtfTokenizer
{
public:
    explicit RtfTokenizer(std::string_view bytes) : m_bytes(bytes) {}

    // The next token, or End at the end of the bytes. `\binN` with N past the end of the file
    // is reported through `damaged()` and ends the tokens.
    RtfToken next();
    bool damaged() const { return m_damaged; }

private:
    RtfToken controlWord();

    std::string_view m_bytes;
    std::size_t m_at = 0;
    bool m_damaged = false;
};
