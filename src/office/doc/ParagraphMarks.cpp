#include "office/doc/ParagraphMarks.h"

#include "office/doc/Sprms.h"

#include <algorithm>

namespace {
constexpr std::size_t pageSize = 512;
constexpr std::size_t pageEntrySize = 13; // BxPap: a word offset and 12 reserved bytes

void applySprms(ParagraphMark &mark, std::string_view grpprl)
{
    ForEachSprm(grpprl, [&mark](std::uint16_t sprm, std::string_view operand) {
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
} // namespace

ParagraphMarks::ParagraphMarks(const WordFile &word, const PieceTable &pieces)
    : m_word(word), m_pieces(pieces), m_pages(word.plc(Fib::ParagraphPropertyPages, 4))
{
}

const std::string &ParagraphMarks::page(std::uint32_t number)
{
    auto found = m_loaded.find(number);
    if (found == m_loaded.end()) {
        std::optional<std::string> bytes = m_word.document.tryRead(std::uint64_t(number) * pageSize, pageSize);
        found = m_loaded.emplace(number, bytes ? std::move(*bytes) : std::string()).first;
    }
    return found->second;
}

std::string_view ParagraphMarks::pageSprms(std::uint64_t fc)
{
    // The page whose range of file offsets holds the mark, then the run within it.
    const std::vector<std::uint32_t> &bounds = m_pages.positions;
    const auto after = std::upper_bound(bounds.begin(), bounds.end(), fc);
    if (after == bounds.begin() || after == bounds.end())
        return {};
    const std::size_t index = std::size_t(after - bounds.begin()) - 1;
    const std::string_view bytes = page(ReadU32(m_pages.entry(index), 0) & 0x3FFFFF);
    if (bytes.size() != pageSize)
        return {};
    const std::size_t runs = static_cast<unsigned char>(bytes[pageSize - 1]);
    if (4 * (runs + 1) + pageEntrySize * runs > pageSize - 1)
        return {};
    std::size_t run = runs;
    for (std::size_t i = 0; i < runs; ++i) {
        if (ReadU32(bytes, 4 * i) <= fc && fc < ReadU32(bytes, 4 * (i + 1))) {
            run = i;
            break;
        }
    }
    if (run == runs)
        return {};
    const std::size_t offset = 2 * std::size_t(static_cast<unsigned char>(bytes[4 * (runs + 1) + pageEntrySize * run]));
    if (offset == 0 || offset + 1 >= pageSize)
        return {};
    // A count of 16-bit words, then the style (two bytes) and the sprms.
    std::size_t start = offset + 1;
    std::size_t length = 2 * std::size_t(static_cast<unsigned char>(bytes[offset]));
    if (length == 0) {
        start = offset + 2;
        length = 2 * std::size_t(static_cast<unsigned char>(bytes[offset + 1]));
    } else {
        length -= 1;
    }
    if (length < 2 || start + length > pageSize)
        return {};
    return bytes.substr(start + 2, length - 2);
}

ParagraphMark ParagraphMarks::at(const Piece &piece, std::uint32_t cp)
{
    ParagraphMark mark;
    applySprms(mark, pageSprms(piece.fcOf(cp)));
    // A fast save's modifier of the piece comes after the page's properties.
    if (piece.prm & 1) {
        const std::size_t index = piece.prm >> 1;
        if (index < m_pieces.grpprls.size())
            applySprms(mark, m_pieces.grpprls[index]);
    }
    return mark;
}
