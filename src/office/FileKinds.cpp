#include "office/FileKinds.h"

#include "office/package/CompoundFile.h"

#include <QByteArrayView>
#include <QUtf8StringView>

#include <algorithm>
#include <cctype>

namespace {
bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

std::string_view withoutLeadingSpace(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    return text;
}

bool isHtml(std::string_view head)
{
    const std::string_view text = withoutLeadingSpace(head);
    return startsWithNoCase(text, "<!DOCTYPE html") || startsWithNoCase(text, "<html");
}

// Text in UTF-8 without control characters but white space; a sequence cut off at the end of
// the head does not count against it.
bool isPlainText(std::string_view head)
{
    if (std::any_of(head.begin(), head.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f';
        }))
        return false;
    for (std::size_t cut = 0; cut < 4 && cut < head.size(); ++cut) {
        const std::string_view whole = head.substr(0, head.size() - cut);
        if (QUtf8StringView(whole.data(), qsizetype(whole.size())).isValidUtf8())
            return true;
    }
    return head.empty();
}
} // namespace

FileKind KindOfFile(std::string_view head)
{
    if (head.empty())
        return FileKind::Empty;
    if (head.starts_with("PK\x03\x04"))
        return FileKind::Zip;
    if (CompoundFile::hasSignature(head))
        return FileKind::CompoundFile;
    if (head.starts_with("{\\rtf"))
        return FileKind::Rtf;
    if (head.starts_with("%PDF-"))
        return FileKind::Pdf;
    if (isHtml(head))
        return FileKind::Html;
    // XML, past a byte-order mark and white space: a flat OpenDocument.
    if (withoutLeadingSpace(head).starts_with('<'))
        return FileKind::Xml;
    // Text saved as UTF-16 begins with its byte-order mark.
    if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF") || isPlainText(head))
        return FileKind::PlainText;
    return FileKind::Other;
}
