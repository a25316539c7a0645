#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringEncoder>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

// The results a run has given so far, for dropping duplicates: a piece alone, or a piece from
// a source file. Kept compact for runs of millions of results: each key is stored once, as its
// UTF-8 bytes, in large blocks, and an open-addressed table of 8-byte slots finds it.
class SeenResults
{
public:
    // Remembers the piece (from the source, when one is given) and tells whether it is new.
    bool insert(QStringView piece, QStringView source = {});

    std::size_t size() const { return m_size; }
    // The bytes held for the keys and the table.
    std::size_t memoryBytes() const;

private:
    QByteArrayView keyAt(std::uint64_t location) const;
    std::uint64_t store(QByteArrayView key);
    void grow();

    struct Block
    {
        std::unique_ptr<char[]> bytes;
        std::size_t capacity = 0;
        std::size_t used = 0;
    };
    std::vector<Block> m_blocks;        // each key: its length, then its bytes
    std::vector<std::uint64_t> m_slots; // 0 empty; else a hash tag above the key's location + 1
    std::size_t m_size = 0;
    std::uint32_t sourceNumber(QStringView source);

    QHash<QString, std::uint32_t> m_sources; // a number for each source path
    QString m_lastSource;                    // the last source asked for, and its number
    std::uint32_t m_lastSourceNumber = 0;
    QStringEncoder m_encode{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    QByteArray m_key; // reused for building keys
};
