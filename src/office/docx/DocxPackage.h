#pragma once

#include "office/package/PackagePart.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ZipArchive;

// The main part of a WordprocessingML package (.docx, .docm, .dotx, .dotm): the target of the
// officeDocument relationship in _rels/.rels (Transitional or Strict), whatever its name, when
// [Content_Types].xml gives it a word-processing main content type.

// The main part's name, without a leading slash, when the package is a word-processing
// document; nothing for any other package.
std::optional<std::string> WordMainPartName(const ZipArchive &archive);

// The internal relationships of one part, read once when first asked for: the parts they point
// to, resolved against the part's folder. None when the part has no relationships or they cannot
// be read; throws Failure naming the file when they are too large.
class PartRelationships
{
public:
    PartRelationships(const ZipArchive &archive, std::string part) : m_archive(archive), m_part(std::move(part)) {}

    // The part the relationship with this id points to.
    std::optional<std::string> target(std::string_view id) const;
    // The part the first relationship of a kind points to: the last segment of its type
    // ("settings", "styles"), in either the Transitional or the Strict namespace.
    std::optional<std::string> targetOfKind(std::string_view kind) const;

private:
    struct Relationship
    {
        std::string id;
        std::string type;
        std::string target;
    };
    const std::vector<Relationship> &internal() const;

    const ZipArchive &m_archive;
    const std::string m_part;
    mutable std::optional<std::vector<Relationship>> m_internal; // in document order, once read
};

// Reads a part of settings or styles, if the package holds it; throws Failure naming the file
// when it is too large.
std::optional<DocumentXml> ReadSmallPart(const ZipArchive &archive, const std::string &name);

// Reads the main part named `mainPart`; throws Failure naming the file when it is missing or too
// large.
DocumentXml ReadWordMainPart(const QString &path, const ZipArchive &archive, const std::string &mainPart,
                             const ReaderLimits &limits);
