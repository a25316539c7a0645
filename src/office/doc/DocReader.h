#pragma once

#include "office/package/PackagePart.h"

#include <QString>

#include <string>

class CompoundFile;

// Our own reader of Word 97-2003 and Word 6.0/95 documents and templates (.doc, .dot): the main
// story's text of a compound file that holds a "WordDocument" stream, as UTF-8, in the form asked
// for. Throws Failure with a description that names the file: password-protected, damaged, too
// large.
std::string ReadDocUtf8(const QString &path, const CompoundFile &file, const ReaderLimits &limits, TextForm form);
