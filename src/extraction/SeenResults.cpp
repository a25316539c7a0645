#include "extraction/SeenResults.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

namespace {
// A slot holds the key's location + 1 in its low 36 bits (block, then the place in the block)
// and the top 28 bits of the key's hash above them. Most mismatches then cost no key
// comparison, and the slot a key belongs in follows from the slot alone, so growing the table
// reads no key again.
constexpr int locationBits = 36;
constexpr int tagBits = 64 - locationBits;
constexpr int placeBits = 22; // 14 bits of block: 16,384 blocks of 4 MiB, or larger single keys
constexpr std::uint64_t locationMask = (std::uint64_t(1) << locationBits) - 1;
constexpr std::size_t blockSize = std::size_t(4) << 20;
constexpr std::size_t maxLengthBytes = 10;

// A key's length goes before it in 7-bit groups, lowest first, so a short key spends one byte.
std::size_t putLength(char *at, std::uint64_t length)
{
    std::size_t used = 0;
    do {
        at[used++] = char((length & 0x7F) | (length > 0x7F ? 0x80 : 0));
        length >>= 7;
    } while (length != 0);
    return used;
}

std::uint64_t getLength(const char *&at)
{
    std::uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*at++);
        length |= std::uint64_t(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            return length;
    }
}

std::uint64_t hashOf(QByteArrayView key)
{
    return std::hash<std::string_view>{}(std::string_view(key.data(), std::size_t(key.size())));
}

std::uint64_t tagOf(std::uint64_t hash)
{
    return hash & ~locationMask;
}

// The slot a key starts from, from its tag (or a slot holding it), in a table of any size (not
// only a power of two), so the table can grow by half instead of doubling.
std::size_t homeSlot(std::uint64_t tagged, std::size_t slotCount)
{
    return std::size_t(((tagged >> locationBits) * std::uint64_t(slotCount)) >> tagBits);
}

std::size_t nextSlot(std::size_t slot, std::size_t slotCount)
{
    return slot + 1 == slotCount ? 0 : slot + 1;
}

// The table is kept at most this full, which keeps probing short.
bool tooFull(std::size_t keys, std::size_t slotCount)
{
    return keys * 10 > slotCount * 7;
}
} // namespace

std::size_t SeenResults::memoryBytes() const
{
    std::size_t bytes = m_slots.capacity() * sizeof(std::uint64_t);
    for (const Block &block : m_blocks)
        bytes += block.capacity;
    return bytes;
}

QByteArrayView SeenResults::keyAt(std::uint64_t location) const
{
    const Block &block = m_blocks[std::size_t(location >> placeBits)];
    const char *at = block.bytes.get() + (location & ((std::uint64_t(1) << placeBits) - 1));
    const std::uint64_t length = getLength(at);
    return {at, qsizetype(length)};
}

std::uint64_t SeenResults::store(QByteArrayView key)
{
    const std::size_t needed = maxLengthBytes + std::size_t(key.size());
    if (m_blocks.empty() || m_blocks.back().capacity - m_blocks.back().used < needed) {
        // A key longer than a block gets a block of its own, and so always starts at place 0.
        const std::size_t capacity = std::max(blockSize, needed);
        m_blocks.push_back({std::make_unique<char[]>(capacity), capacity, 0});
    }
    Block &block = m_blocks.back();
    const std::uint64_t location = (std::uint64_t(m_blocks.size() - 1) << placeBits) | block.used;
    char *at = block.bytes.get() + block.used;
    const std::size_t lengthBytes = putLength(at, std::uint64_t(key.size()));
    std::memcpy(at + lengthBytes, key.data(), std::size_t(key.size()));
    block.used += lengthBytes + std::size_t(key.size());
    return location;
}

std::uint32_t SeenResults::sourceNumber(QStringView source)
{
    // Pieces come document by document, so the last source is nearly always the one asked for.
    if (m_lastSource.isNull() || source != m_lastSource) {
        m_lastSource = source.toString();
        auto found = m_sources.constFind(m_lastSource);
        if (found == m_sources.constEnd())
            found = m_sources.insert(m_lastSource, std::uint32_t(m_sources.size()));
        m_lastSourceNumber = found.value();
    }
    return m_lastSourceNumber;
}

bool SeenResults::insert(QStringView piece, QStringView source)
{
    m_key.resize(0); // keeps the buffer
    if (!source.isNull()) {
        // The source becomes a number, so that a path is not stored with each of its pieces.
        const std::uint32_t number = sourceNumber(source);
        m_key.append(reinterpret_cast<const char *>(&number), sizeof number);
    }
    const qsizetype before = m_key.size();
    m_key.resize(before + m_encode.requiredSpace(piece.size()));
    m_key.truncate(m_encode.appendToBuffer(m_key.data() + before, piece) - m_key.constData());

    if (tooFull(m_size + 1, m_slots.size()))
        grow();
    const std::uint64_t hash = hashOf(m_key);
    const std::size_t slotCount = m_slots.size();
    for (std::size_t i = homeSlot(hash, slotCount);; i = nextSlot(i, slotCount)) {
        const std::uint64_t slot = m_slots[i];
        if (slot == 0) {
            m_slots[i] = tagOf(hash) | (store(m_key) + 1);
            ++m_size;
            return true;
        }
        if (tagOf(slot) == tagOf(hash) && keyAt((slot & locationMask) - 1) == QByteArrayView(m_key))
            return false;
    }
}

void SeenResults::grow()
{
    std::vector<std::uint64_t> old(std::max<std::size_t>(64, m_slots.size() + m_slots.size() / 2), 0);
    old.swap(m_slots);
    const std::size_t slotCount = m_slots.size();
    for (const std::uint64_t slot : old) {
        if (slot == 0)
            continue;
        std::size_t i = homeSlot(slot, slotCount);
        while (m_slots[i] != 0)
            i = nextSlot(i, slotCount);
        m_slots[i] = slot;
    }
}
