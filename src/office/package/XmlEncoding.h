#pragma once

#include "office/package/PackagePart.h"

// An XML part saved as UTF-16, which a producer may write and XML allows, becomes UTF-8, the
// only encoding the readers' parser reads: told by its byte-order mark, or by "<" as its first
// character. A part in UTF-8 is left as it is, at no cost.
void MakeXmlUtf8(DocumentXml &xml);
