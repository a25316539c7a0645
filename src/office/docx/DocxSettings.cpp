#include "office/docx/DocxSettings.h"

#include "office/docx/DocxPackage.h"
#include "office/docx/WordNamespaces.h"
#include "office/package/ZipArchive.h"

#include <pugixml.hpp>

#include <charconv>
#include <string_view>

namespace {
std::optional<std::unordered_set<std::string>> styleIds(const ZipArchive &archive, const std::string &mainPart)
{
    const std::optional<std::string> name = RelationshipTargetOfKind(archive, mainPart, "styles");
    if (!name)
        return std::nullopt;
    std::optional<DocumentXml> part = ReadSmallPart(archive, *name);
    pugi::xml_document document;
    if (!part || !document.load_buffer_inplace(part->bytes.get(), part->size))
        return std::nullopt;
    UseUsualPrefixes(document);
    std::unordered_set<std::string> ids;
    for (pugi::xml_node style : document.document_element().children("w:style"))
        ids.insert(style.attribute("w:styleId").value());
    return ids;
}
} // namespace

DocxSettings ReadDocxSettings(const ZipArchive &archive, const std::string &mainPart)
{
    DocxSettings settings;
    settings.styleIds = styleIds(archive, mainPart);
    const std::optional<std::string> name = RelationshipTargetOfKind(archive, mainPart, "settings");
    if (!name)
        return settings;
    std::optional<DocumentXml> part = ReadSmallPart(archive, *name);
    pugi::xml_document document;
    if (!part || !document.load_buffer_inplace(part->bytes.get(), part->size))
        return settings;
    UseUsualPrefixes(document);
    for (pugi::xml_node setting : document.document_element().child("w:compat").children("w:compatSetting")) {
        if (std::string_view(setting.attribute("w:name").value()) != "compatibilityMode")
            continue;
        // The value counts by its leading integer: "14.0" is 14.
        const std::string_view value = setting.attribute("w:val").value();
        int mode = 0;
        std::from_chars(value.data(), value.data() + value.size(), mode);
        settings.trimCellParagraphEnds = mode >= 11 && mode <= 14;
    }
    return settings;
}
