#pragma once

#include "office/package/CompoundFile.h"

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The parts of a Word binary document that its text is read from: the main stream
// ("WordDocument"), the table stream it names, the Data stream, and the file information block
// (FIB) at the main stream's start, which says where every structure lies. A Word 6.0/95 document keeps its
// structures in the main stream, its text 8-bit, and its sprms one byte long.
struct Fib
{
    // The FIB's pointers into the table stream, by their index in the FibRgFcLcb97 array (a
    // Word 6 FIB holds them in the same order).
    enum Structure {
        StyleSheet = 1,
        FootnoteReferences = 2,
        Sections = 6,
        CharacterPropertyPages = 12,
        ParagraphPropertyPages = 13,
        FontTable = 15,
        DocumentProperties = 31,
        PieceTable = 33,
        EndnoteReferences = 46,
    };

    std::uint16_t nFib = 0;
    bool word6 = false;   // a Word 6.0/95 document
    bool complex = false; // a Word 6 document keeps a piece table only when it was saved fast
    bool encrypted = false;
    bool obfuscated = false;
    bool tableStreamOne = false; // the table stream is "1Table" rather than "0Table"
    std::uint32_t fcMin = 0;     // where a Word 6 document's text starts
    std::uint32_t ccpText = 0;   // characters of the main story
    std::vector<std::uint32_t> fcLcb;

    // Where a structure lies in the table stream; {0, 0} when the FIB does not say.
    std::uint32_t fc(Structure s) const { return std::size_t(2 * s + 1) < fcLcb.size() ? fcLcb[2 * s] : 0; }
    std::uint32_t lcb(Structure s) const { return std::size_t(2 * s + 1) < fcLcb.size() ? fcLcb[2 * s + 1] : 0; }
};

// The FIB's first bytes say which Word wrote the file: Word 97 and later from nFib 0xC1 on,
// Word 6.0 and Word 95 before.
constexpr std::uint16_t firstWord97Fib = 0xC1;

// A plex: n + 1 character positions, then n entries of a fixed size.
struct Plc
{
    std::vector<std::uint32_t> positions;
    std::string entries;
    std::size_t entrySize = 0;

    std::size_t count() const { return positions.empty() ? 0 : positions.size() - 1; }
    std::string_view entry(std::size_t i) const { return std::string_view(entries).substr(i * entrySize, entrySize); }
};

struct WordFile
{
    QString path;
    CompoundFile::Stream document;
    CompoundFile::Stream table;
    Fib fib;
    // Pictures, objects, and properties too long for a property page; not every document has one.
    std::optional<CompoundFile::Stream> data;

    // The plex a structure of the FIB points to in the table stream, or an empty one when the
    // document has none; fails as damaged when it lies outside the stream.
    Plc plc(Fib::Structure structure, std::size_t entrySize) const;
};

// Reads the FIB at the start of the main stream, failing with a description naming the file
// when it is not a Word document's.
Fib ReadFib(const CompoundFile &file, const CompoundFile::Stream &document);

std::uint16_t ReadU16(std::string_view bytes, std::size_t at);
std::uint32_t ReadU32(std::string_view bytes, std::size_t at);
