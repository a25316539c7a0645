#include "office/doc/SymbolCharacters.h"

#include "office/doc/Word6Sprms.h"

SymbolCharacters::SymbolCharacters(const WordFile &word, const PieceTable &pieces)
    : m_word(word), m_pieces(pieces), m_pages(word, PropertyPages::Kind::Character)
{
}

std::optional<char16_t> SymbolCharacters::symbolOf(std::string_view grpprl) const
{
    std::optional<char16_t> symbol;
    ForEachSprmOf(m_word.fib.word6, grpprl, [&](std::uint16_t sprm, std::string_view operand) {
        if (sprm != Sprm::Symbol || operand.size() < 4)
            return;
        // The font's index, then the code: 16 bits, or in Word 6 8 bits after a count.
        symbol = m_word.fib.word6 ? char16_t(static_cast<unsigned char>(operand[3])) : char16_t(ReadU16(operand, 2));
    });
    return symbol;
}

std::optional<char16_t> SymbolCharacters::at(const Piece &piece, std::uint32_t cp)
{
    const std::uint64_t fc = piece.fcOf(cp);
    if (&piece == m_piece && m_start <= fc && fc < m_end)
        return m_symbol;
    const PropertyPages::Run run = m_pages.at(fc);
    m_piece = &piece;
    m_start = run.start;
    m_end = run.end;
    m_symbol = symbolOf(run.properties);
    // A fast save's modifier of the piece comes after the page's properties.
    if (const std::optional<char16_t> symbol = symbolOf(m_pieces.modifierOf(piece)))
        m_symbol = symbol;
    if (run.start == run.end) // no run holds the offset: nothing to keep for the next look
        m_piece = nullptr;
    return m_symbol;
}
