#include "office/doc/Sections.h"

namespace {
constexpr std::size_t sectionDescriptorSize = 12; // Sed: fn, fcSepx, fnMpr, fcMpr
constexpr std::uint32_t noProperties = 0xFFFFFFFF;
} // namespace

Sections ReadSections(const WordFile &word)
{
    Sections sections;
    const Plc plc = word.plc(Fib::Sections, sectionDescriptorSize);
    for (std::size_t i = 0; i < plc.count(); ++i) {
        const std::uint32_t end = plc.positions[i + 1];
        if (end > 0 && end <= word.fib.ccpText)
            sections.breaks.push_back(end - 1);
    }
    if (plc.count() > 0) {
        const std::uint32_t fcSepx = ReadU32(plc.entry(0), 2);
        if (fcSepx != noProperties) {
            if (const auto size = word.document.tryRead(fcSepx, 2))
                sections.firstSectionSprms =
                    word.document.tryRead(fcSepx + 2, ReadU16(*size, 0)).value_or(std::string());
        }
    }
    return sections;
}
