#pragma once

#include "office/doc/WordFile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The piece table: where each run of the document's characters (CPs) is stored in the main
// stream, 8-bit ("compressed") or UTF-16, in any order, with the property modifiers a fast save
// attached to it.
struct Piece
{
    std::uint32_t cpStart = 0;
    std::uint32_t cpEnd = 0;
    std::uint64_t fc = 0;    // byte offset of the first character in the main stream
    bool compressed = false; // one byte a character
    std::uint16_t prm = 0;   // property modifier: a single sprm, or an index into the grpprls

    std::uint32_t width() const { return compressed ? 1 : 2; }
    std::uint64_t fcOf(std::uint32_t cp) const { return fc + std::uint64_t(cp - cpStart) * width(); }
};

struct PieceTable
{
    std::vector<Piece> pieces;        // in CP order
    std::vector<std::string> grpprls; // the property modifiers' sprms (Prc entries)

    // The sprms a fast save attached to a piece, which come after its property pages'; empty
    // for a piece without them (a single-sprm modifier names none the reader looks at).
    std::string_view modifierOf(const Piece &piece) const
    {
        const std::size_t index = piece.prm >> 1;
        return (piece.prm & 1) && index < grpprls.size() ? std::string_view(grpprls[index]) : std::string_view();
    }
};

// Reads the piece table (the Clx) from the table stream; fails as damaged when it is missing,
// overlaps itself or points outside the main stream.
PieceTable ReadPieceTable(const WordFile &word);

// The character an 8-bit piece's byte stands for, as Windows-1252 maps it; 0 for the bytes that
// code page leaves undefined, which give nothing.
char16_t CompressedCharacter(unsigned char byte);
