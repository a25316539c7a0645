/*
 * Hands out a story's characters by loading one chunk at a time from the piece that holds the next
 * CP, doubling the chunk size up to 65536 characters. load finds the piece, reads the chunk's
 * bytes and resets the index; next reads from the chunk. nextDecoded handles 8-bit text that goes
 * through Word6Characters, where a two-byte character can straddle two chunks.
 */
#include "office/doc/StoryCharacters.h"

#include <algorithm>

namespace {
// Chunks start small and grow, so that a look a few characters ahead reads only a few.
constexpr std::uint32_t firstChunk = 256;
constexpr std::uint32_t largestChunk = 1 << 16;
} // namespace

StoryCharacters::StoryCharacters(const WordFile &word, const PieceTable &pieces, std::uint32_t from, std::uint32_t end,
                                 Word6Characters *eightBit)
    : m_word(word), m_pieces(pieces), m_end(end), m_chunkStart(from), m_chunkSize(firstChunk), m_eightBit(eightBit)
{
    // This gives the first piece ending after from, which is either the piece that holds it or the
    // next one.
    const auto after = std::upper_bound(pieces.pieces.begin(), pieces.pieces.end(), from,
                                        [](std::uint32_t cp, const Piece &piece) { return cp < piece.cpEnd; });
    m_pieceIndex = std::size_t(after - pieces.pieces.begin());
}

bool StoryCharacters::load()
{
    // This is where the last chunk ended; on the first load m_count is 0, so it is from.
    const std::uint32_t start = m_chunkStart + m_count;
    while (m_pieceIndex < m_pieces.pieces.size() && m_pieces.pieces[m_pieceIndex].cpEnd <= start)
        ++m_pieceIndex;
    if (m_pieceIndex == m_pieces.pieces.size() || start >= m_end)
        return false;
    m_piece = &m_pieces.pieces[m_pieceIndex];
    // A CP in a gap between pieces moves to the next piece's start.
    const std::uint32_t from = std::max(start, m_piece->cpStart);
    // The chunk is cut at the piece's end and at the story's end, so a 256-CP chunk with 100 CPs
    // left in the piece reads 100.
    m_count = std::min({m_chunkSize, m_piece->cpEnd - from, m_end - from});
    m_chunkSize = std::min(2 * m_chunkSize, largestChunk);
    m_bytes = m_word.document.read(m_piece->fcOf(from), std::size_t(m_count) * m_piece->width());
    m_chunkStart = from;
    m_index = 0;
    // The byte that opens this chunk was the trail of a pair already returned, and if it is the
    // chunk's only byte, the next chunk is loaded.
    if (m_skipFirst) {
        m_skipFirst = false;
        if (++m_index == m_count)
            return load();
    }
    return true;
}

bool StoryCharacters::nextDecoded(std::uint32_t cp, char16_t &c)
{
    const std::uint64_t fc = m_piece->fcOf(cp);
    const auto byte = static_cast<unsigned char>(m_bytes[m_index]);
    // The byte after, when the same piece holds it within the range; it may lie in the next chunk.
    int trail = -1;
    if (m_index + 1 < m_count) {
        trail = static_cast<unsigned char>(m_bytes[m_index + 1]);
    } else if (cp + 1 < std::min(m_piece->cpEnd, m_end)) {
        if (const std::optional<std::string> after = m_word.document.tryRead(fc + 1, 1))
            trail = static_cast<unsigned char>((*after)[0]);
    }
    bool pair = false;
    c = m_eightBit->character(fc, byte, trail, pair);
    m_index += pair ? 2 : 1;
    // A pair whose trail lay in the next chunk leaves m_index one past m_count, so it is clamped
    // for next() to load again, and the next load skips that byte.
    if (m_index > m_count) {
        m_index = m_count;
        m_skipFirst = true;
    }
    return true;
}
