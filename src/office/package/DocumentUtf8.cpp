/*
 * Decodes a document's UTF-8 bytes into a QString with Qt's decoder, and writes single code points
 * as UTF-8 for readers that build their text in a std::string; the encoder picks one to four bytes
 * by the code point's range.
 */
#include "office/package/DocumentUtf8.h"

#include <QStringDecoder>

QString DecodeDocumentUtf8(QByteArrayView utf8)
{
    // Stateless: a sequence cut off at the end is broken, not waiting for more bytes.
    QStringDecoder decode(QStringDecoder::Utf8,
                          QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    return decode(utf8);
}

void AppendUtf8(std::string &text, char32_t c)
{
    if (c < 0x80) {
        text += char(c);
    } else if (c < 0x800) {
        // Two bytes cover U+0080 to U+07FF: U+00E9 gives 0xC3 0xA9.
        text += char(0xC0 | (c >> 6));
        text += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += char(0xE0 | (c >> 12));
        text += char(0x80 | ((c >> 6) & 0x3F));
        text += char(0x80 | (c & 0x3F));
    } else {
        text += char(0xF0 | (c >> 18));
        text += char(0x80 | ((c >> 12) & 0x3F));
        text += char(0x80 | ((c >> 6) & 0x3F));
        text += char(0x80 | (c & 0x3F));
    }
}

std::string Utf8Of(char32_t c)
{
    std::string text;
    AppendUtf8(text, c);
    return text;
}
