/*
 * Reads named parts of a zip archive held in memory, through libzip, into malloc'd DocumentXml
 * buffers capped by a caller's limit. The archive is opened over the bytes of a file or over a
 * package's bytes held in a DocumentXml. read() stats the entry first: a deflated entry whose
 * sizes, method and CRC are all stated is read raw and inflated in one libdeflate call, then
 * checked against its CRC. Any other entry, or one that inflates past its stated size, is read
 * through libzip's streaming decompression into a growing buffer. Failures are reported through
 * FailReading with the archive's path.
 */
#include "office/package/ZipArchive.h"

#include "office/package/FileBytes.h"
#include "platform/Failure.h"

#include <QFile>
#include <QFileInfo>

#include <libdeflate.h>

#include <algorithm>
#include <new>

namespace {
// Deflate cannot give more than about 1032 bytes for each compressed byte: an entry whose header
// states more lies, and nothing is allocated for what it states.
constexpr std::uint64_t deflateMostExpansion = 1032;

// One decompressor per thread, kept: making one costs more than inflating a small part.
libdeflate_decompressor *decompressor()
{
    // Allocated on a thread's first call and freed when that thread ends.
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
} // namespace

char *AllocateBytes(std::size_t size)
{
    // Asking for at least one byte keeps a zero-size part from depending on what malloc(0)
    // returns.
    auto *bytes = static_cast<char *>(std::malloc(std::max<std::size_t>(size, 1)));
    if (!bytes)
        throw std::bad_alloc();
    return bytes;
}

void GrowBytes(DocumentXml &part, std::size_t capacity)
{
    char *grown = static_cast<char *>(std::realloc(part.bytes.get(), std::max<std::size_t>(capacity, 1)));
    if (!grown)
        throw std::bad_alloc();
    // realloc has already moved or kept the block, so ownership is released without freeing before
    // the unique_ptr takes the new pointer.
    part.bytes.release();
    part.bytes.reset(grown);
}

ZipArchive::ZipArchive(const QString &path, QFile &file)
    : m_path(path), m_fileBytes(std::make_unique<FileBytes>(file)), m_fileSize(m_fileBytes->size())
{
    zip_error_t error;
    zip_error_init(&error);
    if (!openBuffer(m_fileBytes->data(), m_fileBytes->size(), &error)) {
        const int code = zip_error_code_zip(&error);
        const QString reason = QString::fromLocal8Bit(zip_error_strerror(&error));
        zip_error_fini(&error);
        // Only files that begin like a zip archive come here.
        if (code == ZIP_ER_NOZIP)
            FailReading(path, QStringLiteral("is damaged: it is a truncated or corrupt zip archive."));
        FailReading(path, u"is damaged: " + reason + u'.');
    }
    zip_error_fini(&error);
}

ZipArchive::ZipArchive(const QString &path, const DocumentXml &bytes) : m_path(path), m_fileSize(bytes.size)
{
    zip_error_t error;
    zip_error_init(&error);
    if (!openBuffer(bytes.bytes.get(), bytes.size, &error)) {
        const QString reason = QString::fromLocal8Bit(zip_error_strerror(&error));
        zip_error_fini(&error);
        FailReading(path, u"is damaged: a package inside it cannot be read (" + reason + u").");
    }
    zip_error_fini(&error);
}

bool ZipArchive::openBuffer(const char *bytes, std::size_t size, zip_error_t *error)
{
    // With a zero freep flag the source neither copies nor frees the bytes, so they must outlive
    // m_zip.
    zip_source_t *source = zip_source_buffer_create(bytes, size, 0, error);
    if (!source)
        return false;
    m_zip = zip_open_from_source(source, ZIP_RDONLY, error);
    // When opening fails the source is still the caller's to free; once the open succeeds, the
    // archive owns it.
    if (!m_zip)
        zip_source_free(source);
    return m_zip != nullptr;
}

ZipArchive::~ZipArchive()
{
    if (m_zip)
        zip_discard(m_zip);
}

DocumentXml ZipArchive::read(const char *name, std::size_t limit, const QString &tooLarge) const
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(m_zip, name, 0, &stat) != 0)
        damaged(zip_get_error(m_zip));
    const bool sizeKnown = stat.valid & ZIP_STAT_SIZE;
    // A stated size above the limit is refused before anything is allocated.
    if (sizeKnown && stat.size > limit)
        FailReading(m_path, tooLarge);
    const zip_uint64_t whole = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
    if ((stat.valid & whole) == whole && stat.comp_method == ZIP_CM_DEFLATE) {
        if (std::optional<DocumentXml> part = inflateWhole(name, stat))
            return std::move(*part);
    }
    // Stored entries, entries with sizes not stated, and deflated entries that outgrew their
    // stated size are read this way.
    return readStreaming(name, limit, tooLarge, sizeKnown ? std::optional<std::size_t>(stat.size) : std::nullopt);
}

ZipArchive::OpenEntry ZipArchive::open(const char *name, zip_flags_t flags) const
{
    OpenEntry entry(zip_fopen(m_zip, name, flags));
    if (!entry)
        damaged(zip_get_error(m_zip));
    return entry;
}

std::optional<DocumentXml> ZipArchive::inflateWhole(const char *name, const zip_stat_t &stat) const
{
    // For example, 100 compressed bytes allow at most 100 × 1032 + 1024 = 104224 inflated bytes.
    if (stat.comp_size > m_fileSize || stat.size > stat.comp_size * deflateMostExpansion + 1024)
        FailReading(m_path, QStringLiteral("is damaged: a part states a size its data cannot have."));
    // ZIP_FL_COMPRESSED gives the raw deflate bytes, which libdeflate inflates below.
    const OpenEntry entry = open(name, ZIP_FL_COMPRESSED);
    zip_file_t *file = entry.get();
    const std::unique_ptr<char, FreeDeleter> compressed(AllocateBytes(std::size_t(stat.comp_size)));
    std::size_t read = 0;
    while (read < stat.comp_size) {
        const zip_int64_t got = zip_fread(file, compressed.get() + read, stat.comp_size - read);
        if (got < 0)
            damaged(zip_file_get_error(file));
        if (got == 0)
            break;
        read += std::size_t(got);
    }
    DocumentXml part;
    part.bytes.reset(AllocateBytes(std::size_t(stat.size)));
    std::size_t inflated = 0;
    switch (libdeflate_deflate_decompress(decompressor(), compressed.get(), read, part.bytes.get(),
                                          std::size_t(stat.size), &inflated)) {
    case LIBDEFLATE_SUCCESS:
        break;
    // The data inflates to more than the header states, so read() falls back to streaming, which
    // enforces the limit itself.
    case LIBDEFLATE_INSUFFICIENT_SPACE:
        return std::nullopt;
    default:
        FailReading(m_path, QStringLiteral("is damaged: a part's compressed data is invalid."));
    }
    // Both the inflated length and its CRC-32 must match the header.
    if (inflated != stat.size || libdeflate_crc32(0, part.bytes.get(), inflated) != std::uint32_t(stat.crc))
        FailReading(m_path, QStringLiteral("is damaged: a part's checksum does not match its data."));
    part.size = inflated;
    return part;
}

DocumentXml ZipArchive::readStreaming(const char *name, std::size_t limit, const QString &tooLarge,
                                      std::optional<std::size_t> statedSize) const
{
    const bool sizeKnown = statedSize.has_value();
    const OpenEntry entry = open(name, 0);
    zip_file_t *file = entry.get();

    // One byte beyond the limit tells an entry that lies about its size.
    std::size_t capacity = sizeKnown ? std::min(*statedSize, limit) + 1 : std::size_t{1} << 16;
    DocumentXml part;
    part.bytes.reset(AllocateBytes(capacity));
    for (;;) {
        if (part.size == capacity) {
            if (capacity > limit)
                FailReading(m_path, tooLarge);
            // Doubling is capped at limit + 1, so a part that keeps growing fails on the next full
            // buffer instead of growing without bound.
            capacity = std::min(capacity * 2, limit + 1);
            GrowBytes(part, capacity);
        }
        const zip_int64_t got = zip_fread(file, part.bytes.get() + part.size, capacity - part.size);
        if (got < 0)
            damaged(zip_file_get_error(file));
        if (got == 0)
            break;
        part.size += std::size_t(got);
        if (part.size > limit)
            FailReading(m_path, tooLarge);
    }
    return part;
}

void ZipArchive::damaged(zip_error_t *error) const
{
    FailReading(m_path, u"is damaged: " + QString::fromLocal8Bit(zip_error_strerror(error)) + u'.');
}
