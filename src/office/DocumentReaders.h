#pragma once

#include "office/package/PackagePart.h"

#include <QString>

#include <string>

// The text of a document read by our own readers, paragraph ends CR LF and line breaks LF (or in
// the extraction commands' form): OpenDocument text (a package or a flat file) or a
// WordprocessingML package, told apart by what the file holds, never by its name. A document of
// another format fails with OtherKindOfFile, naming the format where it is one the office
// suite reads; a password-protected one with Failure. Every description names the file.
std::string ReadDocumentUtf8(const QString &path, const ReaderLimits &limits = {}, TextForm form = TextForm::Full);
QString ReadDocumentText(const QString &path, const ReaderLimits &limits = {}, TextForm form = TextForm::Full);
