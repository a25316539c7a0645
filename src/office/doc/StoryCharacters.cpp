#include "office/doc/StoryCharacters.h"

#include <algorithm>

namespace {
// Chunks start small and grow, so that a look a few characters ahead reads only a few.
constexpr std::uint32_t firstChunk = 256;
constexpr std::uint32_t largestChunk = 1 << 16;
} // namespace

StoryCharacters::StoryCharacters(const WordFile &word, const PieceTable &pieces, std::uint32_t from, std::uint32_t end)
    : m_word(word), m_pieces(pieces), m_end(end), m_chunkStart(from), m_chunkSize(firstChunk)
{
    const auto after = std::upper_bound(pieces.pieces.begin(), pieces.pieces.end(), from,
                                        [](std::uint32_t cp, const Piece &piece) { return cp < piece.cpEnd; });
    m_pieceIndex = std::size_t(after - pieces.pieces.begin());
}

bool StoryCharacters::load()
{
    const std::uint32_t start = m_chunkStart + m_count;
    while (m_pieceIndex < m_pieces.pieces.size() && m_pieces.pieces[m_pieceIndex].cpEnd <= start)
        ++m_pieceIndex;
    if (m_pieceIndex == m_pieces.pieces.size() || start >= m_end)
        return false;
    m_piece = &m_pieces.pieces[m_pieceIndex];
    const std::uint32_t from = std::max(start, m_piece->cpStart);
    m_count = std::min({m_chunkSize, m_piece->cpEnd - from, m_end - from});
    m_chunkSize = std::min(2 * m_chunkSize, largestChunk);
    m_bytes = m_word.document.read(m_piece->fcOf(from), std::size_t(m_count) * m_piece->width());
    m_chunkStart = from;
    m_index = 0;
    return true;
}
