#include "extraction/LineFilters.h"

namespace {
constexpr char16_t beyondAscii = 0xFFFF; // no ASCII search text holds it
constexpr char16_t kelvinSign = 0x212A;
constexpr char16_t capitalIWithDot = 0x0130;

// What a character of a line gives in lower case, as far as an ASCII search text can see it.
// Of all characters beyond ASCII only two give ASCII in lower case: the Kelvin sign gives "k",
// and the capital I with a dot gives "i" followed by a combining dot, which is beyond ASCII.
// Every other one gives something beyond ASCII.
char16_t lowered(char16_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    if (c == kelvinSign)
        return u'k';
    if (c == capitalIWithDot)
        return u'i';
    return beyondAscii;
}

// Whether the lower-cased ASCII needle occurs in the line lower-cased, without lower-casing a
// copy of the line.
bool containsAsciiNeedle(QStringView line, QStringView needle)
{
    const qsizetype length = needle.size();
    if (length == 0)
        return true;
    const char16_t *hay = line.utf16();
    const char16_t *wanted = needle.utf16();
    for (qsizetype at = 0, last = line.size() - length; at <= last; ++at) {
        if (lowered(hay[at]) != wanted[0])
            continue;
        qsizetype matched = 0;
        while (matched < length && lowered(hay[at + matched]) == wanted[matched]) {
            // The dot after the "i" of a capital I with a dot ends any match but one ending there.
            if (hay[at + matched] == capitalIWithDot && matched + 1 < length)
                break;
            ++matched;
        }
        if (matched == length)
            return true;
    }
    return false;
}
} // namespace

bool LineContains(const QString &line, const QString &searchText)
{
    return LineContainsLowered(line, searchText.toLower());
}

bool LineContainsLowered(QStringView line, QStringView loweredSearchText)
{
    if (QtPrivate::isAscii(loweredSearchText))
        return containsAsciiNeedle(line, loweredSearchText);
    return line.toString().toLower().contains(loweredSearchText);
}
