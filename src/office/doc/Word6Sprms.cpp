#include "office/doc/Word6Sprms.h"

#include <array>

namespace {
// Operand sizes by code: 1 to 12 bytes; None: no operand; Variable: a count byte, then that
// many; Long: a 16-bit count; Tabs: sprmPChgTabs, whose count byte may be 255; Unknown: not a code Word 6 writes.
enum : unsigned char { Unknown = 0, Variable = 0xFD, Long = 0xFE, Tabs = 0xFF, None = 0xFC };

constexpr std::array<unsigned char, 256> operandSizes = [] {
    std::array<unsigned char, 256> sizes{};
    const auto set = [&sizes](unsigned first, unsigned last, unsigned char size) {
        for (unsigned code = first; code <= last; ++code)
            sizes[code] = size;
    };
    // Paragraph sprms.
    sizes[2] = 2;
    sizes[3] = Variable;
    set(4, 11, 1);
    sizes[12] = Variable;
    set(13, 14, 1);
    sizes[15] = Variable;
    set(16, 19, 2);
    sizes[20] = 4;
    set(21, 22, 2);
    sizes[23] = Tabs;
    set(24, 25, 1);
    set(26, 28, 2);
    sizes[29] = 1;
    set(30, 36, 2);
    sizes[37] = 1;
    set(38, 43, 2);
    sizes[44] = 1;
    set(45, 49, 2);
    set(50, 51, 1);
    sizes[52] = Variable;
    // Character sprms.
    set(65, 66, 1);
    sizes[67] = Variable;
    sizes[68] = 2;
    sizes[69] = 4;
    sizes[70] = 1;
    sizes[71] = 2;
    sizes[72] = 3;
    sizes[73] = Variable;
    sizes[74] = 1;
    sizes[80] = 2;
    sizes[81] = Variable;
    set(82, 83, None);
    set(85, 92, 1);
    sizes[93] = 2;
    sizes[94] = 1;
    sizes[95] = 3;
    set(96, 97, 2);
    sizes[98] = 1;
    sizes[99] = 2;
    sizes[100] = 1;
    sizes[101] = 2;
    sizes[102] = 1;
    sizes[103] = Variable;
    sizes[104] = 1;
    set(105, 106, Variable);
    sizes[107] = 2;
    sizes[108] = Variable;
    set(109, 110, 2);
    set(117, 119, 1);
    sizes[120] = Variable;
    set(121, 124, 2);
    // Section sprms.
    set(131, 132, 1);
    sizes[133] = Variable;
    set(136, 137, 3);
    set(138, 139, 1);
    set(140, 141, 2);
    set(142, 143, 1);
    set(144, 145, 2);
    set(146, 147, 1);
    set(148, 149, 2);
    set(150, 153, 1);
    set(154, 157, 2);
    set(158, 159, 1);
    set(160, 161, 2);
    set(162, 163, 1);
    set(164, 171, 2);
    // Table sprms.
    set(182, 184, 2);
    set(185, 186, 1);
    sizes[187] = 12;
    sizes[188] = Long;
    sizes[189] = 2;
    sizes[190] = Long;
    sizes[191] = Variable;
    sizes[192] = 4;
    sizes[193] = 5;
    sizes[194] = 4;
    sizes[195] = 2;
    sizes[196] = 4;
    set(197, 198, 2);
    sizes[199] = 5;
    sizes[200] = 4;
    return sizes;
}();

unsigned char byteAt(std::string_view bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]);
}
} // namespace

std::optional<std::size_t> Word6SprmOperandSize(std::string_view bytes)
{
    if (bytes.empty())
        return std::nullopt;
    std::size_t size = 0;
    switch (const unsigned char kind = operandSizes[byteAt(bytes, 0)]) {
    case Unknown:
        return std::nullopt;
    case None:
        break;
    case Variable:
        if (bytes.size() < 2)
            return std::nullopt;
        size = 1 + std::size_t(byteAt(bytes, 1));
        break;
    case Long:
        if (bytes.size() < 3)
            return std::nullopt;
        // As in Word 97, the count is one more than the bytes that follow it.
        size = 1 + std::size_t(byteAt(bytes, 1) | byteAt(bytes, 2) << 8);
        break;
    case Tabs:
        if (bytes.size() < 2)
            return std::nullopt;
        if (byteAt(bytes, 1) != 255) {
            size = 1 + std::size_t(byteAt(bytes, 1));
            break;
        } else {
            // Deleted tabs (two 16-bit numbers each after their count), then added ones (three bytes).
            std::size_t at = 2;
            if (bytes.size() < at + 1)
                return std::nullopt;
            at += 1 + 4 * std::size_t(byteAt(bytes, at));
            if (bytes.size() < at + 1)
                return std::nullopt;
            at += 1 + 3 * std::size_t(byteAt(bytes, at));
            size = at - 1;
        }
        break;
    default:
        size = kind;
    }
    if (bytes.size() - 1 < size)
        return std::nullopt;
    return size;
}

std::uint16_t Word97Sprm(unsigned char word6Code)
{
    switch (word6Code) {
    case 24:
        return Sprm::InTable;
    case 25:
        return Sprm::RowEnd;
    case 46:
        return Sprm::DropCap;
    case 93:
        return Sprm::Font;
    default:
        return 0;
    }
}
