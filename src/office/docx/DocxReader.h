#pragma once

#include "office/package/PackagePart.h"

#include <QString>

#include <string>

class ZipArchive;

// Our own reader of WordprocessingML documents (.docx, .docm, .dotx, .dotm): the body text of
// an opened package whose main part WordMainPartName() gives, as UTF-8, in the form asked for.
// Throws Failure with a description that names the file.
std::string ReadDocxUtf8(const QString &path, const ZipArchive &archive, const std::string &mainPart,
                         const ReaderLimits &limits, TextForm form);
