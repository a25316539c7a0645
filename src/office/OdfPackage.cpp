/*
 * Reads an OpenDocument text's XML into a malloc'd buffer, from a zip package or a flat XML file,
 * with size caps. ReadDocumentXml checks the path, peeks 64 bytes, and sends a zip signature to
 * readPackage and a leading '<' to readFlat. readPackage checks mimetype and the manifest before
 * content.xml, so a document of another kind or a password-protected one fails before its content
 * is read. The libzip wrapper inflates an entry in one libdeflate call when its header gives sizes
 * and CRC, and otherwise streams it into a growing buffer; either way the caller's limit holds.
 */
#include "office/OdfPackage.h"

#include "platform/Failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <libdeflate.h>
#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <string_view>

namespace {

// Only these media types pass; any other OpenDocument type is named by its kind in the failure.
constexpr std::string_view textMediaTypes[] = {
    "application/vnd.oasis.opendocument.text",
    "application/vnd.oasis.opendocument.text-template",
    "application/vnd.oasis.opendocument.text-master",
    "application/vnd.oasis.opendocument.text-master-template",
    "application/vnd.oasis.opendocument.text-web",
};
constexpr std::string_view odfMediaTypePrefix = "application/vnd.oasis.opendocument.";
// 8 MiB: the cap for the manifest and styles.xml; content.xml uses the caller's limit.
constexpr std::size_t smallPartLimit = std::size_t{8} << 20;

// Deflate cannot give more than about 1032 bytes for each compressed byte: an entry whose header
// states more lies, and nothing is allocated for what it states.
constexpr std::uint64_t deflateMostExpansion = 1032;

// One decompressor per thread, kept: making one costs more than inflating a small part.
libdeflate_decompressor *decompressor()
{
    struct Owned
    {
        libdeflate_decompressor *d = libdeflate_alloc_decompressor();
        ~Owned() { libdeflate_free_decompressor(d); }
    };
    thread_local const Owned owned;
    if (!owned.d)
        throw std::bad_alloc();
    return owned.d;
}

char *allocate(std::size_t size)
{
    // At least one byte is asked for, since malloc(0) may return null and would then be taken for
    // a failure.
    auto *bytes = static_cast<char *>(std::malloc(std::max<std::size_t>(size, 1)));
    if (!bytes)
        throw std::bad_alloc();
    return bytes;
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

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
    // For "application/vnd.oasis.opendocument.spreadsheet-template" the kind is "spreadsheet": the
    // part after the prefix, cut at its first dash.
    std::string_view kind = mediaType.substr(odfMediaTypePrefix.size());
    if (const auto dash = kind.find('-'); dash != std::string_view::npos)
        kind = kind.substr(0, dash);
    return QString::fromUtf8(kind.data(), qsizetype(kind.size()));
}

void checkMediaType(const QString &path, std::string_view mediaType)
{
    // An empty media type, as from a blank mimetype entry or a manifest root entry without one, is
    // let through.
    if (mediaType.empty() || isTextMediaType(mediaType))
        return;
    // A kind of its own is named; an unknown kind of text document is not called one.
    if (mediaType.starts_with(odfMediaTypePrefix) && kindOfDocument(mediaType) != u"text")
        FailNotOdfText(path,
                       u"is not a text document: it is an OpenDocument " + kindOfDocument(mediaType) + u" document.");
    FailNotOdfText(path, QStringLiteral("is not an OpenDocument text document."));
}

class ZipArchive
{
public:
    ZipArchive(const QString &path) : m_path(path), m_fileSize(std::uint64_t(std::max<qint64>(0, QFileInfo(path).size())))
    {
        int error = 0;
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
        if (!m_zip) {
            zip_error_t zipError;
            zip_error_init_with_code(&zipError, error);
            const QString reason = QString::fromLocal8Bit(zip_error_strerror(&zipError));
            zip_error_fini(&zipError);
            // Only files that begin like a zip archive come here.
            if (error == ZIP_ER_NOZIP)
                FailReading(path, QStringLiteral("is damaged: it is a truncated or corrupt zip archive."));
            FailReading(path, u"is damaged: " + reason + u'.');
        }
    }
    ~ZipArchive()
    {
        if (m_zip)
            zip_discard(m_zip);
    }
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    bool has(const char *name) const { return zip_name_locate(m_zip, name, 0) >= 0; }

    // Reads one entry, failing when it inflates to more than the limit (whatever its header says).
    DocumentXml read(const char *name, std::size_t limit, const QString &tooLarge) const
    {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat(m_zip, name, 0, &stat) != 0)
            damaged(zip_get_error(m_zip));
        const bool sizeKnown = stat.valid & ZIP_STAT_SIZE;
        // A header that already states too much fails before anything is allocated.
        if (sizeKnown && stat.size > limit)
            FailReading(m_path, tooLarge);
        // The one-call path needs the header to state both sizes, the method and the CRC; without
        // all four, or for a method other than deflate, the entry is streamed.
        const zip_uint64_t whole = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
        if ((stat.valid & whole) == whole && stat.comp_method == ZIP_CM_DEFLATE) {
            if (std::optional<DocumentXml> part = inflateWhole(name, stat))
                return std::move(*part);
        }
        return readStreaming(name, limit, tooLarge, sizeKnown ? std::optional<std::size_t>(stat.size) : std::nullopt);
    }

private:
    struct EntryCloser
    {
        void operator()(zip_file_t *file) const { zip_fclose(file); }
    };
    using OpenEntry = std::unique_ptr<zip_file_t, EntryCloser>;

    OpenEntry open(const char *name, zip_flags_t flags) const
    {
        OpenEntry entry(zip_fopen(m_zip, name, flags));
        if (!entry)
            damaged(zip_get_error(m_zip));
        return entry;
    }

    // A deflated entry whose header states its sizes and checksum: its compressed bytes are
    // inflated in one call into a buffer of the stated size, and the checksum is checked.
    // Nothing when the data inflates to more than the header states; the streaming read then
    // finds out how much, within the limit.
    std::optional<DocumentXml> inflateWhole(const char *name, const zip_stat_t &stat) const
    {
        // Deflate's largest ratio bounds the stated size: with comp_size 1000, anything above 1000
        // × 1032 + 1024 = 1,033,024 bytes is refused, as is compressed data larger than the file
        // itself.
        if (stat.comp_size > m_fileSize || stat.size > stat.comp_size * deflateMostExpansion + 1024)
            FailReading(m_path, QStringLiteral("is damaged: a part states a size its data cannot have."));
        // ZIP_FL_COMPRESSED gives the raw deflate bytes, without libzip inflating them.
        const OpenEntry entry = open(name, ZIP_FL_COMPRESSED);
        zip_file_t *file = entry.get();
        const std::unique_ptr<char, FreeDeleter> compressed(allocate(std::size_t(stat.comp_size)));
        std::size_t read = 0;
        // A short read leaves read below comp_size, and only the bytes received are passed on to
        // the inflate.
        while (read < stat.comp_size) {
            const zip_int64_t got = zip_fread(file, compressed.get() + read, stat.comp_size - read);
            if (got < 0)
                damaged(zip_file_get_error(file));
            if (got == 0)
                break;
            read += std::size_t(got);
        }
        DocumentXml part;
        part.bytes.reset(allocate(std::size_t(stat.size)));
        std::size_t inflated = 0;
        switch (libdeflate_deflate_decompress(decompressor(), compressed.get(), read, part.bytes.get(),
                                              std::size_t(stat.size), &inflated)) {
        case LIBDEFLATE_SUCCESS:
            break;
        // Not damage by itself: the caller falls back to streaming, which holds the entry to the
        // limit.
        case LIBDEFLATE_INSUFFICIENT_SPACE:
            return std::nullopt;
        default:
            FailReading(m_path, QStringLiteral("is damaged: a part's compressed data is invalid."));
        }
        // Asking for the actual size lets a shorter result be caught here: an inflated size below
        // stat.size, or a CRC-32 other than the header's, counts as damage.
        if (inflated != stat.size ||
            libdeflate_crc32(0, part.bytes.get(), inflated) != std::uint32_t(stat.crc))
            FailReading(m_path, QStringLiteral("is damaged: a part's checksum does not match its data."));
        part.size = inflated;
        return part;
    }

    // Reads an entry as it inflates, failing once it passes the limit, whatever its header says.
    DocumentXml readStreaming(const char *name, std::size_t limit, const QString &tooLarge,
                              std::optional<std::size_t> statedSize) const
    {
        const bool sizeKnown = statedSize.has_value();
        const OpenEntry entry = open(name, 0);
        zip_file_t *file = entry.get();

        // One byte beyond the limit tells an entry that lies about its size.
        std::size_t capacity = sizeKnown ? std::min(*statedSize, limit) + 1 : std::size_t{1} << 16;
        DocumentXml part;
        part.bytes.reset(allocate(capacity));
        for (;;) {
            if (part.size == capacity) {
                if (capacity > limit)
                    FailReading(m_path, tooLarge);
                // Doubling stops at limit + 1: with a limit of 100000 and no stated size, 65536
                // grows to min(131072, 100001) = 100001.
                const std::size_t grown = std::min(capacity * 2, limit + 1);
                char *bigger = static_cast<char *>(std::realloc(part.bytes.get(), grown));
                if (!bigger)
                    throw std::bad_alloc();
                // realloc has already freed or moved the old block, so the unique_ptr lets go of
                // it before taking the new one, and nothing is freed twice.
                part.bytes.release();
                part.bytes.reset(bigger);
                capacity = grown;
            }
            const zip_int64_t got = zip_fread(file, part.bytes.get() + part.size, capacity - part.size);
            if (got < 0)
                damaged(zip_file_get_error(file));
            if (got == 0)
                break;
            part.size += std::size_t(got);
            // Checked after every read, not only when the buffer fills: a stated size of 100 with
            // a limit of 1000 grows 101, 202, 404, 808, 1001 and fails once 1001 bytes have come.
            if (part.size > limit)
                FailReading(m_path, tooLarge);
        }
        return part;
    }

    [[noreturn]] void damaged(zip_error_t *error) const
    {
        FailReading(m_path, u"is damaged: " + QString::fromLocal8Bit(zip_error_strerror(error)) + u'.');
    }

    QString m_path;
    std::uint64_t m_fileSize; // no entry's compressed data can be larger
    zip_t *m_zip = nullptr;
};

std::string_view trimmed(std::string_view text)
{
    // strchr also matches the set's terminating NUL, so NUL bytes at either end are trimmed too.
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
    // A package without a manifest is not refused; the mimetype entry and content.xml then decide.
    if (!archive.has(manifestName))
        return;
    DocumentXml manifest =
        archive.read(manifestName, smallPartLimit, QStringLiteral("is damaged: its manifest is too large."));
    pugi::xml_document document;
    // load_buffer_inplace parses inside the buffer, so manifest must outlive document; both are
    // locals of this function.
    if (!document.load_buffer_inplace(manifest.bytes.get(), manifest.size))
        FailReading(path, QStringLiteral("is damaged: its manifest is not well-formed XML."));
    // Every child of the root is treated as an entry, whatever its element name.
    for (pugi::xml_node entry : document.document_element().children()) {
        const std::string_view fullPath = entry.attribute("manifest:full-path").value();
        if (fullPath == "/") {
            checkMediaType(path, entry.attribute("manifest:media-type").value());
        } else if (fullPath == "content.xml" && entry.child("manifest:encryption-data")) {
            FailReading(path, QStringLiteral("is password-protected; its text cannot be read without the password."));
        }
    }
}

DocumentXml readPackage(const QString &path, const ReaderLimits &limits)
{
    const ZipArchive archive(path);
    // The mimetype entry has a 4096-byte cap, and one that is larger is reported as not
    // OpenDocument text.
    if (archive.has("mimetype")) {
        const DocumentXml mimetype =
            archive.read("mimetype", 4096, QStringLiteral("is not an OpenDocument text document."));
        checkMediaType(path, trimmed(std::string_view(mimetype.bytes.get(), mimetype.size)));
    }
    checkManifest(path, archive);
    if (!archive.has("content.xml"))
        FailNotOdfText(path, QStringLiteral("is not an OpenDocument text document: it holds no content.xml."));
    // The limit is shown in whole megabytes: 67,108,864 bytes >> 20 shows as 64.
    return archive.read("content.xml", limits.maximumXmlBytes,
                        u"is too large: its text content is over " + QString::number(limits.maximumXmlBytes >> 20) +
                            u" MB.");
}

DocumentXml readFlat(const QString &path, QFile &file, const ReaderLimits &limits)
{
    // A flat file is read whole, so its size on disk is checked against the limit before anything
    // is allocated.
    if (std::size_t(file.size()) > limits.maximumXmlBytes)
        FailReading(path, u"is too large: it is over " + QString::number(limits.maximumXmlBytes >> 20) + u" MB.");
    DocumentXml flat;
    flat.flat = true;
    // One byte more than the file's size is allocated; flat.size counts only what was read.
    flat.bytes.reset(allocate(std::size_t(file.size()) + 1));
    const qint64 got = file.read(flat.bytes.get(), file.size());
    // A read that returns fewer bytes than the size checked above fails rather than leaving a
    // partial file to parse.
    if (got != file.size())
        FailReading(path, u"cannot be read: " + file.errorString() + u'.');
    flat.size = std::size_t(got);
    return flat;
}

// After an optional UTF-8 BOM and white space, the text must begin with '<'; what follows it is
// left to the XML parser.
bool looksLikeXml(const char *start, qint64 length)
{
    std::string_view head(start, std::size_t(length));
    if (head.starts_with("\xEF\xBB\xBF"))
        head.remove_prefix(3);
    head = trimmed(head);
    return head.starts_with('<');
}

} // namespace

void FailReading(const QString &path, const QString &what)
{
    // Each message starts with the path, in native separators and in quotes, followed by the
    // caller's words.
    throw Failure(u'"' + shown(path) + u"\" " + what);
}

void FailNotOdfText(const QString &path, const QString &what)
{
    throw NotOdfTextDocument(u'"' + shown(path) + u"\" " + what);
}

DocumentXml ReadDocumentXml(const QString &path, const ReaderLimits &limits)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        throw Failure(u"The file \"" + shown(path) + u"\" does not exist.");
    if (info.isDir())
        FailReading(path, QStringLiteral("is a folder, not a document."));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        FailReading(path, u"cannot be read: " + file.errorString() + u'.');
    // 64 bytes are peeked: enough for the zip signature, or for the opening '<' after a BOM and
    // some white space; a file with more leading white space than that is refused.
    char head[64] = {};
    const qint64 headLength = file.peek(head, sizeof head);
    if (headLength < 0)
        FailReading(path, u"cannot be read: " + file.errorString() + u'.');
    if (headLength >= 4 && std::memcmp(head, "PK\x03\x04", 4) == 0) {
        // The QFile is closed here because libzip opens the path itself.
        file.close();
        return readPackage(path, limits);
    }
    // peek leaves the read position at the start, so readFlat reads the file from its first byte.
    if (looksLikeXml(head, headLength))
        return readFlat(path, file, limits);
    FailNotOdfText(path, QStringLiteral("is not an OpenDocument text document."));
}

// Styles are optional: a package without styles.xml gives nothing rather than failing, and the
// part is read under the 8 MiB cap with no media-type check.
std::optional<DocumentXml> ReadPackageStyles(const QString &path)
{
    const ZipArchive archive(path);
    if (!archive.has("styles.xml"))
        return std::nullopt;
    return archive.read("styles.xml", smallPartLimit, QStringLiteral("is damaged: its styles are too large."));
}
