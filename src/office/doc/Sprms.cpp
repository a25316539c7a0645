/*
 * Works out how many operand bytes follow a sprm's two-byte code, and reads an operand as a
 * little-endian number. The size comes from the code's top three bits or, for variable-size sprms,
 * from the operand's own size bytes. ForEachSprm uses SprmOperandSize to step from one sprm to the
 * next.
 */
#include "office/doc/Sprms.h"

namespace {
constexpr std::uint16_t changeTabs = 0xC615; // sprmPChgTabs: a size of 255 means "count them"

unsigned char byteAt(std::string_view bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]);
}
} // namespace

std::optional<std::size_t> SprmOperandSize(std::string_view bytes)
{
    // The caller must pass at least the two code bytes, since they are read unchecked.
    const auto code = std::uint16_t(byteAt(bytes, 0) | byteAt(bytes, 1) << 8);
    std::size_t size = 0;
    // For example, 0xB01F gives 5, a 2-byte operand, and 0x2416 gives 1, a 1-byte operand.
    switch (code >> 13) {
    case 0:
    case 1:
        size = 1;
        break;
    case 2:
    case 4:
    case 5:
        size = 2;
        break;
    case 3:
        size = 4;
        break;
    case 7:
        size = 3;
        break;
    default: // 6: the operand states its size
        if (bytes.size() < 3)
            return std::nullopt;
        if (code == Sprm::TableDefinition) { // a 16-bit size
            if (bytes.size() < 4)
                return std::nullopt;
            // The size is the 16-bit value plus one, so 0x0100 gives 257.
            size = std::size_t(byteAt(bytes, 2) | byteAt(bytes, 3) << 8) + 1;
        } else if (code == changeTabs && byteAt(bytes, 2) == 255) {
            const std::optional<std::size_t> counted = CountedTabsOperandSize(bytes.substr(2));
            if (!counted)
                return std::nullopt;
            size = *counted;
        } else {
            // The first byte counts the bytes after it, and the size includes that byte, so 5
            // gives 6.
            size = std::size_t(byteAt(bytes, 2)) + 1;
        }
    }
    // This runs for every case, so a fixed-size sprm cut off at the end also gives nothing.
    if (bytes.size() - 2 < size)
        return std::nullopt;
    return size;
}

std::optional<std::size_t> CountedTabsOperandSize(std::string_view operand)
{
    // Deleted tabs (two 16-bit numbers each after their count), then added ones (three bytes).
    std::size_t at = 1;
    if (operand.size() < at + 1)
        return std::nullopt;
    // Past the 255 byte and the deleted count come four bytes per deleted tab. With 2 deleted and
    // 1 added, this gives 1 + 1 + 8 + 1 + 3 = 14.
    at += 1 + 4 * std::size_t(byteAt(operand, at));
    if (operand.size() < at + 1)
        return std::nullopt;
    at += 1 + 3 * std::size_t(byteAt(operand, at));
    // This is not checked against the operand's length here; the caller's final check covers it.
    return at;
}

unsigned SprmValue(std::string_view operand)
{
    unsigned value = 0;
    // At most four bytes are used, so bytes 1F 30 give 0x301F.
    for (std::size_t i = 0; i < operand.size() && i < 4; ++i)
        value |= unsigned(byteAt(operand, i)) << (8 * i);
    return value;
}
