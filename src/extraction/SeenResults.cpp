#include "extraction/SeenResults.h"

#include <algorithm>
#include <cstring>

namespace {
// A slot holds the key's location + 1 in its low 40 bits (block, then the place in the block)
// and the top 24 bits of the key's hash above them, so most mismatches cost no key comparison.
constexpr int locationBits = 40;
constexpr int placeBits = 26;
constexpr std::uint64_t locationMask = (std::uint64_t(1) << locationBits) - 1;
constexpr std::size_t blockSize = std::size_t(4) << 20;
constexpr std::size_t lengthBytes = sizeof(std::uint32_t);

std::uint64_t hashOf(QByteArrayView key)
{
    return std::uint64_t(qHash(key, 0x9e3779b97f4a7c15U));
}

std::uint64_t tagOf(std::uint64_t hash)
{
    return hash & ~locationMask;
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
    std::uint32_t length;
    std::memcpy(&length, at, lengthBytes);
    return {at + lengthBytes, qsizetype(length)};
}

std::uint64_t SeenResults::store(QByteArrayView key)
{
    const std::size_t needed = lengthBytes + std::size_t(key.size());
    if (m_blocks.empty() || m_blocks.back().capacity - m_blocks.back().used < needed) {
        // A key longer than a block gets a block of its own, and so always starts at place 0.
        const std::size_t capacity = std::max(blockSize, needed);
        m_blocks.push_back({std::make_unique<char[]>(capacity), capacity, 0});
    }
    Block &block = m_blocks.back();
    const auto length = std::uint32_t(key.size());
    std::memcpy(block.bytes.get() + block.used, &length, lengthBytes);
    std::memcpy(block.bytes.get() + block.used + lengthBytes, key.data(), std::size_t(key.size()));
    const std::uint64_t location = (std::uint64_t(m_blocks.size() - 1) << placeBits) | block.used;
    block.used += needed;
    return location;
}

bool SeenResults::insert(const QString &piece, const QString &source)
{
    m_key.clear();
    if (!source.isNull()) {
        // The source becomes a number, so that a path is not stored with each of its pieces.
        auto found = m_sources.constFind(source);
        if (found == m_sources.constEnd())
            found = m_sources.insert(source, std::uint32_t(m_sources.size()));
        const std::uint32_t number = found.value();
        m_key.append(reinterpret_cast<const char *>(&number), sizeof number);
    }
    m_key.append(piece.toUtf8());

    if ((m_size + 1) * 2 > m_slots.size())
        grow();
    const std::uint64_t hash = hashOf(m_key);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = std::size_t(hash) & mask;; i = (i + 1) & mask) {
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
    std::vector<std::uint64_t> old(std::max<std::size_t>(64, m_slots.size() * 2), 0);
    old.swap(m_slots);
    const std::size_t mask = m_slots.size() - 1;
    for (const std::uint64_t slot : old) {
        if (slot == 0)
            continue;
        std::size_t i = std::size_t(hashOf(keyAt((slot & locationMask) - 1))) & mask;
        while (m_slots[i] != 0)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}
