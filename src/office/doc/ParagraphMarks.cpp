/*
 * Reads what a paragraph mark says about tables, drop caps, frames and row geometry by walking
 * sprm lists for the paragraph. at() starts from the style's frame, cached once per style, then
 * applies the mark's page properties and then the piece's fast-save modifier, so a later sprm
 * overwrites an earlier value. A moved-properties sprm sends the walk into the Data stream once
 * and no deeper.
 */
#include "office/doc/ParagraphMarks.h"

#include "office/doc/Word6Sprms.h"

namespace {
// A signed 16-bit operand.
int signedValue(std::string_view operand)
{
    // Only the first two bytes count, taken as signed, so 0xFFFF reads as -1.
    return static_cast<std::int16_t>(SprmValue(operand.substr(0, 2)));
}

// The outer edges of a row from its table definition: a 16-bit size, the count of cells, then
// the edges of the cells from left to right.
void readEdges(RowGeometry &row, std::string_view operand)
{
    if (operand.size() < 3)
        return;
    // The byte after the 16-bit size is the cell count, and n cells need n+1 edges: two cells need
    // 9 bytes, with the left edge at 3 and the right at 7.
    const std::size_t cells = static_cast<unsigned char>(operand[2]);
    // With no cells or too few bytes, the row keeps whatever an earlier sprm gave it.
    if (cells == 0 || operand.size() < 3 + 2 * (cells + 1))
        return;
    row.defined = true;
    row.left = signedValue(operand.substr(3));
    row.right = signedValue(operand.substr(3 + 2 * cells));
}
} // namespace

void ParagraphMarks::apply(ParagraphMark &mark, Frame &frame, std::string_view grpprl, bool followMoved) const
{
    ForEachSprmOf(m_word.fib.word6, grpprl, [&](std::uint16_t sprm, std::string_view operand) {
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
            // Any nonzero value in the low three bits counts as a drop cap.
            mark.dropCap = (SprmValue(operand) & 0x7) != 0;
            break;
        case Sprm::FramePlace:
            // Only a position's reference or a wrapping marks the frame as placed; sizes and
            // offsets alone do not.
            frame.place = SprmValue(operand);
            frame.placed = true;
            break;
        case Sprm::FrameWrap:
            frame.wrap = SprmValue(operand);
            frame.placed = true;
            break;
        case Sprm::FrameX:
            frame.x = signedValue(operand);
            break;
        case Sprm::FrameY:
            frame.y = signedValue(operand);
            break;
        case Sprm::FrameWidth:
            frame.width = signedValue(operand);
            break;
        case Sprm::FrameHeight:
            frame.height = signedValue(operand);
            break;
        case Sprm::FrameFromTextX:
            frame.fromTextX = signedValue(operand);
            break;
        case Sprm::FrameFromTextY:
            frame.fromTextY = signedValue(operand);
            break;
        case Sprm::TableDefinition:
            readEdges(mark.row, operand);
            break;
        case Sprm::TableAlignment:
        case Sprm::TableAlignmentNew:
            // Any value but 1 clears centring that an earlier sprm set.
            mark.row.centred = SprmValue(operand) == 1;
            break;
        case Sprm::TablePlace:
        case Sprm::TableY:
            mark.row.positioned = true;
            break;
        case Sprm::TableX:
            mark.row.positioned = true;
            mark.row.x = signedValue(operand);
            break;
        case Sprm::MovedProperties: {
            // Properties too long for the page, in the Data stream after their 16-bit size;
            // they do not move on again.
            if (!followMoved || !m_word.data)
                break;
            // The operand is an offset into the Data stream, where a 16-bit size precedes the
            // sprms.
            const std::uint32_t at = SprmValue(operand);
            const std::optional<std::string> size = m_word.data->tryRead(at, 2);
            if (!size)
                break;
            // Passing false stops a moved-properties sprm inside the moved bytes from being
            // followed again; unreadable bytes are skipped.
            if (const std::optional<std::string> moved = m_word.data->tryRead(at + 2, ReadU16(*size, 0)))
                apply(mark, frame, *moved, false);
            break;
        }
        default:
            break;
        }
    });
}

ParagraphMarks::ParagraphMarks(const WordFile &word, const PieceTable &pieces)
    : m_word(word), m_pieces(pieces), m_pages(word, PropertyPages::Kind::Paragraph), m_styles(word),
      m_styleFrames(m_styles.size())
{
}

// A style index past the sheet gives an unplaced default frame.
ParagraphMarks::Frame ParagraphMarks::styleFrame(unsigned style)
{
    if (style >= m_styles.size())
        return {};
    std::optional<Frame> &frame = m_styleFrames[style];
    if (!frame) {
        frame.emplace();
        // Only the frame values of each style in the chain are kept; the table and drop-cap flags
        // a style sets are thrown away, and moved properties are not followed.
        m_styles.forChain(style, [&](const StyleSheet::Style &link) {
            ParagraphMark ignored;
            apply(ignored, *frame, link.paragraph, false);
        });
    }
    return *frame;
}

ParagraphMark ParagraphMarks::at(const Piece &piece, std::uint32_t cp)
{
    ParagraphMark mark;
    // The style comes first, then the sprms; the paragraph's own frame properties override its
    // style's, value by value.
    const std::string_view properties = m_pages.at(piece.fcOf(cp)).properties;
    // The first 16 bits of the properties are the style index; with fewer than two bytes there is
    // no style.
    Frame frame = properties.size() >= 2 ? styleFrame(ReadU16(properties, 0)) : Frame{};
    const bool styleFramed = frame.placed && !frame.empty();
    // Clearing placed lets it report only whether the paragraph's own sprms place it, while
    // styleFramed keeps the style's answer.
    frame.placed = false;
    if (properties.size() >= 2)
        apply(mark, frame, properties.substr(2), true);
    apply(mark, frame, m_pieces.modifierOf(piece), true);
    // A style frame with x 100 that the paragraph sets back to 0, with nothing else set, ends
    // empty and so not framed.
    mark.framed = (frame.placed || styleFramed) && !frame.empty();
    return mark;
}
