#pragma once

#include "office/package/PackagePart.h"

#include <QString>

class FileBytes;
class QFile;

#include <zip.h>

#include <cstdint>
#include <memory>
#include <optional>

// A zip package opened for reading its parts, with the guards hostile input needs: a part is
// read only up to a limit, whatever its header states, and a header that states more than
// deflate can give, or more compressed bytes than the file holds, is refused before anything is
// allocated. Failures are thrown as Failure with a description naming the file.
class ZipArchive
{
public:
    // The package in `file`, which is open for reading and must outlive the archive.
    ZipArchive(const QString &path, QFile &file);
    // A package held in memory (a part of another), read as a part of the file at `path`;
    // `bytes` must outlive the archive.
    ZipArchive(const QString &path, const DocumentXml &bytes);
    ~ZipArchive();
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    bool has(const char *name) const { return zip_name_locate(m_zip, name, 0) >= 0; }

    // Reads one entry, failing when it inflates to more than the limit (whatever its header says).
    DocumentXml read(const char *name, std::size_t limit, const QString &tooLarge) const;

private:
    struct EntryCloser
    {
        void operator()(zip_file_t *file) const { zip_fclose(file); }
    };
    using OpenEntry = std::unique_ptr<zip_file_t, EntryCloser>;

    OpenEntry open(const char *name, zip_flags_t flags) const;
    // A deflated entry whose header states its sizes and checksum: its compressed bytes are
    // inflated in one call into a buffer of the stated size, and the checksum is checked.
    // Nothing when the data inflates to more than the header states; the streaming read then
    // finds out how much, within the limit.
    std::optional<DocumentXml> inflateWhole(const char *name, const zip_stat_t &stat) const;
    // Reads an entry as it inflates, failing once it passes the limit, whatever its header says.
    DocumentXml readStreaming(const char *name, std::size_t limit, const QString &tooLarge,
                              std::optional<std::size_t> statedSize) const;
    [[noreturn]] void damaged(zip_error_t *error) const;

    // Opens the archive over bytes in memory; nothing when libzip refuses them, with its error.
    bool openBuffer(const char *bytes, std::size_t size, zip_error_t *error);

    QString m_path;
    std::unique_ptr<FileBytes> m_fileBytes; // the file the archive reads, when it reads one
    std::uint64_t m_fileSize;               // no entry's compressed data can be larger
    zip_t *m_zip = nullptr;
};
