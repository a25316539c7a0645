#include "office/doc/StyleSheet.h"

#include <algorithm>

namespace {
constexpr std::size_t mostStyles = 4096;
enum : unsigned { paragraphStyle = 1, characterStyle = 2 };
} // namespace

StyleSheet::StyleSheet(const WordFile &word)
    : m_bytes(word.table.tryRead(word.fib.fc(Fib::StyleSheet), word.fib.lcb(Fib::StyleSheet)).value_or(std::string()))
{
    const std::string_view sheet = m_bytes;
    if (sheet.size() < 2)
        return;
    // The header (STSHI) after its size: the count of styles, the size of each style's fixed
    // part, and further on the standard font.
    const std::size_t headerSize = ReadU16(sheet, 0);
    if (headerSize < 4 || 2 + headerSize > sheet.size())
        return;
    const std::string_view header = sheet.substr(2, headerSize);
    const std::size_t count = std::min<std::size_t>(ReadU16(header, 0), mostStyles);
    const std::size_t baseSize = ReadU16(header, 2);
    if (headerSize >= 14)
        m_standardFont = ReadU16(header, 12);
    m_styles.reserve(count);
    std::size_t at = 2 + headerSize;
    for (std::size_t i = 0; i < count && at + 2 <= sheet.size(); ++i) {
        const std::size_t size = ReadU16(sheet, at);
        const std::string_view entry = sheet.substr(at + 2, size);
        at += 2 + size;
        Style &style = m_styles.emplace_back();
        if (entry.size() < std::max<std::size_t>(baseSize, 6) + 1)
            continue;
        const unsigned kind = ReadU16(entry, 2) & 0xF;
        style.base = ReadU16(entry, 2) >> 4;
        // The name: Word 6 writes a count byte, the bytes and a zero; later Words a 16-bit count,
        // the UTF-16 characters and a zero.
        std::size_t upx = word.fib.word6 ? baseSize + 1 + static_cast<unsigned char>(entry[baseSize]) + 1
                          : entry.size() >= baseSize + 2 ? baseSize + 2 + 2 * std::size_t(ReadU16(entry, baseSize)) + 2
                                                         : entry.size();
        // The property exceptions, each after its 16-bit size and on an even offset.
        const int exceptions = kind == paragraphStyle ? 2 : kind == characterStyle ? 1 : 0;
        for (int n = 0; n < exceptions; ++n) {
            upx += upx % 2;
            if (upx + 2 > entry.size())
                break;
            const std::string_view properties = entry.substr(upx + 2, ReadU16(entry, upx));
            upx += 2 + properties.size();
            if (kind == paragraphStyle && n == 0)
                style.paragraph = properties.size() >= 2 ? properties.substr(2) : std::string_view();
            else
                style.character = properties;
        }
    }
}
