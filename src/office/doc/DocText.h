#pragma once

#include "office/doc/WordFile.h"
#include "office/package/PackagePart.h"

#include <string>

// The main story's text of a Word document (97-2003 or 6.0/95), as the office suite's text API gives it:
// paragraphs (and table cells) joined by CR LF, line breaks LF, tabs; fields by their results;
// nothing for pictures, drawn objects, comments or the stories they anchor; note references by
// their numbers. A table at the start of the text is kept, and a table that ends the text keeps
// its cells apart, where the suite drops the one and runs the other together. Fails as damaged
// when fields nest deeper than the limit.
std::string DocTextUtf8(const WordFile &word, const ReaderLimits &limits, TextForm form);
