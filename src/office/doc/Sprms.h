#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The property modifiers (sprms) of a grpprl: a 16-bit code whose top three bits give the size
// of the operand that follows.
namespace Sprm {
constexpr std::uint16_t InTable = 0x2416;           // sprmPFInTable
constexpr std::uint16_t RowEnd = 0x2417;            // sprmPFTtp: the mark ends a table row
constexpr std::uint16_t DropCap = 0x442C;           // sprmPDcs
constexpr std::uint16_t InnerCell = 0x244B;         // sprmPFInnerTableCell
constexpr std::uint16_t InnerRowEnd = 0x244C;       // sprmPFInnerTtp
constexpr std::uint16_t TableDepth = 0x6649;        // sprmPItap
constexpr std::uint16_t FramePlace = 0x261B;        // sprmPPc: what a frame is positioned against
constexpr std::uint16_t FrameWrap = 0x2423;         // sprmPWr: how text wraps around a frame
constexpr std::uint16_t FrameX = 0x8418;            // sprmPDxaAbs
constexpr std::uint16_t FrameY = 0x8419;            // sprmPDyaAbs
constexpr std::uint16_t FrameWidth = 0x841A;        // sprmPDxaWidth
constexpr std::uint16_t FrameHeight = 0x442B;       // sprmPWHeightAbs
constexpr std::uint16_t FrameFromTextY = 0x842E;    // sprmPDyaFromText
constexpr std::uint16_t FrameFromTextX = 0x842F;    // sprmPDxaFromText
constexpr std::uint16_t MovedProperties = 0x6646;   // sprmPHugePapx: the properties in the Data stream
constexpr std::uint16_t TableDefinition = 0xD608;   // sprmTDefTable: the cells' edges, then more
constexpr std::uint16_t TableAlignment = 0x5400;    // sprmTJc90
constexpr std::uint16_t TableAlignmentNew = 0x548A; // sprmTJc
constexpr std::uint16_t TablePlace = 0x360D;        // sprmTPc: what a positioned table is placed against
constexpr std::uint16_t TableX = 0x941E;            // sprmTDxaAbs
constexpr std::uint16_t TableY = 0x941F;            // sprmTDyaAbs
constexpr std::uint16_t Symbol = 0x6A09;            // sprmCSymbol: the font and code of a symbol character
constexpr std::uint16_t Font = 0x4A4F;              // sprmCRgFtc0: the font of the run's 8-bit text
constexpr std::uint16_t PageWidth = 0xB01F;         // sprmSXaPage
constexpr std::uint16_t LeftMargin = 0xB021;        // sprmSDxaLeft
constexpr std::uint16_t RightMargin = 0xB022;       // sprmSDxaRight
constexpr std::uint16_t FootnoteStart = 0x503F;     // sprmSNFtn
constexpr std::uint16_t FootnoteFormat = 0x5040;    // sprmSNfcFtnRef
constexpr std::uint16_t EndnoteStart = 0x5041;      // sprmSNEdn
constexpr std::uint16_t EndnoteFormat = 0x5042;     // sprmSNfcEdnRef
} // namespace Sprm

// Calls `visit(sprm, operand)` for each sprm of a grpprl in order; a sprm cut off at the end is
// left out.
template<typename Visit> void ForEachSprm(std::string_view grpprl, Visit visit);

// The operand's size of the sprm at the start of `bytes`, nothing when it runs past the end.
std::optional<std::size_t> SprmOperandSize(std::string_view bytes);

// The size of a sprmPChgTabs operand whose first byte, 255, says that its tabs must be counted;
// nothing when the counts run past the end.
std::optional<std::size_t> CountedTabsOperandSize(std::string_view operand);

// The operand's first bytes as a little-endian number.
unsigned SprmValue(std::string_view operand);

template<typename Visit> void ForEachSprm(std::string_view grpprl, Visit visit)
{
    while (grpprl.size() >= 2) {
        const std::optional<std::size_t> size = SprmOperandSize(grpprl);
        if (!size)
            return;
        const auto code =
            std::uint16_t(static_cast<unsigned char>(grpprl[0]) | static_cast<unsigned char>(grpprl[1]) << 8);
        visit(code, grpprl.substr(2, *size));
        grpprl.remove_prefix(2 + *size);
    }
}
