#include "office/docx/DocxReader.h"

#include "office/docx/DocxBody.h"
#include "office/docx/DocxPackage.h"
#include "office/docx/DocxSettings.h"
#include "office/package/ZipArchive.h"

std::string ReadDocxUtf8(const QString &path, const ZipArchive &archive, const ReaderLimits &limits, TextForm form)
{
    const std::optional<std::string> main = MainPartName(archive);
    // A chunk that is a Word document itself; its own chunks are not followed further.
    const ChunkReader chunk = [&](std::string_view id) -> std::optional<DocumentXml> {
        const std::optional<std::string> target = main ? RelationshipTarget(archive, *main, id) : std::nullopt;
        if (!target || !archive.has(target->c_str()))
            return std::nullopt;
        const DocumentXml bytes = archive.read(target->c_str(), limits.maximumXmlBytes,
                                               QStringLiteral("is too large: a document inside it is too large."));
        if (bytes.size < 4 || std::string_view(bytes.bytes.get(), 4) != "PK\x03\x04")
            return std::nullopt;
        const ZipArchive inner(path, bytes);
        if (!IsWordPackage(inner))
            return std::nullopt;
        return ReadWordMainPart(path, inner, limits);
    };
    const DocxSettings settings = main ? ReadDocxSettings(archive, *main) : DocxSettings{};
    // A header or footer of the document.
    const PartReader related = [&](std::string_view id) -> std::optional<DocumentXml> {
        const std::optional<std::string> target = main ? RelationshipTarget(archive, *main, id) : std::nullopt;
        return target ? ReadSmallPart(archive, *target) : std::nullopt;
    };
    return DocxBodyUtf8(path, ReadWordMainPart(path, archive, limits), limits, form, chunk, settings, related);
}
