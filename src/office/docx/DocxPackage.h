#pragma once

#include "office/package/PackagePart.h"

#include <optional>
#include <string>
#include <string_view>

class ZipArchive;

// The main part of a WordprocessingML package (.docx, .docm, .dotx, .dotm): the target of the
// officeDocument relationship in _rels/.rels (Transitional or Strict), whatever its name, when
// [Content_Types].xml gives it a word-processing main content type.

// Whether the package is a word-processing document.
bool IsWordPackage(const ZipArchive &archive);

// The main part's name in the package, without a leading slash.
std::optional<std::string> MainPartName(const ZipArchive &archive);

// The part a relationship of a part points to (an internal target, resolved against the part's
// folder), by the relationship's id.
std::optional<std::string> RelationshipTarget(const ZipArchive &archive, std::string_view part, std::string_view id);

// The part a relationship of a part points to by its kind, the last segment of its type
// ("settings", "styles"), in either the Transitional or the Strict namespace.
std::optional<std::string> RelationshipTargetOfKind(const ZipArchive &archive, std::string_view part,
                                                    std::string_view kind);

// Reads a part of settings or styles, if the package holds it; throws Failure naming the file
// when it is too large.
std::optional<DocumentXml> ReadSmallPart(const ZipArchive &archive, const std::string &name);

// Reads the main part; throws Failure naming the file when it is missing or too large.
DocumentXml ReadWordMainPart(const QString &path, const ZipArchive &archive, const ReaderLimits &limits);
