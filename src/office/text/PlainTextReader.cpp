#include "office/text/PlainTextReader.h"

#include "office/CodePage.h"
#include "office/FileKinds.h"
#include "office/package/DocumentUtf8.h"
#include "office/package/FileBytes.h"
#include "office/package/ParagraphText.h"
#include "office/text/TextEncoding.h"

#include <QStringDecoder>
#include <QUtf8StringView>

namespace {
// Cuts UTF-8 text into paragraphs at its line ends; a control character makes the file no text.
// Line ends, tabs and controls are ASCII, so the bytes between them are copied as they stand.
std::string paragraphs(const QString &path, std::string_view utf8, TextForm form)
{
    // The line end at the end of the file adds no paragraph: ParagraphText writes a separator
    // only once something follows it.
    ParagraphText text(form);
    std::size_t start = 0;
    for (std::size_t at = 0; at <= utf8.size(); ++at) {
        const auto c = at < utf8.size() ? static_cast<unsigned char>(utf8[at]) : 0u;
        if (at < utf8.size() && (c >= 0x20 || c == '\f'))
            continue;
        if (at > start)
            text.append(utf8.substr(start, at - start));
        start = at + 1;
        if (at == utf8.size())
            break;
        if (c == '\r' || c == '\n') {
            text.endParagraph();
            if (c == '\r' && at + 1 < utf8.size() && utf8[at + 1] == '\n')
                start = ++at + 1; // CR LF is one line end
        } else if (c == '\t') {
            text.appendLayout('\t');
        } else if (IsControlInText(c)) {
            FailOtherKind(path, QStringLiteral("is not a document Quillery reads."));
        }
    }
    return text.take();
}

// UTF-16 after its byte-order mark, as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string fromUtf16(std::string_view bytes, bool bigEndian)
{
    QStringDecoder decode(bigEndian ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE);
    const QString text = decode(QByteArrayView(bytes.data() + 2, qsizetype(bytes.size() - 2)));
    return text.toStdString();
}

// 8-bit text in a code page, one or two bytes a character, as UTF-8; a byte the code page
// leaves undefined, and a NUL, become U+FFFD.
std::string fromCodePage(std::string_view bytes, unsigned number)
{
    const CodePage page(number);
    std::string utf8;
    utf8.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        char32_t c = byte;
        if (byte >= 0x80 && page.isLeadByte(byte) && at < bytes.size()) {
            c = page.pair(byte, static_cast<unsigned char>(bytes[at]));
            at += c != 0;
        } else if (byte >= 0x80) {
            c = page.single(byte);
        }
        AppendUtf8(utf8, c != 0 ? c : U'\uFFFD');
    }
    return utf8;
}
} // namespace

std::string PlainTextUtf8(const QString &path, std::string_view bytes, TextForm form)
{
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return paragraphs(path, fromUtf16(bytes, bytes.starts_with("\xFE\xFF")), form);
    const bool marked = bytes.starts_with("\xEF\xBB\xBF");
    if (marked)
        bytes.remove_prefix(3);
    if (QUtf8StringView(bytes.data(), qsizetype(bytes.size())).isValidUtf8())
        return paragraphs(path, bytes, form);
    // Broken sequences after a UTF-8 mark become U+FFFD; text without a mark is in another
    // encoding.
    if (marked)
        return paragraphs(path, DecodeDocumentUtf8(QByteArrayView(bytes.data(), qsizetype(bytes.size()))).toStdString(),
                          form);
    return paragraphs(path, fromCodePage(bytes, DetectedCodePage(bytes)), form);
}

std::string ReadPlainTextUtf8(const QString &path, QFile &file, const ReaderLimits &limits, TextForm form)
{
    const FileBytes bytes(file);
    if (bytes.size() > limits.maximumXmlBytes)
        FailReading(path, u"is too large: it is over " + QString::number(limits.maximumXmlBytes >> 20) + u" MB.");
    return PlainTextUtf8(path, bytes.view(), form);
}
