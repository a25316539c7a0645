/*
 * Parses a compound file held as bytes in memory. The constructor checks the header, builds the
 * sector allocation table, reads the directory and collects the streams directly under the root,
 * then indexes the small-stream area. stream finds a name among those root streams, matching ASCII
 * letters without regard to case, and turns its chain into one file offset per sector or small
 * sector; Stream::read copies bytes from those offsets. Structural faults throw through damaged,
 * except faults in the small-stream area, which are kept and raised only when a non-empty small
 * stream is opened.
 */
#include "office/package/CompoundFile.h"

#include "office/package/PackagePart.h"
#include "platform/Failure.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr std::string_view signature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
// Sector numbers above this are markers rather than sectors. The sector count is capped here so
// that every real index stays below them, and a chain without a stated size ends at the first one.
constexpr std::uint32_t lastRegularSector = 0xFFFFFFFA;
// The value for no sibling and no child in a directory entry.
constexpr std::uint32_t noEntry = 0xFFFFFFFF;
constexpr std::size_t headerSize = 512;
constexpr std::size_t entrySize = 128;
constexpr std::uint32_t miniSectorSize = 64;

// Little-endian reads without bounds checks: callers see to it that the bytes lie in the file.
std::uint32_t u32(const unsigned char *p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint16_t u16(const unsigned char *p)
{
    return std::uint16_t(p[0] | p[1] << 8);
}

char16_t upperAscii(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
}

// Only a-z are folded, so other characters must match exactly, and names of different lengths
// never match.
bool sameName(std::u16string_view a, std::u16string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char16_t x, char16_t y) { return upperAscii(x) == upperAscii(y); });
}
} // namespace

bool CompoundFile::hasSignature(std::string_view head)
{
    return head.starts_with(signature);
}

CompoundFile::CompoundFile(const QString &path, QFile &file)
    : m_path(path), m_bytes(file), m_data(reinterpret_cast<const unsigned char *>(m_bytes.data())),
      m_fileSize(m_bytes.size())
{
    if (m_fileSize < headerSize)
        damaged(QStringLiteral("it is a truncated compound file."));
    if (!hasSignature(std::string_view(reinterpret_cast<const char *>(m_data), 8)))
        damaged(QStringLiteral("it is not a compound file."));
    m_shift = u16(m_data + 30);
    // Only shifts 9 and 12, giving 512- or 4096-byte sectors, are accepted, and together with them
    // only a value of 6 at offset 32.
    if ((m_shift != 9 && m_shift != 12) || u16(m_data + 32) != 6)
        damaged(QStringLiteral("its compound file header states sizes no such file has."));
    m_sectorSize = std::uint32_t{1} << m_shift;
    if (m_fileSize < m_sectorSize)
        damaged(QStringLiteral("it is a truncated compound file."));
    // Sector n begins after the header's sector; a last sector cut short still counts, and
    // reading past the file's end fails when it is read.
    const std::uint64_t sectors = (m_fileSize - m_sectorSize + m_sectorSize - 1) >> m_shift;
    m_sectorCount = std::uint32_t(std::min<std::uint64_t>(sectors, lastRegularSector));
    m_miniCutoff = u32(m_data + 56);
    // The order matters: the directory is a chain in the allocation table, and the small-stream
    // area's place comes from the directory's root entry.
    readFat();
    readDirectory();
    readMiniStream();
}

CompoundFile::~CompoundFile() = default;

void CompoundFile::damaged(const QString &what) const
{
    FailReading(m_path, u"is damaged: " + what);
}

std::uint32_t CompoundFile::readU32(std::uint64_t offset) const
{
    // A bounds-checked read, used for offsets into sectors that may be cut short.
    if (offset + 4 > m_fileSize)
        damaged(QStringLiteral("it is a truncated compound file."));
    return u32(m_data + offset);
}

void CompoundFile::readFat()
{
    const std::uint32_t fatSectors = u32(m_data + 44);
    // The header states how many sectors the allocation table occupies, and that number may not
    // exceed the file's sector count.
    if (fatSectors > m_sectorCount)
        damaged(QStringLiteral("its allocation table is larger than the file."));
    std::vector<std::uint32_t> fatSectorList;
    // Up to 109 of the table's sector numbers come from the header itself; any more are read from
    // the chain below.
    for (int i = 0; i < 109 && fatSectorList.size() < fatSectors; ++i)
        fatSectorList.push_back(u32(m_data + 76 + 4 * i));
    // The rest of the list is in a chain of its own, each sector ending with the next one's number.
    std::vector<bool> visited(m_sectorCount);
    // Each list sector holds sectorSize / 4 - 1 numbers and then the next list sector's number:
    // 127 and a link with 512-byte sectors.
    const std::uint32_t perSector = m_sectorSize / 4 - 1;
    for (std::uint32_t sector = u32(m_data + 68); fatSectorList.size() < fatSectors;) {
        if (sector >= m_sectorCount)
            damaged(QStringLiteral("its allocation table's list points outside the file."));
        if (visited[sector])
            damaged(QStringLiteral("its allocation table's list loops."));
        visited[sector] = true;
        const std::uint64_t offset = sectorOffset(sector);
        for (std::uint32_t i = 0; i < perSector && fatSectorList.size() < fatSectors; ++i)
            fatSectorList.push_back(readU32(offset + 4 * i));
        sector = readU32(offset + 4 * perSector);
    }
    // Each table sector adds sectorSize / 4 entries, 128 for 512-byte sectors, and the table is
    // indexed by sector number.
    m_fat.reserve(std::size_t(fatSectors) * (m_sectorSize / 4));
    for (std::uint32_t sector : fatSectorList) {
        if (sector >= m_sectorCount)
            damaged(QStringLiteral("its allocation table points outside the file."));
        appendEntries(sector, m_fat);
    }
}

const unsigned char *CompoundFile::wholeSector(std::uint32_t sector) const
{
    const std::uint64_t offset = sectorOffset(sector);
    // A whole sector must lie in the file here, although the sector count allows a short last
    // sector.
    if (offset + m_sectorSize > m_fileSize)
        damaged(QStringLiteral("it is a truncated compound file."));
    return m_data + offset;
}

void CompoundFile::appendEntries(std::uint32_t sector, std::vector<std::uint32_t> &table) const
{
    const unsigned char *bytes = wholeSector(sector);
    for (std::uint32_t i = 0; i < m_sectorSize / 4; ++i)
        table.push_back(u32(bytes + 4 * i));
}

std::vector<std::uint32_t> CompoundFile::chain(std::uint32_t start, std::optional<std::uint64_t> size,
                                               const std::vector<std::uint32_t> &table, std::uint32_t count,
                                               std::uint32_t unit) const
{
    QString problem;
    std::vector<std::uint32_t> sectors = tryChain(start, size, table, count, unit, problem);
    if (!problem.isEmpty())
        damaged(problem);
    return sectors;
}

std::vector<std::uint32_t> CompoundFile::tryChain(std::uint32_t start, std::optional<std::uint64_t> size,
                                                  const std::vector<std::uint32_t> &table, std::uint32_t count,
                                                  std::uint32_t unit, QString &problem) const
{
    // The sectors a stated size takes, rounded up: 1,000 bytes in 512-byte units is 2. With no
    // size, the count bounds the walk instead.
    const std::uint64_t needed = size ? (*size + unit - 1) / unit : count;
    if (needed > count) {
        problem = QStringLiteral("a stream states a size larger than the file.");
        return {};
    }
    std::vector<std::uint32_t> sectors;
    // Space is reserved only for a stated size, since an unsized chain may be much shorter than
    // the count.
    sectors.reserve(std::size_t(size ? needed : 0));
    std::vector<bool> visited(count);
    // The walk stops after `needed` sectors, so the link after a sized chain's last sector is
    // never followed. A sized chain that reaches a marker early fails as outside the file, since
    // markers are never below the count.
    for (std::uint32_t sector = start; sectors.size() < needed; sector = table[sector]) {
        if (!size && sector > lastRegularSector)
            break; // the end of a chain whose size is not stated
        // The table may hold fewer entries than the sector count, so both bounds apply before
        // table[sector] is read.
        if (sector >= count || sector >= table.size()) {
            problem = QStringLiteral("a stream's sectors lie outside the file.");
            return {};
        }
        if (visited[sector]) {
            problem = QStringLiteral("a stream's sectors loop.");
            return {};
        }
        visited[sector] = true;
        sectors.push_back(sector);
    }
    return sectors;
}

void CompoundFile::readDirectory()
{
    // The directory's size is not stated: its chain runs to its end.
    const std::vector<std::uint32_t> sectors =
        chain(u32(m_data + 48), std::nullopt, m_fat, m_sectorCount, m_sectorSize);
    for (std::uint32_t sector : sectors) {
        const unsigned char *bytes = wholeSector(sector);
        for (std::uint32_t at = 0; at < m_sectorSize; at += entrySize) {
            const unsigned char *p = bytes + at;
            Entry entry;
            // The stated name length in bytes is capped at the 64-byte name field. An odd last
            // byte is ignored, and a zero unit ends the name early.
            const std::size_t nameBytes = std::min<std::size_t>(u16(p + 64), 64);
            for (std::size_t i = 0; i + 1 < nameBytes; i += 2) {
                const char16_t c = char16_t(u16(p + i));
                if (c == 0)
                    break;
                entry.name += c;
            }
            entry.type = p[66];
            entry.left = u32(p + 68);
            entry.right = u32(p + 72);
            entry.child = u32(p + 76);
            entry.start = u32(p + 116);
            // Files of 512-byte sectors may leave junk in the size's high half.
            entry.size = m_shift == 9 ? u32(p + 120) : u32(p + 120) | std::uint64_t(u32(p + 124)) << 32;
            m_entries.push_back(std::move(entry));
        }
    }
    // The first entry must be of type 5 to serve as the root.
    if (m_entries.empty() || m_entries.front().type != 5)
        damaged(QStringLiteral("its directory has no root entry."));
    collectRootStreams(m_entries.front().child);
}

// Only the root child and its left and right siblings are walked, not any entry's own child, so
// find sees the streams directly under the root and no deeper ones.
void CompoundFile::collectRootStreams(std::uint32_t root)
{
    // The root storage's entries form a tree of siblings; each is visited once, so a tree
    // that loops is told from a well-formed one.
    std::vector<bool> visited(m_entries.size());
    std::vector<std::uint32_t> pending;
    if (root != noEntry)
        pending.push_back(root);
    while (!pending.empty()) {
        const std::uint32_t index = pending.back();
        pending.pop_back();
        // An entry past the directory's end holds nothing to read; the others still do.
        if (index >= m_entries.size())
            continue;
        if (visited[index])
            damaged(QStringLiteral("its directory loops."));
        visited[index] = true;
        const Entry &entry = m_entries[index];
        // Entries of type 2 are listed as streams; entries of other types are walked only for
        // their siblings.
        if (entry.type == 2)
            m_rootStreams.push_back(index);
        for (std::uint32_t next : {entry.left, entry.right}) {
            if (next != noEntry)
                pending.push_back(next);
        }
    }
}

void CompoundFile::readMiniStream()
{
    // The small streams' area is a stream of its own: when it is damaged, only the small
    // streams cannot be read, and a document whose streams lie outside it still can.
    const Entry &root = m_entries.front();
    // With no small-stream area there is nothing to index, and stream still opens an empty small
    // stream.
    if (root.size == 0)
        return;
    const std::vector<std::uint32_t> sectors =
        tryChain(root.start, root.size, m_fat, m_sectorCount, m_sectorSize, m_miniStreamProblem);
    if (!m_miniStreamProblem.isEmpty())
        return;
    const std::uint32_t miniFatSectors = u32(m_data + 64);
    if (miniFatSectors > m_sectorCount) {
        m_miniStreamProblem = QStringLiteral("its small-stream table is larger than the file.");
        return;
    }
    // The small-stream table's chain is read with a stated size of its sector count times the
    // sector size, so it takes exactly that many sectors.
    const std::vector<std::uint32_t> fatSectors =
        tryChain(u32(m_data + 60), std::uint64_t(miniFatSectors) * m_sectorSize, m_fat, m_sectorCount, m_sectorSize,
                 m_miniStreamProblem);
    if (!m_miniStreamProblem.isEmpty())
        return;
    for (std::uint32_t sector : fatSectors) {
        // Checked here so that the fault is recorded rather than thrown through appendEntries. The
        // table is cleared so that no partial table remains.
        if (sectorOffset(sector) + m_sectorSize > m_fileSize) {
            m_miniStreamProblem = QStringLiteral("it is a truncated compound file.");
            m_miniFat.clear();
            return;
        }
        appendEntries(sector, m_miniFat);
    }
    // One offset per 64-byte small sector: small sector m lies in sector index m * 64 >> shift, at
    // m * 64 masked by the sector size. E.g. with 512-byte sectors, small sector 9 is byte 576,
    // sector index 1, offset 64.
    const std::uint64_t miniSectors = (root.size + miniSectorSize - 1) / miniSectorSize;
    m_miniStreamOffsets.reserve(std::size_t(miniSectors));
    for (std::uint64_t m = 0; m < miniSectors; ++m) {
        const std::uint64_t position = m * miniSectorSize;
        m_miniStreamOffsets.push_back(sectorOffset(sectors[std::size_t(position >> m_shift)]) +
                                      (position & (m_sectorSize - 1)));
    }
}

const CompoundFile::Entry *CompoundFile::find(std::u16string_view name) const
{
    // A linear search through the root streams in the order collectRootStreams found them; the
    // first match wins.
    for (std::uint32_t index : m_rootStreams) {
        if (sameName(m_entries[index].name, name))
            return &m_entries[index];
    }
    return nullptr;
}

std::optional<CompoundFile::Stream> CompoundFile::stream(std::u16string_view name) const
{
    const Entry *entry = find(name);
    if (!entry)
        return std::nullopt;
    Stream stream;
    stream.m_file = this;
    stream.m_size = entry->size;
    if (entry->size < m_miniCutoff) {
        // An empty small stream needs no sectors, so a recorded problem is raised only for a
        // non-empty one.
        if (!m_miniStreamProblem.isEmpty() && entry->size > 0)
            damaged(m_miniStreamProblem);
        stream.m_unit = miniSectorSize;
        // Capped so that marker values stay out of range when the small-stream chain is walked.
        const auto count = std::uint32_t(std::min<std::size_t>(m_miniStreamOffsets.size(), lastRegularSector));
        for (std::uint32_t sector : chain(entry->start, entry->size, m_miniFat, count, miniSectorSize))
            stream.m_offsets.push_back(m_miniStreamOffsets[sector]);
    } else {
        stream.m_unit = m_sectorSize;
        for (std::uint32_t sector : chain(entry->start, entry->size, m_fat, m_sectorCount, m_sectorSize))
            stream.m_offsets.push_back(sectorOffset(sector));
    }
    return stream;
}

std::optional<CompoundFile::Stream> CompoundFile::intactStream(std::u16string_view name) const
{
    // Only a Failure becomes "no stream", so a damaged stream reads as absent; other exceptions
    // pass through.
    try {
        return stream(name);
    } catch (const Failure &) {
        return std::nullopt;
    }
}

std::optional<std::string> CompoundFile::Stream::tryRead(std::uint64_t offset, std::size_t length) const
{
    // offset <= size is tested first, so `m_size - offset` cannot wrap, and comparing the length
    // with it avoids adding offset and length.
    if (offset > m_size || length > m_size - offset)
        return std::nullopt;
    std::string bytes(length, '\0');
    std::size_t done = 0;
    while (done < length) {
        const std::uint64_t at = offset + done;
        // Copies run by run, each run inside one sector or small sector. E.g. with unit 64, offset
        // 100 and length 50, the first run starts 36 bytes into offsets[1] and takes 28 bytes, and
        // the second takes 22 bytes from the start of offsets[2].
        const std::uint64_t within = at % m_unit;
        const std::size_t run = std::size_t(std::min<std::uint64_t>(m_unit - within, length - done));
        const std::uint64_t fileOffset = m_offsets[std::size_t(at / m_unit)] + within;
        // A short last sector was counted, so each run is checked against the file's size.
        if (fileOffset + run > m_file->m_fileSize)
            m_file->damaged(QStringLiteral("it is a truncated compound file."));
        std::memcpy(bytes.data() + done, m_file->m_data + fileOffset, run);
        done += run;
    }
    return bytes;
}

std::string CompoundFile::Stream::read(std::uint64_t offset, std::size_t length) const
{
    std::optional<std::string> bytes = tryRead(offset, length);
    // read throws where tryRead returns nothing for a range outside the stream; a truncated file
    // makes both throw.
    if (!bytes)
        m_file->damaged(QStringLiteral("a structure lies beyond the end of its stream."));
    return std::move(*bytes);
}
