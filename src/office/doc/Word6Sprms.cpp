/*
 * Finds how long the operand of each one-byte Word 6 sprm is, using a 256-entry table built at
 * compile time from runs of codes, and maps the few sprms the reader uses to their Word 97 codes.
 * Word6SprmOperandSize reads the code byte and looks up its kind. For counted kinds it also reads
 * the count that follows the code. It returns nothing when the code is unknown or the operand
 * would run past the input. ForEachWord6Sprm relies on this to step from one sprm to the next.
 */
#include "office/doc/Word6Sprms.h"

#include <array>

namespace {
// Operand sizes by code: 1 to 12 bytes; None: no operand; Variable: a count byte, then that
// many; Long: a 16-bit count; Tabs: sprmPChgTabs, whose count byte may be 255; Unknown: not a
// code Word 6 writes.
enum : unsigned char { Unknown = 0, Variable = 0xFD, Long = 0xFE, Tabs = 0xFF, None = 0xFC };

// The operand sizes of the codes Word 6 writes, by runs of codes: first, last, size.
struct CodeSizes
{
    unsigned char first;
    unsigned char last;
    unsigned char size;
};
constexpr CodeSizes codeSizes[] = {
    // Paragraph sprms.
    {2, 2, 2},
    {3, 3, Variable},
    {4, 11, 1},
    {12, 12, Variable},
    {13, 14, 1},
    {15, 15, Variable},
    {16, 19, 2},
    {20, 20, 4},
    {21, 22, 2},
    {23, 23, Tabs},
    {24, 25, 1},
    {26, 28, 2},
    {29, 29, 1},
    {30, 36, 2},
    {37, 37, 1},
    {38, 43, 2},
    {44, 44, 1},
    {45, 49, 2},
    {50, 51, 1},
    {52, 52, Variable},
    // Character sprms.
    {65, 67, 1},
    {68, 68, Variable},
    {69, 69, 2},
    {70, 70, 4},
    {71, 71, 1},
    {72, 72, 2},
    {73, 73, 3},
    {74, 74, Variable},
    {75, 75, 1},
    {80, 80, 2},
    {81, 81, Variable},
    {82, 83, None},
    {85, 92, 1},
    {93, 93, 2},
    {94, 94, 1},
    {95, 95, 3},
    {96, 97, 2},
    {98, 98, 1},
    {99, 99, 2},
    {100, 100, 1},
    {101, 101, 2},
    {102, 102, 1},
    {103, 103, Variable},
    {104, 104, 1},
    {105, 106, Variable},
    {107, 107, 2},
    {108, 108, Variable},
    {109, 110, 2},
    {117, 119, 1},
    {120, 120, Variable},
    {121, 124, 2},
    // Section sprms.
    {131, 132, 1},
    {133, 133, Variable},
    {136, 137, 3},
    {138, 139, 1},
    {140, 141, 2},
    {142, 143, 1},
    {144, 145, 2},
    {146, 147, 1},
    {148, 149, 2},
    {150, 153, 1},
    {154, 157, 2},
    {158, 159, 1},
    {160, 161, 2},
    {162, 163, 1},
    {164, 171, 2},
    // Table sprms.
    {182, 184, 2},
    {185, 186, 1},
    {187, 187, 12},
    {188, 188, Long},
    {189, 189, 2},
    {190, 190, Long},
    {191, 191, Variable},
    {192, 192, 4},
    {193, 193, 5},
    {194, 194, 4},
    {195, 195, 2},
    {196, 196, 4},
    {197, 198, 2},
    {199, 199, 5},
    {200, 200, 4},
};

// Codes that no run covers keep the zero the array was initialized with, which reads as Unknown.
constexpr std::array<unsigned char, 256> operandSizes = [] {
    std::array<unsigned char, 256> sizes{};
    for (const CodeSizes &run : codeSizes) {
        // The counter is wider than a byte so that a run ending at 255 would still end the loop.
        for (unsigned code = run.first; code <= run.last; ++code)
            sizes[code] = run.size;
    }
    return sizes;
}();

unsigned char byteAt(std::string_view bytes, std::size_t at)
{
    // The cast makes bytes above 127 index the table as 128 to 255, not as negative values where
    // char is signed.
    return static_cast<unsigned char>(bytes[at]);
}
} // namespace

std::optional<std::size_t> Word6SprmOperandSize(std::string_view bytes)
{
    if (bytes.empty())
        return std::nullopt;
    // This counts the operand bytes after the code byte; the caller steps over 1 + size.
    std::size_t size = 0;
    switch (const unsigned char kind = operandSizes[byteAt(bytes, 0)]) {
    case Unknown:
        return std::nullopt;
    case None:
        break;
    case Variable:
        if (bytes.size() < 2)
            return std::nullopt;
        // The count byte is part of the operand: the bytes 3, 4, ... give size 5, which is the
        // count byte plus four data bytes.
        size = 1 + std::size_t(byteAt(bytes, 1));
        break;
    case Long:
        // The count is little-endian in the two bytes after the code: 0x05 0x01 gives 261, so size
        // is 262.
        if (bytes.size() < 3)
            return std::nullopt;
        // As in Word 97, the count is one more than the bytes that follow it.
        size = 1 + std::size_t(byteAt(bytes, 1) | byteAt(bytes, 2) << 8);
        break;
    case Tabs:
        if (bytes.size() < 2)
            return std::nullopt;
        // A count below 255 is read as a plain counted operand; 255 hands the bytes from the count
        // on to CountedTabsOperandSize, whose result is the whole size.
        if (byteAt(bytes, 1) != 255) {
            size = 1 + std::size_t(byteAt(bytes, 1));
        } else {
            const std::optional<std::size_t> counted = CountedTabsOperandSize(bytes.substr(1));
            if (!counted)
                return std::nullopt;
            size = *counted;
        }
        break;
    default:
        // Fixed sizes of 1 to 12 are stored as they are, so the kind is the byte count: code 20
        // gives 4.
        size = kind;
    }
    // The input is not empty here, so the subtraction cannot wrap: code 20 with only 3 bytes
    // leaves 2, less than 4, so the result is nothing.
    if (bytes.size() - 1 < size)
        return std::nullopt;
    return size;
}

std::uint16_t Word97Sprm(unsigned char word6Code)
{
    // Any other code gives 0, which ForEachWord6Sprm steps over without visiting.
    switch (word6Code) {
    case 24:
        return Sprm::InTable;
    case 25:
        return Sprm::RowEnd;
    case 46:
        return Sprm::DropCap;
    case 74:
        return Sprm::Symbol;
    case 93:
        return Sprm::Font;
    default:
        return 0;
    }
}
