#pragma once

#include "office/package/PackagePart.h"

#include <QString>

#include <string>
#include <string_view>

class QFile;

// A file whose content is text, read as the office suite reads a text file: each line (ended by
// LF, CR LF or CR) a paragraph, an empty line an empty paragraph, the line end at the end of the
// file adding nothing, spaces and tabs kept. A byte-order mark (UTF-8, UTF-16 LE or BE) says the
// encoding and is dropped; text without one is UTF-8 when its bytes are, and otherwise read in
// the 8-bit encoding it is most likely in (the suite would turn such bytes into U+FFFD). A file
// with control characters other than tabs, line ends and form feeds is not text and fails as a
// file of another kind; one larger than the limit fails as too large.
std::string ReadPlainTextUtf8(const QString &path, QFile &file, const ReaderLimits &limits, TextForm form);

// The same, of text held in memory.
std::string PlainTextUtf8(const QString &path, std::string_view bytes, TextForm form);
