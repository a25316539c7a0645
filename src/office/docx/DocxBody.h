#pragma once

#include "office/docx/DocxSettings.h"
#include "office/package/PackagePart.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The body text of a WordprocessingML main part, as the office suite's text API gives it:
// paragraphs joined by CR LF, line breaks LF, tabs; nothing from text boxes, headers, footers,
// notes, comments, formulas or pictures; fields by their stored results; inserted and deleted
// text both. Tables at the start of the body and block content controls are read like any
// others, where the suite drops the one and rewrites the other's first paragraph. The bytes and
// tree are gone when it returns. Throws Failure naming the file when the XML is not well-formed
// or nests too deeply.
//
// An alternative-format chunk (w:altChunk) that is itself a Word document is read in place:
// `chunk` gives the main part of the document a relationship id names, or nothing for another
// format, which adds nothing. `settings` are those of the package the main part is in;
// `relatedPart` gives a part of it by the main part's relationship id (headers and footers),
// or nothing.
using ChunkReader = std::function<std::optional<DocumentXml>(std::string_view relationshipId)>;
using PartReader = ChunkReader;
std::string DocxBodyUtf8(const QString &path, DocumentXml xml, const ReaderLimits &limits, TextForm form,
                         const ChunkReader &chunk = {}, const DocxSettings &settings = {},
                         const PartReader &relatedPart = {});
