#pragma once

#include <string_view>

// What a file is, told by its first bytes: the containers our readers take, and the kinds of
// file people most often mistake for a document, so that a failure can name them.
enum class FileKind { Zip, CompoundFile, Xml, Rtf, Empty, Pdf, Html, PlainText, Other };

// How many of a file's first bytes KindOfFile() wants.
constexpr int HeadBytes = 4096;

FileKind KindOfFile(std::string_view head);

// What an XML file is, told by its first element (and a Word processing instruction before it):
// a flat OpenDocument, a Word 2003 XML document, an XHTML page, or other XML.
enum class XmlKind { OpenDocument, Word2003, Html, Other };

XmlKind KindOfXml(std::string_view head);
