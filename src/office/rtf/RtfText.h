#pragma once

#include "office/package/PackagePart.h"

#include <QString>

#include <string>
#include <string_view>

// The body text of an RTF document, as the office suite's text API gives it: paragraphs (and
// table cells) joined by CR LF, line breaks LF, tabs; fields by their results (a symbol field
// by its character too); note references by their numbers; nothing of the header's tables,
// headers and footers, notes, comments, pictures, shapes and text boxes, list labels and other
// destinations. 8-bit text is read in the code page of its font or of the document. A table at
// the start of the text is kept, where the suite drops it. Fails, naming `path`, when the
// groups are not all closed, when binary data runs past the end, or when the groups nest deeper
// than the limit.
std::string RtfTextUtf8(const QString &path, std::string_view bytes, const ReaderLimits &limits, TextForm form);
