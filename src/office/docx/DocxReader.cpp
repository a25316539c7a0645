/*
 * Reads the body text of a Word package. The main part's relationships turn relationship ids into
 * part names for two callbacks that the body walk calls: one pulls in an embedded Word document
 * (altChunk), the other a header or footer part. Settings and styles are read from the same
 * archive only when the walk first asks for them. The callbacks and settings hold references to
 * locals, so they are usable only during the DocxBodyUtf8 call.
 */
#include "office/docx/DocxReader.h"

#include "office/docx/DocxBody.h"
#include "office/docx/DocxPackage.h"
#include "office/docx/DocxSettings.h"
#include "office/package/ZipArchive.h"

std::string ReadDocxUtf8(const QString &path, const ZipArchive &archive, const std::string &mainPart,
                         const ReaderLimits &limits, TextForm form)
{
    const PartRelationships relationships(archive, mainPart);
    // A chunk that is a Word document itself; its own chunks are not followed further.
    const ChunkReader chunk = [&](std::string_view id) -> std::optional<DocumentXml> {
        const std::optional<std::string> target = relationships.target(id);
        // An id with no relationship, or one naming a part the archive lacks, gives no chunk
        // rather than a failure.
        if (!target || !archive.has(target->c_str()))
            return std::nullopt;
        const DocumentXml bytes = archive.read(target->c_str(), limits.maximumXmlBytes,
                                               QStringLiteral("is too large: a document inside it is too large."));
        // Only bytes that begin with the zip local-file signature are opened as a nested package;
        // anything else gives no chunk.
        if (bytes.size < 4 || std::string_view(bytes.bytes.get(), 4) != "PK\x03\x04")
            return std::nullopt;
        const ZipArchive inner(path, bytes);
        const std::optional<std::string> innerMain = WordMainPartName(inner);
        if (!innerMain)
            return std::nullopt;
        return ReadWordMainPart(path, inner, *innerMain, limits);
    };
    const DocxSettings settings(archive, relationships);
    // A header or footer of the document.
    const PartReader related = [&](std::string_view id) -> std::optional<DocumentXml> {
        const std::optional<std::string> target = relationships.target(id);
        return target ? ReadSmallPart(archive, *target) : std::nullopt;
    };
    return DocxBodyUtf8(path, ReadWordMainPart(path, archive, mainPart, limits), limits, form, chunk, settings,
                        related);
}
