/*
 * Reads each section's end CP and its sprms from the section plex, then works out each section's
 * text width from the page width and the left and right margins its sprms set, starting from
 * Word's defaults. textWidth finds the section that holds a CP by binary search over the ends.
 */
#include "office/doc/Sections.h"

#include "office/doc/Sprms.h"

#include <algorithm>

namespace {
constexpr std::size_t sectionDescriptorSize = 12; // Sed: fn, fcSepx, fnMpr, fcMpr
constexpr std::uint32_t noSectionProperties = 0xFFFFFFFF;
// Word's page without section properties: US Letter with margins of 1.25 inches.
constexpr int defaultPageWidth = 12240;
constexpr int defaultMargin = 1800;
} // namespace

Sections::Sections(const WordFile &word)
{
    const Plc sections = word.plc(Fib::Sections, sectionDescriptorSize);
    for (std::size_t i = 0; i < sections.count(); ++i) {
        m_ends.push_back(sections.positions[i + 1]);
        std::string &sprms = m_sprms.emplace_back();
        // After the 16-bit fn, the descriptor gives the main-stream offset of the section's
        // properties: a 16-bit size, then that many bytes of sprms.
        const std::uint32_t fcSepx = ReadU32(sections.entry(i), 2);
        if (fcSepx != noSectionProperties) {
            if (const std::optional<std::string> size = word.document.tryRead(fcSepx, 2))
                sprms = word.document.tryRead(fcSepx + 2, ReadU16(*size, 0)).value_or(std::string());
        }
        // With no sprms the width is 12240 - 1800 - 1800 = 8640 twips.
        int page = defaultPageWidth;
        int left = defaultMargin;
        int right = defaultMargin;
        // A Word 6 document's sprms are not read here, so its sections keep the default width.
        if (!word.fib.word6) {
            ForEachSprm(sprms, [&](std::uint16_t sprm, std::string_view operand) {
                if (sprm == Sprm::PageWidth)
                    page = int(SprmValue(operand));
                else if (sprm == Sprm::LeftMargin)
                    left = static_cast<std::int16_t>(SprmValue(operand));
                else if (sprm == Sprm::RightMargin)
                    right = static_cast<std::int16_t>(SprmValue(operand));
            });
        }
        m_widths.push_back(page - left - right);
    }
}

int Sections::textWidth(std::uint32_t cp) const
{
    if (m_widths.empty())
        return defaultPageWidth - 2 * defaultMargin;
    // This finds the first section whose end is past cp, and a cp at or past the last end is
    // clamped to the last section. For example, with ends {100, 300}, cp 100 gives section 1, and
    // so does cp 500.
    const auto after = std::upper_bound(m_ends.begin(), m_ends.end(), cp);
    return m_widths[std::min<std::size_t>(std::size_t(after - m_ends.begin()), m_widths.size() - 1)];
}
