#include "office/doc/ParagraphMarks.h"

#include "office/doc/Word6Sprms.h"

void ParagraphMarks::apply(ParagraphMark &mark, std::string_view grpprl) const
{
    ForEachSprmOf(m_word.fib.word6, grpprl, [&mark](std::uint16_t sprm, std::string_view operand) {
        switch (sprm) {
        case Sprm::InTable:
            mark.inTable = SprmValue(operand) != 0;
            break;
        case Sprm::RowEnd:
            mark.rowEnd = SprmValue(operand) != 0;
            break;
        case Sprm::TableDepth:
            mark.depth = SprmValue(operand);
            break;
        case Sprm::InnerCell:
            mark.innerCell = SprmValue(operand) != 0;
            break;
        case Sprm::InnerRowEnd:
            mark.innerRowEnd = SprmValue(operand) != 0;
            break;
        case Sprm::DropCap:
            mark.dropCap = (SprmValue(operand) & 0x7) != 0;
            break;
        default:
            break;
        }
    });
}

ParagraphMarks::ParagraphMarks(const WordFile &word, const PieceTable &pieces)
    : m_word(word), m_pieces(pieces), m_pages(word, PropertyPages::Kind::Paragraph)
{
}

ParagraphMark ParagraphMarks::at(const Piece &piece, std::uint32_t cp)
{
    ParagraphMark mark;
    // The style comes first, then the sprms.
    const std::string_view properties = m_pages.at(piece.fcOf(cp)).properties;
    if (properties.size() >= 2)
        apply(mark, properties.substr(2));
    // A fast save's modifier of the piece comes after the page's properties.
    if (piece.prm & 1) {
        const std::size_t index = piece.prm >> 1;
        if (index < m_pieces.grpprls.size())
            apply(mark, m_pieces.grpprls[index]);
    }
    return mark;
}
