#pragma once

#include "office/package/PackagePart.h"

class ZipArchive;

// The main part of a WordprocessingML package (.docx, .docm, .dotx, .dotm): the target of the
// officeDocument relationship in _rels/.rels (Transitional or Strict), whatever its name, when
// [Content_Types].xml gives it a word-processing main content type.

// Whether the package is a word-processing document.
bool IsWordPackage(const ZipArchive &archive);

// Reads the main part; throws Failure naming the file when it is missing or too large.
DocumentXml ReadWordMainPart(const QString &path, const ZipArchive &archive, const ReaderLimits &limits);
