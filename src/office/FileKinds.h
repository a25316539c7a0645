#pragma once

#include <string_view>

// What a file is, told by its first bytes: the containers our readers take, and the kinds of
// file people most often mistake for a document, so that a failure can name them.
enum class FileKind { Zip, CompoundFile, Xml, Rtf, Empty, Pdf, Html, PlainText, Other };

// Whether a character is a control character that text does not hold: all below 0x20 but tab,
// the line ends and form feed.
constexpr bool IsControlInText(char32_t c)
{
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f';
}

// How many of a file's first bytes KindOfFile() wants.
constexpr int HeadBytes = 4096;

FileKind KindOfFile(std::string_view head);

// What an XML file is, told by its first element (and a Word processing instruction before it):
// a flat OpenDocument, a Word 2003 XML document, an XHTML page, or other XML.
enum class XmlKind { OpenDocument, Word2003, Html, Other };

XmlKind KindOfXml(std::string_view head);
