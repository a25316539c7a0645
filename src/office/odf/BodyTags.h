#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the elements of a document's body mean for its text, by their qualified names: the names
// a document uses depend on the prefixes its root element declares.

// What an element means for the text.
enum class Tag : std::uint8_t {
    Unknown, // of a namespace the suite knows, but not one we read: adds nothing
    Foreign, // of a namespace the suite does not know, or of none: as if it were not there
    ByName,  // (a prefix's entry) an unknown name of the text or XHTML namespace: see nameDecides()
    // structure
    Body,
    OfficeText,
    Paragraph,
    Heading,
    Container,
    Section, // a container that shows as one empty paragraph when it holds none
    Table,
    TableRow,
    TableCell,
    CoveredCell,
    Skip,
    // inside a paragraph
    Space,
    Tab,
    LineBreak,
    Transparent,
    Nothing,
    SoftPageBreak, // adds nothing, but ends leading space as a field does
    Note,
    NoteCitation,
    // references and what they point to
    Mark,
    MarkStart,
    MarkEnd,
    Sequence,
    Reference,
    FieldmarkStart,
    FieldmarkEnd,
    Annotation,
    RubyText,
    Change,
    Field,
    HiddenText,
    VariableSet,
    UserFieldGet,
    DropDown,
    Script,
    BibliographyMark,
    ListNumber,
    TrackedChanges,
    UserFieldDecls,
};

// The qualified element names a document uses for what we read, looked up once per element:
// an open-addressed table.
class TagMap
{
public:
    void emplace(std::string name, Tag tag)
    {
        if (find(name))
            return;
        if ((m_entries.size() + 1) * 2 > m_slots.size())
            grow();
        m_entries.push_back({std::move(name), tag});
        place(m_entries.size() - 1);
    }

    // The tag of a name, or none.
    const Tag *find(std::string_view name) const { return lookup(name, hashOf(name)); }

private:
    struct Entry
    {
        std::string name;
        Tag tag;
    };

    // The length and the last eight bytes, mixed by one multiplication: prefixes are few and
    // local names differ at their ends, and hashing all of a long name byte by byte costs more
    // than the rare extra probe.
    static std::uint64_t hashOf(std::string_view name)
    {
        std::uint64_t tail = 0;
        if (name.size() >= sizeof tail) {
            std::memcpy(&tail, name.data() + name.size() - sizeof tail, sizeof tail);
        } else {
            for (const char c : name)
                tail = (tail << 8) | static_cast<unsigned char>(c);
        }
        const std::uint64_t hash = (tail ^ (std::uint64_t(name.size()) << 56)) * 0x9E3779B97F4A7C15ULL;
        return hash ^ (hash >> 32);
    }

    const Tag *lookup(std::string_view name, std::uint64_t hash) const
    {
        if (m_slots.empty())
            return nullptr;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = std::size_t(hash) & mask;; i = (i + 1) & mask) {
            const std::uint32_t slot = m_slots[i];
            if (slot == 0)
                return nullptr;
            const Entry &entry = m_entries[slot - 1];
            if (entry.name.size() == name.size() && std::equal(name.begin(), name.end(), entry.name.begin()))
                return &entry.tag;
        }
    }

    void place(std::size_t index)
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = std::size_t(hashOf(m_entries[index].name)) & mask;
        while (m_slots[i] != 0)
            i = (i + 1) & mask;
        m_slots[i] = std::uint32_t(index + 1);
    }

    void grow()
    {
        m_slots.assign(std::max<std::size_t>(64, m_slots.size() * 2), 0);
        for (std::size_t index = 0; index < m_entries.size(); ++index)
            place(index);
    }

    std::vector<Entry> m_entries;
    std::vector<std::uint32_t> m_slots; // 0 empty, else an entry's index + 1
};

// A namespace declaration of the root element: the prefix (after "xmlns:") and the namespace.
using NamespaceDeclaration = std::pair<std::string, std::string>;

// The qualified names a document uses for the elements we know, from its root's declarations.
TagMap TagsForDocument(const std::vector<NamespaceDeclaration> &declarations);
