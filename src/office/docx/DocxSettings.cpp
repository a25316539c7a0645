/*
 * Reads the settings and styles parts on demand for DocxSettings. Each getter fills a mutable
 * optional on its first call and returns the cached value afterwards. A missing or malformed part
 * is cached as the default: no trimming, or no style ids. load finds the part by relationship
 * kind, reads it and parses it in place.
 */
#include "office/docx/DocxSettings.h"

#include "office/docx/DocxPackage.h"
#include "office/docx/WordNamespaces.h"
#include "office/package/ZipArchive.h"

#include <pugixml.hpp>

#include <charconv>

namespace {
// Parses the part of a kind the main part relates to in place, into `bytes` and `document`,
// with the usual prefixes; false when there is none or it is not well-formed.
bool load(std::optional<DocumentXml> &bytes, pugi::xml_document &document, const ZipArchive &archive,
          const PartRelationships &mainPart, std::string_view kind)
{
    const std::optional<std::string> name = mainPart.targetOfKind(kind);
    if (!name)
        return false;
    bytes = ReadSmallPart(archive, *name);
    // load_buffer_inplace parses inside the buffer itself, so bytes must outlive document; that is
    // why callers own both.
    if (!bytes || !document.load_buffer_inplace(bytes->bytes.get(), bytes->size))
        return false;
    UseUsualPrefixes(document);
    return true;
}

bool trimsCellParagraphEnds(const ZipArchive &archive, const PartRelationships &mainPart)
{
    std::optional<DocumentXml> bytes;
    pugi::xml_document document;
    if (!load(bytes, document, archive, mainPart, "settings"))
        return false;
    bool trims = false;
    for (pugi::xml_node setting : document.document_element().child("w:compat").children("w:compatSetting")) {
        if (std::string_view(setting.attribute("w:name").value()) != "compatibilityMode")
            continue;
        // The value counts by its leading integer: "14.0" is 14.
        const std::string_view value = setting.attribute("w:val").value();
        int mode = 0;
        std::from_chars(value.data(), value.data() + value.size(), mode);
        // The last compatibilityMode setting wins. from_chars leaves mode at 0 without leading
        // digits: "14.0" gives 14 and trims, "15" does not.
        trims = mode >= 11 && mode <= 14;
    }
    return trims;
}

std::optional<StyleIds> styleIdsOf(const ZipArchive &archive, const PartRelationships &mainPart)
{
    std::optional<DocumentXml> bytes;
    pugi::xml_document document;
    if (!load(bytes, document, archive, mainPart, "styles"))
        return std::nullopt;
    StyleIds ids;
    // Every w:style child counts, whatever its type.
    for (pugi::xml_node style : document.document_element().children("w:style"))
        ids.insert(style.attribute("w:styleId").value());
    return ids;
}
} // namespace

bool DocxSettings::trimCellParagraphEnds() const
{
    // A default-constructed instance has no archive and caches false.
    if (!m_trimCellParagraphEnds)
        m_trimCellParagraphEnds = m_archive && trimsCellParagraphEnds(*m_archive, *m_mainPart);
    return *m_trimCellParagraphEnds;
}

const std::optional<StyleIds> &DocxSettings::styleIds() const
{
    // The outer optional records that the lookup ran, so a package without a styles part is not
    // searched again.
    if (!m_styleIds)
        m_styleIds = m_archive ? styleIdsOf(*m_archive, *m_mainPart) : std::nullopt;
    return *m_styleIds;
}
