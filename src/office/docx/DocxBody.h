#pragma once

#include "office/package/PackagePart.h"

#include <QString>

#include <string>

// The body text of a WordprocessingML main part, as the office suite's text API gives it:
// paragraphs joined by CR LF, line breaks LF, tabs; nothing from text boxes, headers, footers,
// notes, comments, formulas or pictures; fields by their stored results; inserted and deleted
// text both. Tables at the start of the body and block content controls are read like any
// others, where the suite drops the one and rewrites the other's first paragraph. The bytes and
// tree are gone when it returns. Throws Failure naming the file when the XML is not well-formed
// or nests too deeply.
std::string DocxBodyUtf8(const QString &path, DocumentXml xml, const ReaderLimits &limits, TextForm form);
