#include "office/doc/NoteReferences.h"

#include "office/doc/Sprms.h"
#include "office/odf/NoteNumbers.h"

#include <algorithm>

namespace {
constexpr std::size_t noteDescriptorSize = 2; // FRD: nonzero when the note is auto-numbered
// Where the document properties (DOP) keep the start numbers, each above two bits of their own.
constexpr std::size_t footnoteStartOffset = 2;
constexpr std::size_t endnoteStartOffset = 52;
// Where a Word 6 document keeps the number formats: four bits each, from bit 2 and bit 6.
constexpr std::size_t noteFormatsOffset = 54;
// Where the Word 97 part of the document properties keeps the note number formats (nfcFtnRef,
// nfcEdnRef), which count where the first section gives none.
constexpr std::size_t footnoteFormatOffset = 0x1EC;
constexpr std::size_t endnoteFormatOffset = 0x1EE;
constexpr unsigned symbolsFormat = 9;
constexpr std::string_view symbolsName = "*";

// A number format code (nfc) in OpenDocument's terms.
std::string formatOf(unsigned nfc)
{
    switch (nfc) {
    case 1:
        return "I";
    case 2:
        return "i";
    case 3:
        return "A";
    case 4:
        return "a";
    case symbolsFormat:
        return std::string(symbolsName);
    default:
        return "1";
    }
}

// The n-th note's mark in the symbols format: *, †, ‡, §, then each twice, three times...
std::string symbolMark(int number)
{
    static constexpr std::string_view marks[] = {"*", "\u2020", "\u2021", "\u00A7"};
    std::string mark;
    for (int i = 0; i < (number + 3) / 4; ++i)
        mark += marks[(number - 1) % 4];
    return mark;
}
} // namespace

NoteReferences::NoteReferences(const WordFile &word, const Sections &sections)
{
    collect(word, Fib::FootnoteReferences, Kind::Footnote);
    collect(word, Fib::EndnoteReferences, Kind::Endnote);
    if (m_references.empty())
        return;

    unsigned footnoteFormat = 0;
    unsigned endnoteFormat = 2;
    const std::string properties =
        word.table
            .tryRead(word.fib.fc(Fib::DocumentProperties),
                     std::min<std::uint32_t>(word.fib.lcb(Fib::DocumentProperties), endnoteFormatOffset + 2))
            .value_or(std::string());
    if (properties.size() >= endnoteStartOffset + 2) {
        // A start of 0 is not one Word writes; such a document counts from 1.
        m_footnotes.next = std::max(1, ReadU16(properties, footnoteStartOffset) >> 2);
        m_endnotes.next = std::max(1, ReadU16(properties, endnoteStartOffset) >> 2);
    }
    // Word 6 keeps the formats with the start numbers; later Words in the first section.
    if (word.fib.word6) {
        if (properties.size() >= noteFormatsOffset + 2) {
            const unsigned formats = ReadU16(properties, noteFormatsOffset);
            footnoteFormat = (formats >> 2) & 0xF;
            endnoteFormat = (formats >> 6) & 0xF;
        }
        m_footnotes.format = formatOf(footnoteFormat);
        m_endnotes.format = formatOf(endnoteFormat);
        return;
    }
    if (properties.size() >= endnoteFormatOffset + 2) {
        footnoteFormat = ReadU16(properties, footnoteFormatOffset);
        endnoteFormat = ReadU16(properties, endnoteFormatOffset);
    }
    ForEachSprm(sections.count() ? sections.sprms(0) : std::string(),
                [&](std::uint16_t sprm, std::string_view operand) {
                    if (sprm == Sprm::FootnoteFormat)
                        footnoteFormat = SprmValue(operand);
                    else if (sprm == Sprm::EndnoteFormat)
                        endnoteFormat = SprmValue(operand);
                    else if (sprm == Sprm::FootnoteStart)
                        m_footnotes.next = int(SprmValue(operand));
                    else if (sprm == Sprm::EndnoteStart)
                        m_endnotes.next = int(SprmValue(operand));
                });
    m_footnotes.format = formatOf(footnoteFormat);
    m_endnotes.format = formatOf(endnoteFormat);
}

void NoteReferences::collect(const WordFile &word, Fib::Structure structure, Kind kind)
{
    const Plc plc = word.plc(structure, noteDescriptorSize);
    for (std::size_t i = 0; i < plc.count(); ++i) {
        if (ReadU16(plc.entry(i), 0) != 0)
            m_references.emplace(plc.positions[i], kind);
    }
}

std::string NoteReferences::next(std::uint32_t cp)
{
    const auto found = m_references.find(cp);
    if (found == m_references.end())
        return {};
    Counter &counter = found->second == Kind::Footnote ? m_footnotes : m_endnotes;
    const int number = counter.next++;
    return counter.format == symbolsName ? symbolMark(std::max(number, 1)) : FormatNumber(number, counter.format);
}
