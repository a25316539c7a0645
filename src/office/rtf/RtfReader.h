#pragma once

#include "office/package/PackagePart.h"

#include <QString>

#include <string>

class QFile;

// Our own reader of RTF documents: the body text of an open file that starts with `{\rtf`, as
// UTF-8, in the form asked for. Throws Failure with a description that names the file: damaged
// (groups not closed, binary data past the end), nested too deeply, too large.
std::string ReadRtfUtf8(const QString &path, QFile &file, const ReaderLimits &limits, TextForm form);
