#pragma once

#include "office/package/FileBytes.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QFile;

// An OLE compound file (the container of Word 97-2003 documents and of encrypted Office Open XML
// packages) opened for reading the streams of its root storage, with the guards hostile input
// needs: every sector chain is checked for cycles and sectors out of range, the directory walk is
// bounded, and no stream is taken as larger than the sectors the file holds for it. Streams are
// read piece by piece from the file mapped in memory, so reading a document needs no copy of the
// file. Failures are thrown as Failure with a description naming the file.
class CompoundFile
{
public:
    // A stream of the root storage: where each of its sectors lies in the file.
    class Stream
    {
    public:
        std::uint64_t size() const { return m_size; }
        // `length` bytes from `offset`; fails as damaged when they lie beyond the stream.
        std::string read(std::uint64_t offset, std::size_t length) const;
        // As read(), but nothing when they lie beyond the stream.
        std::optional<std::string> tryRead(std::uint64_t offset, std::size_t length) const;

    private:
        friend class CompoundFile;
        const CompoundFile *m_file = nullptr;
        std::uint64_t m_size = 0;
        std::uint32_t m_unit = 0;             // sector size: 512 or 4096, or 64 in the mini stream
        std::vector<std::uint64_t> m_offsets; // file offset of each sector
    };

    // `file` is open for reading and must outlive this object and its streams.
    CompoundFile(const QString &path, QFile &file);
    ~CompoundFile();
    CompoundFile(const CompoundFile &) = delete;
    CompoundFile &operator=(const CompoundFile &) = delete;

    // Whether the file begins with a compound file's signature.
    static bool hasSignature(std::string_view head);

    bool has(std::u16string_view name) const { return find(name) != nullptr; }
    // A stream of the root storage by name (compared without regard to ASCII case); nothing
    // when there is none. Fails as damaged when the stream's sectors are.
    std::optional<Stream> stream(std::u16string_view name) const;
    // As stream(), but nothing when the stream is damaged: for a stream the reader can do without.
    std::optional<Stream> intactStream(std::u16string_view name) const;

    [[noreturn]] void damaged(const QString &what) const;

private:
    struct Entry
    {
        std::u16string name;
        std::uint8_t type = 0; // 1 storage, 2 stream, 5 root
        std::uint32_t left = 0, right = 0, child = 0;
        std::uint32_t start = 0;
        std::uint64_t size = 0;
    };

    const Entry *find(std::u16string_view name) const;
    std::uint32_t fatEntry(std::uint32_t sector) const;
    // The sectors of the chain from `start` that hold `size` bytes, or without a size all up to
    // the chain's end; checked for loops and sectors out of range.
    std::vector<std::uint32_t> chain(std::uint32_t start, std::optional<std::uint64_t> size,
                                     const std::vector<std::uint32_t> &table, std::uint32_t count,
                                     std::uint32_t unit) const;
    // As chain(), but a damaged chain gives no sectors and says what is wrong in `problem`.
    std::vector<std::uint32_t> tryChain(std::uint32_t start, std::optional<std::uint64_t> size,
                                        const std::vector<std::uint32_t> &table, std::uint32_t count,
                                        std::uint32_t unit, QString &problem) const;
    std::uint64_t sectorOffset(std::uint32_t sector) const { return std::uint64_t(sector + 1) << m_shift; }
    std::uint32_t readU32(std::uint64_t offset) const;
    // A sector's bytes, all of which the file holds (else it fails as truncated).
    const unsigned char *wholeSector(std::uint32_t sector) const;
    // Appends the 32-bit entries of an allocation table's sector.
    void appendEntries(std::uint32_t sector, std::vector<std::uint32_t> &table) const;
    void readFat();
    void readDirectory();
    void readMiniStream();
    void collectRootStreams(std::uint32_t root);

    QString m_path;
    FileBytes m_bytes;
    const unsigned char *m_data;
    std::uint64_t m_fileSize;
    unsigned m_shift = 9;
    std::uint32_t m_sectorSize = 512;
    std::uint32_t m_sectorCount = 0;
    std::uint32_t m_miniCutoff = 4096;
    std::vector<std::uint32_t> m_fat;
    std::vector<std::uint32_t> m_miniFat;
    std::vector<std::uint64_t> m_miniStreamOffsets; // file offset of each 64-byte mini sector
    QString m_miniStreamProblem;                    // why the small streams cannot be read, if they cannot
    std::vector<Entry> m_entries;
    std::vector<std::uint32_t> m_rootStreams; // entries of the root storage's streams
};
