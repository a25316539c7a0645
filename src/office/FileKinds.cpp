#include "office/FileKinds.h"

#include "office/package/CompoundFile.h"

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

// Text without control characters but white space, in UTF-8 or an 8-bit encoding.
bool isPlainText(std::string_view head)
{
    return std::none_of(head.begin(), head.end(),
                        [](char c) { return IsControlInText(static_cast<unsigned char>(c)); });
}

// Whether text opens as XML does: a declaration, a comment, a document type or an element.
bool opensAsXml(std::string_view text)
{
    if (!text.starts_with('<') || text.size() < 2)
        return false;
    const auto next = static_cast<unsigned char>(text[1]);
    return next == '?' || next == '!' || next == '_' || std::isalpha(next) || next >= 0x80;
}

// The qualified name of the first element, past the declaration, processing instructions,
// comments and the document type; empty when the head holds none.
std::string_view firstElementName(std::string_view text)
{
    while (true) {
        text = withoutLeadingSpace(text);
        if (text.starts_with("<?") || text.starts_with("<!DOCTYPE") || text.starts_with("<!doctype")) {
            const std::size_t end = text.find('>');
            if (end == std::string_view::npos)
                return {};
            text.remove_prefix(end + 1);
        } else if (text.starts_with("<!--")) {
            const std::size_t end = text.find("-->");
            if (end == std::string_view::npos)
                return {};
            text.remove_prefix(end + 3);
        } else if (text.starts_with('<')) {
            const std::size_t end = text.find_first_of(" \t\r\n/>", 1);
            return text.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
        } else {
            return {};
        }
    }
}
} // namespace

XmlKind KindOfXml(std::string_view head)
{
    const std::string_view name = firstElementName(head);
    const std::string_view local = name.substr(name.find(':') == std::string_view::npos ? 0 : name.find(':') + 1);
    if (startsWithNoCase(local, "html") && local.size() == 4)
        return XmlKind::Html;
    if (local == "wordDocument" || head.find("progid=\"Word.Document\"") != std::string_view::npos ||
        head.find("http://schemas.microsoft.com/office/word/2003/wordml") != std::string_view::npos)
        return XmlKind::Word2003;
    if (local == "document" && head.find("urn:oasis:names:tc:opendocument:xmlns:office:1.0") != std::string_view::npos)
        return XmlKind::OpenDocument;
    return XmlKind::Other;
}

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
    // XML, past a byte-order mark and white space: a flat OpenDocument, or other XML.
    if (opensAsXml(withoutLeadingSpace(head)))
        return FileKind::Xml;
    // Text saved as UTF-16 begins with its byte-order mark.
    if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF") || isPlainText(head))
        return FileKind::PlainText;
    return FileKind::Other;
}
