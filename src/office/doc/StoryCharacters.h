#pragma once

#include "office/doc/PieceTable.h"
#include "office/doc/Word6Characters.h"
#include "office/doc/WordFile.h"

#include <cstdint>
#include <string>

// The characters of a range of CPs in order, read piece by piece a chunk at a time, so that a
// large document is never held twice, and a look ahead reads little more than it looks at.
// 8-bit text reads as Windows-1252, or through `eightBit` when it is given (a Word 6 document's).
class StoryCharacters
{
public:
    StoryCharacters(const WordFile &word, const PieceTable &pieces, std::uint32_t from, std::uint32_t end,
                    Word6Characters *eightBit = nullptr);

    // The next character, its CP and the piece that stores it; false past the end. A character
    // of two bytes takes two CPs, and gives the first.
    bool next(std::uint32_t &cp, char16_t &c, const Piece *&piece)
    {
        if (m_index == m_count && !load())
            return false;
        cp = m_chunkStart + m_index;
        piece = m_piece;
        if (!m_piece->compressed)
            c = char16_t(static_cast<unsigned char>(m_bytes[2 * std::size_t(m_index)]) |
                         static_cast<unsigned char>(m_bytes[2 * std::size_t(m_index) + 1]) << 8);
        else if (!m_eightBit)
            c = CompressedCharacter(static_cast<unsigned char>(m_bytes[m_index]));
        else
            return nextDecoded(cp, c);
        ++m_index;
        return true;
    }

private:
    bool load();
    bool nextDecoded(std::uint32_t cp, char16_t &c);

    const WordFile &m_word;
    const PieceTable &m_pieces;
    std::uint32_t m_end;
    std::size_t m_pieceIndex = 0;
    const Piece *m_piece = nullptr;
    std::uint32_t m_chunkStart = 0;
    std::uint32_t m_count = 0;
    std::uint32_t m_index = 0;
    std::uint32_t m_chunkSize;
    std::string m_bytes;
    Word6Characters *m_eightBit;
    bool m_skipFirst = false; // the chunk starts with the second byte of a character already read
};
