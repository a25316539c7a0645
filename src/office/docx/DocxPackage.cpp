/*
 * Finds and reads the parts of a WordprocessingML zip package, parsing their XML with pugixml.
 * WordMainPartName follows the officeDocument relationship in _rels/.rels. It accepts the target
 * only when [Content_Types].xml gives it one of the listed main content types. PartRelationships
 * parses a part's own .rels file on the first query and resolves each internal target to a package
 * path. Small XML parts are capped by smallPartLimit; the main part is capped by the caller's
 * limit.
 */
#include "office/docx/DocxPackage.h"

#include "office/package/ZipArchive.h"

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace {
// 8 << 20 is 8,388,608 bytes.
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

// The main part's name in the package, without a leading slash.
std::optional<std::string> mainPartName(const ZipArchive &archive)
{
    if (!archive.has("_rels/.rels"))
        return std::nullopt;
    DocumentXml rels =
        archive.read("_rels/.rels", smallPartLimit, QStringLiteral("is damaged: its relationships are too large."));
    pugi::xml_document document;
    // Parsing happens inside rels' buffer, so rels must outlive the document's nodes; a .rels file
    // that does not parse gives nothing rather than a failure.
    if (!document.load_buffer_inplace(rels.bytes.get(), rels.size))
        return std::nullopt;
    // The first officeDocument relationship wins.
    for (pugi::xml_node relationship : document.document_element().children()) {
        if (!isOfficeDocumentRelationship(relationship.attribute("Type").value()))
            continue;
        std::string target = relationship.attribute("Target").value();
        // Leading slashes are stripped: "/word/document.xml" becomes "word/document.xml".
        while (!target.empty() && target.front() == '/')
            target.erase(0, 1);
        return target;
    }
    return std::nullopt;
}
} // namespace

const std::vector<PartRelationships::Relationship> &PartRelationships::internal() const
{
    if (m_internal)
        return *m_internal;
    // The list is created before reading, so every early return caches an empty list and later
    // calls do not read again.
    m_internal.emplace();
    const std::string_view part = m_part;
    const std::size_t slash = part.rfind('/');
    const std::string folder(slash == std::string_view::npos ? std::string_view() : part.substr(0, slash + 1));
    // The part "word/document.xml" gives the folder "word/" and "word/_rels/document.xml.rels"; a
    // part with no slash gives "_rels/name.rels".
    const std::string rels = folder + "_rels/" + std::string(part.substr(folder.size())) + ".rels";
    if (!m_archive.has(rels.c_str()))
        return *m_internal;
    DocumentXml bytes =
        m_archive.read(rels.c_str(), smallPartLimit, QStringLiteral("is damaged: its relationships are too large."));
    pugi::xml_document document;
    if (!document.load_buffer_inplace(bytes.bytes.get(), bytes.size))
        return *m_internal;
    for (pugi::xml_node relationship : document.document_element().children()) {
        if (std::string_view(relationship.attribute("TargetMode").value()) == "External")
            continue;
        const std::string_view target = relationship.attribute("Target").value();
        // An absolute target drops its slash; a relative one is joined to the folder:
        // "media/a.png" from word/document.xml becomes "word/media/a.png".
        m_internal->push_back({relationship.attribute("Id").value(), relationship.attribute("Type").value(),
                               target.starts_with('/') ? std::string(target.substr(1)) : folder + std::string(target)});
    }
    return *m_internal;
}

std::optional<std::string> PartRelationships::target(std::string_view id) const
{
    for (const Relationship &relationship : internal()) {
        if (relationship.id == id)
            return relationship.target;
    }
    return std::nullopt;
}

std::optional<std::string> PartRelationships::targetOfKind(std::string_view kind) const
{
    for (const Relationship &relationship : internal()) {
        const std::string_view type = relationship.type;
        // The kind must be the whole last segment: "settings" matches ".../relationships/settings"
        // but not ".../relationships/webSettings", because the character before it must be '/'.
        if (type.ends_with(kind) && type.size() > kind.size() && type[type.size() - kind.size() - 1] == '/')
            return relationship.target;
    }
    return std::nullopt;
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
    // With no dot, rfind gives npos, npos + 1 wraps to 0, and the whole name is compared as the
    // extension.
    const std::string_view extension = part.substr(std::min(part.rfind('.') + 1, part.size()));
    std::string byExtension;
    for (pugi::xml_node entry : document.document_element().children()) {
        const std::string_view kind = entry.name();
        // PartName carries a leading slash, which substr(1) drops to compare with `part`; a
        // matching Override returns at once, while a matching Default only applies if no Override
        // follows.
        if (kind == "Override" && std::string_view(entry.attribute("PartName").value()).substr(1) == part)
            return entry.attribute("ContentType").value();
        // A later matching Default replaces an earlier one.
        if (kind == "Default" && std::string_view(entry.attribute("Extension").value()) == extension)
            byExtension = entry.attribute("ContentType").value();
    }
    return byExtension;
}
} // namespace

std::optional<std::string> WordMainPartName(const ZipArchive &archive)
{
    std::optional<std::string> main = mainPartName(archive);
    if (!main)
        return std::nullopt;
    // A package without content types gives an empty type, which matches none of those accepted.
    const std::string type = contentTypeOf(archive, *main);
    for (std::string_view accepted : mainContentTypes) {
        if (type == accepted)
            return main;
    }
    return std::nullopt;
}

std::optional<DocumentXml> ReadSmallPart(const ZipArchive &archive, const std::string &name)
{
    if (!archive.has(name.c_str()))
        return std::nullopt;
    // A missing part gives nothing; one over 8 MiB fails as damaged.
    return archive.read(name.c_str(), smallPartLimit, QStringLiteral("is damaged: one of its parts is too large."));
}

DocumentXml ReadWordMainPart(const QString &path, const ZipArchive &archive, const std::string &mainPart,
                             const ReaderLimits &limits)
{
    if (!archive.has(mainPart.c_str()))
        FailReading(path, QStringLiteral("is damaged: its main document part is missing."));
    // The limit is shown in whole MiB: a limit of 64 << 20 reads "64 MB".
    return archive.read(mainPart.c_str(), limits.maximumXmlBytes,
                        u"is too large: its text content is over " + QString::number(limits.maximumXmlBytes >> 20) +
                            u" MB.");
}
