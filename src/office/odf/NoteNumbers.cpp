/*
 * Formats note citations from two counters, one for footnotes and one for endnotes. The
 * constructor reads each notes-configuration among the styles into its counter; next advances a
 * counter and formats start plus count; chapterStarts resets the footnote count where numbering by
 * chapter is configured.
 */
#include "office/odf/NoteNumbers.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <utility>

namespace {
std::string roman(int number, bool upper)
{
    // Greedy subtraction from the largest value: 1994 gives m, cm, xc, iv, that is "mcmxciv".
    static constexpr std::pair<int, std::string_view> numerals[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    std::string text;
    for (const auto &[value, numeral] : numerals) {
        for (; number >= value; number -= value)
            text += numeral;
    }
    if (upper)
        std::transform(text.begin(), text.end(), text.begin(), [](char c) { return char(std::toupper(c)); });
    return text;
}

// a, b, ... z, aa, ab, ...: letters as digits of a numbering without zero.
std::string letters(int number, char first)
{
    std::string text;
    // Letters as digits without zero: 27 gives "aa", 28 gives "ab".
    for (; number > 0; number = (number - 1) / 26)
        text.insert(text.begin(), char(first + (number - 1) % 26));
    return text;
}
} // namespace

std::string FormatNumber(int number, std::string_view format)
{
    // Roman numerals only from 1 to 3999 and letters only above 0; 0, negatives and 4000 all fall
    // to digits.
    if (number > 0 && number < 4000 && (format == "i" || format == "I"))
        return roman(number, format == "I");
    if (number > 0 && (format == "a" || format == "A"))
        return letters(number, format[0]);
    return std::to_string(number);
}

NoteNumbers::NoteNumbers(pugi::xml_node styles)
{
    for (pugi::xml_node setting : styles.children()) {
        if (std::string_view(setting.name()) != "text:notes-configuration")
            continue;
        // A missing or other note class counts as a footnote; a later configuration of the same
        // class replaces the earlier one's start and chapter setting.
        const bool endnote = std::string_view(setting.attribute("text:note-class").value()) == "endnote";
        configure(endnote ? m_endnotes : m_footnotes, setting);
    }
}

void NoteNumbers::configure(Counter &counter, pugi::xml_node configuration)
{
    if (const pugi::xml_attribute format = configuration.attribute("style:num-format"))
        counter.format = format.value();
    // A missing start value counts as 0, so the first note shows 1.
    counter.start = std::clamp(configuration.attribute("text:start-value").as_int(0), 0, 1 << 20);
    counter.perChapter = std::string_view(configuration.attribute("text:start-numbering-at").value()) == "chapter";
}

void NoteNumbers::chapterStarts()
{
    if (m_footnotes.perChapter)
        m_footnotes.count = 0;
}

std::string NoteNumbers::next(bool endnote)
{
    Counter &counter = endnote ? m_endnotes : m_footnotes;
    // The count rises before formatting: with start 5 and format "a", the first note is 6, shown
    // "f".
    return FormatNumber(counter.start + ++counter.count, counter.format);
}
