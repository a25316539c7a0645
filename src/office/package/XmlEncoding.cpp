/*
 * Rewrites a UTF-16 XML part as UTF-8 in a new malloc buffer, which replaces the part's old one.
 * The byte order comes from the first two bytes, and a byte-order mark is dropped from the
 * converted text.
 */
#include "office/package/XmlEncoding.h"

#include <QString>

#include <cstring>

namespace {
enum class Utf16 { No, LittleEndian, BigEndian };

Utf16 utf16Of(const unsigned char *bytes, std::size_t size)
{
    if (size < 2)
        return Utf16::No;
    // FF FE is the little-endian mark; '<' then 0 is a little-endian '<' with no mark, so bytes 3C
    // 00 61 00 read as "<a".
    if ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == '<' && bytes[1] == 0))
        return Utf16::LittleEndian;
    if ((bytes[0] == 0xFE && bytes[1] == 0xFF) || (bytes[0] == 0 && bytes[1] == '<'))
        return Utf16::BigEndian;
    return Utf16::No;
}
} // namespace

void MakeXmlUtf8(DocumentXml &xml)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(xml.bytes.get());
    const Utf16 encoding = utf16Of(bytes, xml.size);
    if (encoding == Utf16::No)
        return;
    QString text(qsizetype(xml.size / 2), Qt::Uninitialized);
    char16_t *units = reinterpret_cast<char16_t *>(text.data());
    // An odd last byte completes no unit and is left out.
    for (std::size_t i = 0; i + 1 < xml.size; i += 2) {
        const auto low = encoding == Utf16::LittleEndian ? bytes[i] : bytes[i + 1];
        const auto high = encoding == Utf16::LittleEndian ? bytes[i + 1] : bytes[i];
        units[i / 2] = char16_t(low | (high << 8));
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QByteArray utf8 = text.toUtf8();
    char *converted = AllocateBytes(std::size_t(utf8.size()));
    std::memcpy(converted, utf8.constData(), std::size_t(utf8.size()));
    xml.bytes.reset(converted);
    xml.size = std::size_t(utf8.size());
}
