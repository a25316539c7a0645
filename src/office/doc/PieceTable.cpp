/*
 * Builds the map from CP ranges to byte offsets in the main stream and maps the bytes of 8-bit
 * pieces to UTF-16. A Word 6 document not saved fast gets one 8-bit piece; otherwise the Clx is
 * parsed as a run of Prc blocks, whose sprms prm indexes refer to, followed by one Pcdt holding
 * the piece PLC. Each piece must follow the last without gap or overlap, be non-empty and lie
 * wholly within the main stream, or reading fails as damaged.
 */
#include "office/doc/PieceTable.h"

#include "office/package/PackagePart.h"

namespace {
constexpr unsigned char prcMarker = 0x01;
constexpr unsigned char pcdtMarker = 0x02;
// Bit 30 of a piece's offset marks it 8-bit; the offset is then stored doubled.
constexpr std::uint32_t compressedBit = 0x40000000;
// A piece descriptor: 2 bytes of flags, a 32-bit offset at 2, the 16-bit prm at 6.
constexpr std::size_t pieceDescriptorSize = 8;
} // namespace

char16_t CompressedCharacter(unsigned char byte)
{
    // Windows-1252, as the suite reads them: the five bytes that code page leaves undefined
    // give nothing.
    static constexpr char16_t high[32] = {0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x0000, 0x017D, 0x0000,
                                          0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178};
    // Only bytes 0x80 to 0x9F go through the table; every other byte is the code point of the same
    // value.
    return byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : char16_t(byte);
}

PieceTable ReadPieceTable(const WordFile &word)
{
    const auto damaged = [&word] { FailReading(word.path, QStringLiteral("is damaged: its piece table is damaged.")); };
    // A Word 6 document not saved fast holds its text in one run of bytes from fcMin.
    if (word.fib.word6 && !word.fib.complex) {
        PieceTable table;
        // A document with no text gets no pieces.
        if (word.fib.ccpText == 0)
            return table;
        const Piece piece{0, word.fib.ccpText, word.fib.fcMin, true, 0};
        // The stream's size minus the offset is compared instead of adding, so no sum can wrap;
        // with a 1000-byte stream, fcMin 900 and ccpText 150, 150 exceeds 100 and reading fails.
        if (piece.fc > word.document.size() || piece.cpEnd > word.document.size() - piece.fc)
            FailReading(word.path, QStringLiteral("is damaged: its text lies past the end of its stream."));
        table.pieces.push_back(piece);
        return table;
    }
    const std::uint32_t size = word.fib.lcb(Fib::PieceTable);
    const std::string clx = word.table.read(word.fib.fc(Fib::PieceTable), size);
    PieceTable table;
    std::size_t at = 0;
    // Each Prc is the marker, a 16-bit size and that many bytes of sprms, stored in the order a
    // prm's index counts them.
    while (at < clx.size() && static_cast<unsigned char>(clx[at]) == prcMarker) {
        if (at + 3 > clx.size())
            damaged();
        const std::size_t length = ReadU16(clx, at + 1);
        if (at + 3 + length > clx.size())
            damaged();
        table.grpprls.push_back(clx.substr(at + 3, length));
        at += 3 + length;
    }
    if (at + 5 > clx.size() || static_cast<unsigned char>(clx[at]) != pcdtMarker)
        damaged();
    const std::size_t length = ReadU32(clx, at + 1);
    at += 5;
    // The PLC for n pieces takes 4(n+1) + 8n = 4 + 12n bytes, so at least 12 are needed for one
    // piece, and a length of 28 gives two pieces.
    if (length > clx.size() - at || length < 4 + pieceDescriptorSize)
        damaged();
    const std::size_t count = (length - 4) / (4 + pieceDescriptorSize);
    // The descriptors follow the count+1 CP bounds.
    const std::size_t descriptors = at + 4 * (count + 1);
    table.pieces.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        Piece piece;
        piece.cpStart = ReadU32(clx, at + 4 * i);
        piece.cpEnd = ReadU32(clx, at + 4 * (i + 1));
        const std::uint32_t fc = ReadU32(clx, descriptors + pieceDescriptorSize * i + 2);
        piece.prm = ReadU16(clx, descriptors + pieceDescriptorSize * i + 6);
        // Word 6 stores every piece 8-bit, at the offset as it stands.
        piece.compressed = word.fib.word6 || (fc & compressedBit);
        // The flag is cleared and the offset halved: a stored 0x40000800 gives byte 0x400.
        piece.fc = piece.compressed && !word.fib.word6 ? (fc & ~compressedBit) / 2 : fc;
        // Pieces follow each other in CP order, none overlapping another or empty.
        if (piece.cpEnd <= piece.cpStart || (i > 0 && piece.cpStart != table.pieces.back().cpEnd))
            damaged();
        // The span is widened to 64 bits before doubling, so a UTF-16 piece's byte count cannot
        // wrap.
        const std::uint64_t bytes = std::uint64_t(piece.cpEnd - piece.cpStart) * piece.width();
        if (piece.fc > word.document.size() || bytes > word.document.size() - piece.fc)
            damaged();
        table.pieces.push_back(piece);
    }
    return table;
}
