/*
 * Recognises a few Word field instructions by scanning their UTF-16 text: index and contents
 * entries, paragraph auto-numbers, and an EQ overstrike whose base text stands in for a field with
 * no result. The keyword tests share one reader that takes the instruction's first word in ASCII
 * capitals. The ruby parser walks one cursor forward and gives an empty string at the first thing
 * out of shape.
 */
#include "office/doc/FieldInstructions.h"

namespace {
bool isSpace(char16_t c)
{
    return c == u' ' || c == u'\t';
}

bool isLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

void skipSpaces(std::u16string_view text, std::size_t &at)
{
    while (at < text.size() && isSpace(text[at]))
        ++at;
}
} // namespace

std::u16string RubyBase(std::u16string_view instruction)
{
    std::size_t at = 0;
    skipSpaces(instruction, at);
    // The instruction must open with EQ in either case and then a space or tab, so a bare "EQ" at
    // the end fails the length test.
    if (instruction.size() < at + 3 || (instruction[at] != u'E' && instruction[at] != u'e') ||
        (instruction[at + 1] != u'Q' && instruction[at + 1] != u'q') || !isSpace(instruction[at + 2]))
        return {};
    // The overstrike switch, with any of its own options (\ad, \al...), then its arguments.
    at = instruction.find(u"\\o", at);
    if (at == std::u16string_view::npos)
        return {};
    at += 2;
    // Each option is a backslash and letters, so "\o\ad(" skips "\ad" and stops at the
    // parenthesis.
    while (at < instruction.size() && instruction[at] == u'\\') {
        ++at;
        while (at < instruction.size() && isLetter(instruction[at]))
            ++at;
    }
    skipSpaces(instruction, at);
    if (at >= instruction.size() || instruction[at] != u'(')
        return {};
    ++at;
    // The raised guide text: \s\up n(ruby)
    if (instruction.substr(at, 5) != u"\\s\\up")
        return {};
    // The size and the guide text are skipped up to the first closing parenthesis after the
    // guide's opening one.
    at = instruction.find(u'(', at);
    if (at == std::u16string_view::npos)
        return {};
    at = instruction.find(u')', at);
    if (at == std::u16string_view::npos)
        return {};
    ++at;
    skipSpaces(instruction, at);
    if (at >= instruction.size() || instruction[at] != u',')
        return {};
    ++at;
    const std::size_t close = instruction.rfind(u')');
    if (close == std::u16string_view::npos || close < at)
        return {};
    return std::u16string(instruction.substr(at, close - at));
}

namespace {
// The field's kind: the instruction's first word, in capitals.
std::u16string keywordOf(std::u16string_view instruction)
{
    std::size_t at = 0;
    skipSpaces(instruction, at);
    std::u16string keyword;
    for (; at < instruction.size() && isLetter(instruction[at]); ++at)
        keyword += instruction[at] >= u'a' ? char16_t(instruction[at] - (u'a' - u'A')) : instruction[at];
    // A word followed by anything but a space or tab gives no keyword, so "XE\"x\"" counts as no
    // entry field, and an empty instruction gives an empty keyword.
    if (at < instruction.size() && !isSpace(instruction[at]))
        return {};
    return keyword;
}
} // namespace

bool IsEntryField(std::u16string_view instruction)
{
    const std::u16string keyword = keywordOf(instruction);
    return keyword == u"XE" || keyword == u"TC";
}

bool IsAutoNumberField(std::u16string_view instruction)
{
    const std::u16string keyword = keywordOf(instruction);
    return keyword == u"AUTONUM" || keyword == u"AUTONUMLGL" || keyword == u"AUTONUMOUT";
}
