#include "office/doc/WordFile.h"

#include "office/package/PackagePart.h"

#include <algorithm>

namespace {
constexpr std::uint16_t wordIdentifier = 0xA5EC;
constexpr std::uint16_t word6Identifier = 0xA5DC;

// A Word 6 FIB: fixed fields, then the FC/LCB pairs in two runs, the first 38 from 0x58, the
// rest from 0x192 (past a few 16-bit counts), as far as the text's start allows.
void readWord6Fib(Fib &fib, const CompoundFile &file, const CompoundFile::Stream &document)
{
    constexpr std::size_t firstPairs = 0x58;
    constexpr std::size_t laterPairs = 0x192;
    constexpr std::size_t firstRun = 38;
    // There are 48 pairs, indices 0 to 47, so the EndnoteReferences pair and the one after it are
    // included.
    constexpr std::size_t pairsRead = Fib::EndnoteReferences + 2;
    // 0x192 + 8 × (48 − 38) = 402 + 80 = 482 bytes, which reaches the end of the last wanted pair.
    const std::uint64_t wanted = laterPairs + 8 * (pairsRead - firstRun);
    const auto header = document.tryRead(0, std::size_t(std::min<std::uint64_t>(wanted, document.size())));
    // The header must reach at least the start of the first pair run at 0x58.
    if (!header || header->size() < firstPairs)
        file.damaged(QStringLiteral("its Word document header is too short."));
    fib.complex = ReadU16(*header, 10) & 0x0004;
    fib.fcMin = ReadU32(*header, 0x18);
    fib.ccpText = ReadU32(*header, 0x34);
    // A pair is read only while it ends at or below both fcMin and the bytes read. With fcMin
    // 0x300 and 482 bytes read, end is 482, and the last pair (i = 47) ends at 402 + 72 + 8 = 482,
    // so it is kept.
    const std::uint64_t end = std::min<std::uint64_t>(fib.fcMin, header->size());
    for (std::size_t i = 0; i < pairsRead; ++i) {
        // Indices 0 to 37 come from 0x58 and the rest from 0x192, in Word 97 order, so the
        // Structure indices work for both layouts.
        const std::uint64_t at = i < firstRun ? firstPairs + 8 * i : laterPairs + 8 * (i - firstRun);
        if (at + 8 > end)
            break;
        fib.fcLcb.push_back(ReadU32(*header, at));
        fib.fcLcb.push_back(ReadU32(*header, at + 4));
    }
}
} // namespace

std::uint16_t ReadU16(std::string_view bytes, std::size_t at)
{
    // There is no bounds check: at + 2 must not exceed bytes.size().
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data() + at);
    return std::uint16_t(p[0] | p[1] << 8);
}

std::uint32_t ReadU32(std::string_view bytes, std::size_t at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data() + at);
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

Fib ReadFib(const CompoundFile &file, const CompoundFile::Stream &document)
{
    // The identifier (offset 0), nFib (offset 2) and flags (offset 10) all lie in these fixed
    // bytes.
    const auto fixed = document.tryRead(0, 34);
    const std::uint16_t identifier = fixed ? ReadU16(*fixed, 0) : 0;
    if (identifier != wordIdentifier && identifier != word6Identifier)
        file.damaged(QStringLiteral("its Word document stream does not begin as a Word document's does."));
    Fib fib;
    fib.nFib = ReadU16(*fixed, 2);
    // nFib values below 0xC1 mark a Word 6.0/95 FIB.
    fib.word6 = fib.nFib < firstWord97Fib;
    const std::uint16_t flags = ReadU16(*fixed, 10);
    fib.encrypted = flags & 0x0100;
    // Word 6 knows neither a second table stream nor obfuscation; the bits mean other things.
    fib.tableStreamOne = !fib.word6 && (flags & 0x0200);
    fib.obfuscated = !fib.word6 && (flags & 0x8000);
    // Past its first 68 bytes, the FIB of an encrypted file is encrypted too.
    if (fib.encrypted || fib.obfuscated)
        return fib;
    if (fib.word6) {
        readWord6Fib(fib, file, document);
        return fib;
    }

    // Three arrays follow, each after its count: 16-bit words, 32-bit words, FC/LCB pairs.
    std::uint64_t at = 32;
    // The 16-bit words counted at offset 32 are skipped: csw 14 moves `at` to 32 + 2 + 28 = 62.
    const std::uint16_t csw = ReadU16(document.read(at, 2), 0);
    at += 2 + 2 * std::uint64_t(csw);
    const std::uint16_t cslw = ReadU16(document.read(at, 2), 0);
    const std::string longs = document.read(at + 2, 4 * std::size_t(cslw));
    // ccpText is the fourth 32-bit word (offset 12), so fewer than four words cannot hold it.
    if (cslw < 4)
        file.damaged(QStringLiteral("its Word document header is too short."));
    fib.ccpText = ReadU32(longs, 12);
    at += 2 + 4 * std::uint64_t(cslw);
    const std::uint16_t pairs = ReadU16(document.read(at, 2), 0);
    // fcLcb is stored flat, fc then lcb for each pair, which is why Fib::fc reads index 2s and
    // Fib::lcb reads 2s + 1.
    const std::string fcLcb = document.read(at + 2, 8 * std::size_t(pairs));
    fib.fcLcb.reserve(2 * std::size_t(pairs));
    for (std::size_t i = 0; i < 2 * std::size_t(pairs); ++i)
        fib.fcLcb.push_back(ReadU32(fcLcb, 4 * i));
    return fib;
}

Plc WordFile::plc(Fib::Structure structure, std::size_t entrySize) const
{
    Plc plc;
    plc.entrySize = entrySize;
    const std::uint32_t size = fib.lcb(structure);
    // Fewer than 4 bytes cannot hold even one position, so the plex stays empty and count() is 0.
    if (size < 4)
        return plc;
    // A plex of n entries takes 4(n + 1) + n × entrySize bytes: lcb 28 with entrySize 8 gives (28
    // − 4) / 12 = 2 entries and 3 positions.
    const std::size_t count = (size - 4) / (4 + entrySize);
    const std::string bytes = table.read(fib.fc(structure), size);
    plc.positions.reserve(count + 1);
    for (std::size_t i = 0; i <= count; ++i)
        plc.positions.push_back(ReadU32(bytes, 4 * i));
    plc.entries = bytes.substr(4 * (count + 1), count * entrySize);
    return plc;
}
