/*
 * Gets an OpenDocument text document's XML, either the content.xml of a zip package or a whole
 * flat XML file, along with a package's styles.xml. A package's mimetype and manifest are checked
 * before its content is read, so a document of another kind fails with a message naming that kind,
 * and encrypted content fails. Each read is bounded: content by the reader's limit, the manifest
 * and styles by 8 MiB, the mimetype by 4096 bytes.
 */
#include "office/odf/OdfPackage.h"

#include "office/odf/OpenOffice1Xml.h"
#include "office/package/XmlStream.h"
#include "office/package/ZipArchive.h"
#include "platform/Failure.h"

#include <QFile>
#include <QFileInfo>

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

constexpr std::string_view textMediaTypes[] = {
    "application/vnd.oasis.opendocument.text",
    "application/vnd.oasis.opendocument.text-template",
    "application/vnd.oasis.opendocument.text-master",
    "application/vnd.oasis.opendocument.text-master-template",
    "application/vnd.oasis.opendocument.text-web",
    // OpenOffice.org 1.x Writer: documents, templates, master and web documents.
    "application/vnd.sun.xml.writer",
    "application/vnd.sun.xml.writer.template",
    "application/vnd.sun.xml.writer.global",
    "application/vnd.sun.xml.writer.web",
};
constexpr std::string_view odfMediaTypePrefix = "application/vnd.oasis.opendocument.";
constexpr std::string_view openOffice1MediaTypePrefix = "application/vnd.sun.xml.";
constexpr std::size_t smallPartLimit = std::size_t{8} << 20;

bool isTextMediaType(std::string_view type)
{
    for (std::string_view accepted : textMediaTypes) {
        if (type == accepted)
            return true;
    }
    return false;
}

QString kindOfDocument(std::string_view mediaType)
{
    // The kind is the word after the prefix up to its first dash:
    // "...opendocument.spreadsheet-template" gives "spreadsheet", "...text-master" gives "text".
    // Callers check the prefix first.
    std::string_view kind = mediaType.substr(odfMediaTypePrefix.size());
    if (const auto dash = kind.find('-'); dash != std::string_view::npos)
        kind = kind.substr(0, dash);
    return QString::fromUtf8(kind.data(), qsizetype(kind.size()));
}

// The kind of an OpenOffice.org 1.x document that is not Writer's, by its application.
std::optional<QString> kindOfOpenOffice1Document(std::string_view mediaType)
{
    static constexpr std::pair<std::string_view, const char16_t *> kinds[] = {
        {"calc", u"spreadsheet"},
        {"impress", u"presentation"},
        {"draw", u"drawing"},
        {"math", u"formula"},
    };
    std::string_view application = mediaType.substr(openOffice1MediaTypePrefix.size());
    // For "application/vnd.sun.xml.calc.template" the application is "calc"; without a further dot
    // the whole rest is used.
    application = application.substr(0, application.find('.'));
    for (const auto &[name, kind] : kinds) {
        if (name == application)
            return QString::fromUtf16(kind);
    }
    return std::nullopt;
}

void checkMediaType(const QString &path, std::string_view mediaType)
{
    // A missing media type is accepted, as is each exact text type in the list.
    if (mediaType.empty() || isTextMediaType(mediaType))
        return;
    if (mediaType.starts_with(openOffice1MediaTypePrefix)) {
        if (const std::optional<QString> kind = kindOfOpenOffice1Document(mediaType))
            FailOtherKind(path, u"is not a text document: it is an OpenOffice.org 1.x " + *kind + u" document.");
    }
    // A kind of its own is named; an unknown kind of text document is not called one.
    if (mediaType.starts_with(odfMediaTypePrefix) && kindOfDocument(mediaType) != u"text")
        FailOtherKind(path,
                      u"is not a text document: it is an OpenDocument " + kindOfDocument(mediaType) + u" document.");
    // The generic message covers an unlisted OpenDocument text type, an unknown OpenOffice.org 1.x
    // application such as "base", and any type outside both families.
    FailOtherKind(path, QStringLiteral("is not an OpenDocument text document."));
}

std::string_view trimmed(std::string_view text)
{
    // Strips spaces, tabs and line ends at both ends, so a mimetype file written with a trailing
    // newline still matches.
    while (!text.empty() && std::strchr(" \t\r\n", text.front()))
        text.remove_prefix(1);
    while (!text.empty() && std::strchr(" \t\r\n", text.back()))
        text.remove_suffix(1);
    return text;
}

// Checks the manifest: the package's own media type, and whether content.xml is encrypted.
void checkManifest(const QString &path, const ZipArchive &archive)
{
    static const char manifestName[] = "META-INF/manifest.xml";
    // A package without a manifest skips both of its checks.
    if (!archive.has(manifestName))
        return;
    DocumentXml manifest =
        archive.read(manifestName, smallPartLimit, QStringLiteral("is damaged: its manifest is too large."));
    pugi::xml_document document;
    // Parsing in place works inside the manifest's own buffer, which stays alive with the document
    // until the function returns.
    if (!document.load_buffer_inplace(manifest.bytes.get(), manifest.size))
        FailReading(path, QStringLiteral("is damaged: its manifest is not well-formed XML."));
    for (pugi::xml_node entry : document.document_element().children()) {
        const std::string_view fullPath = entry.attribute("manifest:full-path").value();
        // The "/" entry describes the package itself, so its media type goes through the same
        // check as the mimetype file.
        if (fullPath == "/") {
            checkMediaType(path, entry.attribute("manifest:media-type").value());
        } else if (fullPath == "content.xml" && entry.child("manifest:encryption-data")) {
            FailReading(path, QStringLiteral("is password-protected; its text cannot be read without the password."));
        }
    }
}

DocumentXml readPackage(const QString &path, const ZipArchive &archive, const ReaderLimits &limits)
{
    // The kind is checked, by mimetype and then by manifest, before content.xml's presence and
    // size, so a document of another kind gets its kind's message rather than a size message.
    if (archive.has("mimetype")) {
        const DocumentXml mimetype =
            archive.read("mimetype", 4096, QStringLiteral("is not an OpenDocument text document."));
        checkMediaType(path, trimmed(std::string_view(mimetype.bytes.get(), mimetype.size)));
    }
    checkManifest(path, archive);
    if (!archive.has("content.xml"))
        FailOtherKind(path, QStringLiteral("is not an OpenDocument text document: it holds no content.xml."));
    // The limit is shown in whole MB, rounded down by the shift.
    return archive.read("content.xml", limits.maximumXmlBytes,
                        u"is too large: its text content is over " + QString::number(limits.maximumXmlBytes >> 20) +
                            u" MB.");
}

DocumentXml readFlat(const QString &path, QFile &file, const ReaderLimits &limits)
{
    // Reads from the start, wherever an earlier read left the file's position.
    if (!file.seek(0))
        FailReading(path, u"cannot be read: " + file.errorString() + u'.');
    // The size is checked before anything is allocated.
    if (std::size_t(file.size()) > limits.maximumXmlBytes)
        FailReading(path, u"is too large: it is over " + QString::number(limits.maximumXmlBytes >> 20) + u" MB.");
    DocumentXml flat;
    flat.flat = true;
    // One byte more than the file is allocated; only the file's own bytes are counted in size.
    flat.bytes.reset(AllocateBytes(std::size_t(file.size()) + 1));
    const qint64 got = file.read(flat.bytes.get(), file.size());
    // A short read fails rather than passing on part of the document.
    if (got != file.size())
        FailReading(path, u"cannot be read: " + file.errorString() + u'.');
    flat.size = std::size_t(got);
    return flat;
}

} // namespace

DocumentXml OdfParts::body(const ReaderLimits &limits) const
{
    // A flat file is read whole; otherwise the package's kind is checked and its content.xml read.
    return m_flat ? readFlat(m_path, *m_flat, limits) : readPackage(m_path, *m_package, limits);
}

std::optional<DocumentXml> OdfParts::styles() const
{
    // Only a package can hold styles.xml here, so a flat document, and a package without one, give
    // nothing.
    if (!m_package || !m_package->has("styles.xml"))
        return std::nullopt;
    DocumentXml styles =
        m_package->read("styles.xml", smallPartLimit, QStringLiteral("is damaged: its styles are too large."));
    // Styles in OpenOffice.org 1.x form are converted; if that raises XmlError, the bytes are
    // returned as they were read.
    try {
        const std::string_view bytes(styles.bytes.get(), styles.size);
        if (IsOpenOffice1Xml(bytes))
            return OdfXmlFromOpenOffice1(bytes);
    } catch (const XmlError &) {
        // Damaged styles are no styles, as when they are read.
    }
    return styles;
}
