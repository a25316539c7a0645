#include "office/text/PlainTextReader.h"

#include "office/CodePage.h"
#include "office/package/DocumentUtf8.h"
#include "office/package/FileBytes.h"
#include "office/package/ParagraphText.h"
#include "office/text/TextEncoding.h"

#include <QUtf8StringView>

namespace {
bool isControl(char32_t c)
{
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f';
}

// Cuts decoded text into paragraphs at its line ends. `next(c)` gives the characters in order,
// false past the end; a control character makes the file no text.
template<typename Next> std::string paragraphs(const QString &path, TextForm form, Next next)
{
    // The line end at the end of the file adds no paragraph: ParagraphText writes a separator
    // only once something follows it.
    ParagraphText text(form);
    bool afterCr = false;
    char32_t c = 0;
    while (next(c)) {
        if (c == '\n' && afterCr) {
            afterCr = false;
            continue;
        }
        afterCr = c == '\r';
        if (c == '\r' || c == '\n') {
            text.endParagraph();
            continue;
        }
        if (isControl(c))
            FailOtherKind(path, QStringLiteral("is not a document Quillery reads."));
        if (c == '\t')
            text.appendLayout('\t');
        else
            text.append(c);
    }
    return text.take();
}

// UTF-16 after its byte-order mark; an unpaired surrogate becomes U+FFFD.
std::string fromUtf16(const QString &path, std::string_view bytes, bool bigEndian, TextForm form)
{
    std::size_t at = 2;
    return paragraphs(path, form, [&](char32_t &c) {
        const auto unit = [&](std::size_t i) {
            const auto first = static_cast<unsigned char>(bytes[i]);
            const auto second = static_cast<unsigned char>(bytes[i + 1]);
            return char16_t(bigEndian ? first << 8 | second : second << 8 | first);
        };
        if (at + 1 >= bytes.size())
            return false;
        const char16_t high = unit(at);
        at += 2;
        if (high < 0xD800 || high > 0xDFFF) {
            c = high;
        } else if (high <= 0xDBFF && at + 1 < bytes.size() && unit(at) >= 0xDC00 && unit(at) <= 0xDFFF) {
            c = 0x10000 + ((char32_t(high) - 0xD800) << 10) + (unit(at) - 0xDC00);
            at += 2;
        } else {
            c = U'\uFFFD';
        }
        return true;
    });
}

std::string fromUtf8(const QString &path, std::string_view bytes, TextForm form)
{
    const QString decoded = DecodeDocumentUtf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    qsizetype at = 0;
    return paragraphs(path, form, [&](char32_t &c) {
        if (at >= decoded.size())
            return false;
        const QChar unit = decoded.at(at++);
        if (unit.isHighSurrogate() && at < decoded.size() && decoded.at(at).isLowSurrogate())
            c = QChar::surrogateToUcs4(unit, decoded.at(at++));
        else
            c = unit.unicode();
        return true;
    });
}

// 8-bit text in a code page, one or two bytes a character; a byte the code page leaves
// undefined becomes U+FFFD.
std::string fromCodePage(const QString &path, std::string_view bytes, unsigned number, TextForm form)
{
    const CodePage page(number);
    std::size_t at = 0;
    return paragraphs(path, form, [&](char32_t &c) {
        if (at >= bytes.size())
            return false;
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        if (byte < 0x80) {
            c = byte;
        } else if (page.isLeadByte(byte) && at < bytes.size()) {
            c = page.pair(byte, static_cast<unsigned char>(bytes[at]));
            at += c != 0;
        } else {
            c = page.single(byte);
        }
        if (c == 0)
            c = U'\uFFFD';
        return true;
    });
}
} // namespace

std::string PlainTextUtf8(const QString &path, std::string_view bytes, TextForm form)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return fromUtf8(path, bytes.substr(3), form);
    if (bytes.starts_with("\xFF\xFE"))
        return fromUtf16(path, bytes, false, form);
    if (bytes.starts_with("\xFE\xFF"))
        return fromUtf16(path, bytes, true, form);
    if (QUtf8StringView(bytes.data(), qsizetype(bytes.size())).isValidUtf8())
        return fromUtf8(path, bytes, form);
    return fromCodePage(path, bytes, DetectedCodePage(bytes), form);
}

std::string ReadPlainTextUtf8(const QString &path, QFile &file, const ReaderLimits &limits, TextForm form)
{
    const FileBytes bytes(file);
    if (bytes.size() > limits.maximumXmlBytes)
        FailReading(path, u"is too large: it is over " + QString::number(limits.maximumXmlBytes >> 20) + u" MB.");
    return PlainTextUtf8(path, bytes.view(), form);
}
