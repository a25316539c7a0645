#include "office/docx/DocxPackage.h"

#include "office/package/ZipArchive.h"

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace {
constexpr std::size_t smallPartLimit = std::size_t{8} << 20;

constexpr std::string_view mainContentTypes[] = {
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml",
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml",
    "application/vnd.ms-word.document.macroEnabled.main+xml",
    "application/vnd.ms-word.template.macroEnabledTemplate.main+xml",
};

bool isOfficeDocumentRelationship(std::string_view type)
{
    return type == "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" ||
           type == "http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument";
}

} // namespace

std::optional<std::string> MainPartName(const ZipArchive &archive)
{
    if (!archive.has("_rels/.rels"))
        return std::nullopt;
    DocumentXml rels = archive.read("_rels/.rels", smallPartLimit, QStringLiteral("is damaged: its relationships are too large."));
    pugi::xml_document document;
    if (!document.load_buffer_inplace(rels.bytes.get(), rels.size))
        return std::nullopt;
    for (pugi::xml_node relationship : document.document_element().children()) {
        if (!isOfficeDocumentRelationship(relationship.attribute("Type").value()))
            continue;
        std::string target = relationship.attribute("Target").value();
        while (!target.empty() && target.front() == '/')
            target.erase(0, 1);
        return target;
    }
    return std::nullopt;
}

namespace {
// The part the first internal relationship of a part that `matches` points to, resolved
// against the part's folder.
template<typename Matches>
std::optional<std::string> relationshipTarget(const ZipArchive &archive, std::string_view part, Matches matches)
{
    const std::size_t slash = part.rfind('/');
    const std::string folder(slash == std::string_view::npos ? std::string_view() : part.substr(0, slash + 1));
    const std::string rels = folder + "_rels/" + std::string(part.substr(folder.size())) + ".rels";
    if (!archive.has(rels.c_str()))
        return std::nullopt;
    DocumentXml bytes = archive.read(rels.c_str(), smallPartLimit, QStringLiteral("is damaged: its relationships are too large."));
    pugi::xml_document document;
    if (!document.load_buffer_inplace(bytes.bytes.get(), bytes.size))
        return std::nullopt;
    for (pugi::xml_node relationship : document.document_element().children()) {
        if (!matches(relationship) || std::string_view(relationship.attribute("TargetMode").value()) == "External")
            continue;
        const std::string_view target = relationship.attribute("Target").value();
        return target.starts_with('/') ? std::string(target.substr(1)) : folder + std::string(target);
    }
    return std::nullopt;
}
} // namespace

std::optional<std::string> RelationshipTarget(const ZipArchive &archive, std::string_view part, std::string_view id)
{
    return relationshipTarget(archive, part, [id](pugi::xml_node relationship) {
        return std::string_view(relationship.attribute("Id").value()) == id;
    });
}

std::optional<std::string> RelationshipTargetOfKind(const ZipArchive &archive, std::string_view part,
                                                    std::string_view kind)
{
    return relationshipTarget(archive, part, [kind](pugi::xml_node relationship) {
        const std::string_view type = relationship.attribute("Type").value();
        return type.ends_with(kind) && type.size() > kind.size() && type[type.size() - kind.size() - 1] == '/';
    });
}

namespace {
// The content type [Content_Types].xml gives a part.
std::string contentTypeOf(const ZipArchive &archive, std::string_view part)
{
    if (!archive.has("[Content_Types].xml"))
        return {};
    DocumentXml types = archive.read("[Content_Types].xml", smallPartLimit,
                                     QStringLiteral("is damaged: its content types are too large."));
    pugi::xml_document document;
    if (!document.load_buffer_inplace(types.bytes.get(), types.size))
        return {};
    const std::string_view extension = part.substr(std::min(part.rfind('.') + 1, part.size()));
    std::string byExtension;
    for (pugi::xml_node entry : document.document_element().children()) {
        const std::string_view kind = entry.name();
        if (kind == "Override" && std::string_view(entry.attribute("PartName").value()).substr(1) == part)
            return entry.attribute("ContentType").value();
        if (kind == "Default" && std::string_view(entry.attribute("Extension").value()) == extension)
            byExtension = entry.attribute("ContentType").value();
    }
    return byExtension;
}
} // namespace

bool IsWordPackage(const ZipArchive &archive)
{
    const std::optional<std::string> main = MainPartName(archive);
    if (!main)
        return false;
    const std::string type = contentTypeOf(archive, *main);
    for (std::string_view accepted : mainContentTypes) {
        if (type == accepted)
            return true;
    }
    return false;
}

std::optional<DocumentXml> ReadSmallPart(const ZipArchive &archive, const std::string &name)
{
    if (!archive.has(name.c_str()))
        return std::nullopt;
    return archive.read(name.c_str(), smallPartLimit, QStringLiteral("is damaged: one of its parts is too large."));
}

DocumentXml ReadWordMainPart(const QString &path, const ZipArchive &archive, const ReaderLimits &limits)
{
    const std::optional<std::string> main = MainPartName(archive);
    if (!main || !archive.has(main->c_str()))
        FailReading(path, QStringLiteral("is damaged: its main document part is missing."));
    return archive.read(main->c_str(), limits.maximumXmlBytes,
                        u"is too large: its text content is over " + QString::number(limits.maximumXmlBytes >> 20) +
                            u" MB.");
}
