#pragma once

#include "office/doc/PieceTable.h"
#include "office/doc/PropertyPages.h"
#include "office/doc/WordFile.h"

#include <cstdint>
#include <optional>

// Characters inserted as symbols: Word stores a placeholder in the text and the symbol's font
// and code in the run's character properties (sprmCSymbol). The text is the code as stored: a
// symbol font's private-use character, or a text font's own; in a Word 6 document one byte,
// read as Latin-1.
class SymbolCharacters
{
public:
    SymbolCharacters(const WordFile &word, const PieceTable &pieces);

    // The symbol shown in place of the character at `cp`, stored in `piece`; nothing when the
    // character is not a symbol's placeholder.
    std::optional<char16_t> at(const Piece &piece, std::uint32_t cp);

private:
    std::optional<char16_t> symbolOf(std::string_view grpprl) const;

    const WordFile &m_word;
    const PieceTable &m_pieces;
    PropertyPages m_pages;
    // The run last looked up, in the piece it was looked up for, and its symbol.
    const Piece *m_piece = nullptr;
    std::uint64_t m_start = 0;
    std::uint64_t m_end = 0;
    std::optional<char16_t> m_symbol;
};
