#pragma once

#include <string_view>

// What a file is, told by its first bytes: the containers our readers take, and the kinds of
// file people most often mistake for a document, so that a failure can name them.
enum class FileKind { Zip, CompoundFile, Xml, Rtf, Empty, Pdf, Html, PlainText, Other };

// How many of a file's first bytes KindOfFile() wants.
constexpr int HeadBytes = 4096;

FileKind KindOfFile(std::string_view head);
