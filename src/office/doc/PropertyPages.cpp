#include "office/doc/PropertyPages.h"

#include <algorithm>

namespace {
constexpr std::size_t pageSize = 512;
} // namespace

PropertyPages::PropertyPages(const WordFile &word, Kind kind)
    : m_word(word), m_kind(kind),
      // A paragraph run's entry holds a height cache after the place of its properties: 12 bytes
      // from Word 97 on, 6 in Word 6. A page number takes 4 bytes, or 2 in Word 6.
      m_entrySize(kind == Kind::Character ? 1 : (word.fib.word6 ? 7 : 13)),
      m_pages(word.plc(kind == Kind::Character ? Fib::CharacterPropertyPages : Fib::ParagraphPropertyPages,
                       word.fib.word6 ? 2 : 4))
{
}

std::size_t PropertyPages::page(std::uint32_t number)
{
    for (std::size_t slot = 0; slot < m_loaded.size(); ++slot) {
        if (m_loaded[slot].loaded && m_loaded[slot].number == number)
            return slot;
    }
    if (m_nextSlot == m_lastSlot && m_last.start < m_last.end)
        m_nextSlot = (m_nextSlot + 1) % m_loaded.size();
    const std::size_t slot = m_nextSlot;
    m_nextSlot = (m_nextSlot + 1) % m_loaded.size();
    std::optional<std::string> bytes = m_word.document.tryRead(std::uint64_t(number) * pageSize, pageSize);
    m_loaded[slot] = {number, true, bytes ? std::move(*bytes) : std::string()};
    return slot;
}

PropertyPages::Run PropertyPages::at(std::uint64_t fc)
{
    if (m_last.start <= fc && fc < m_last.end)
        return m_last;
    // The page whose range of file offsets holds the character, then the run within it.
    const std::vector<std::uint32_t> &bounds = m_pages.positions;
    const auto after = std::upper_bound(bounds.begin(), bounds.end(), fc);
    if (after == bounds.begin() || after == bounds.end())
        return {};
    const std::size_t index = std::size_t(after - bounds.begin()) - 1;
    const std::string_view entry = m_pages.entry(index);
    const std::uint32_t number = m_word.fib.word6 ? ReadU16(entry, 0) : ReadU32(entry, 0) & 0x3FFFFF;
    const std::size_t slot = page(number);
    const std::string_view bytes = m_loaded[slot].bytes;
    if (bytes.size() != pageSize)
        return {};
    const std::size_t runs = static_cast<unsigned char>(bytes[pageSize - 1]);
    if (4 * (runs + 1) + m_entrySize * runs > pageSize - 1)
        return {};
    for (std::size_t i = 0; i < runs; ++i) {
        const std::uint32_t start = ReadU32(bytes, 4 * i);
        const std::uint32_t end = ReadU32(bytes, 4 * (i + 1));
        if (start <= fc && fc < end) {
            m_last = {start, end, runProperties(bytes, i, runs)};
            m_lastSlot = slot;
            return m_last;
        }
    }
    return {};
}

std::string_view PropertyPages::runProperties(std::string_view bytes, std::size_t run, std::size_t runs) const
{
    const std::size_t offset = 2 * std::size_t(static_cast<unsigned char>(bytes[4 * (runs + 1) + m_entrySize * run]));
    if (offset == 0 || offset + 1 >= pageSize)
        return {};
    std::size_t start = offset + 1;
    std::size_t length = 0;
    if (m_kind == Kind::Character) {
        length = static_cast<unsigned char>(bytes[offset]);
    } else if (m_word.fib.word6) {
        // A count of 16-bit words.
        length = 2 * std::size_t(static_cast<unsigned char>(bytes[offset]));
    } else {
        // A count of 16-bit words less the count's own byte, or 0 and the count in the next byte.
        length = 2 * std::size_t(static_cast<unsigned char>(bytes[offset]));
        if (length == 0) {
            start = offset + 2;
            length = 2 * std::size_t(static_cast<unsigned char>(bytes[offset + 1]));
        } else {
            length -= 1;
        }
    }
    if (start + length > pageSize)
        return {};
    return bytes.substr(start, length);
}
