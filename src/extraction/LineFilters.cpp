#include "extraction/LineFilters.h"

#include <algorithm>

namespace {
constexpr char16_t kelvinSign = 0x212A;
constexpr char16_t capitalIWithDot = 0x0130;
constexpr char16_t beyondAscii = 128; // stands for every other character beyond ASCII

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
} // namespace

bool LineContains(const QString &line, const QString &searchText)
{
    return LineSearch(searchText).foundIn(line);
}

LineSearch::LineSearch(const QString &searchText) : m_lowered(searchText.toLower())
{
    m_ascii = QtPrivate::isAscii(m_lowered);
    // Boyer-Moore-Horspool: after a mismatch the search moves on so far that the character
    // under the search text's end meets its last occurrence before the end, if any.
    const qsizetype length = m_lowered.size();
    const auto longest = std::uint8_t(std::min<qsizetype>(length, 255));
    m_shift.fill(longest);
    for (qsizetype i = std::max<qsizetype>(0, length - 255); i + 1 < length && m_ascii; ++i)
        m_shift[m_lowered[i].unicode()] = std::uint8_t(length - 1 - i);
}

bool LineSearch::foundIn(QStringView line) const
{
    if (m_ascii)
        return foundInPlace(line);
    return line.toString().toLower().contains(m_lowered);
}

bool LineSearch::foundInPlace(QStringView line) const
{
    const qsizetype length = m_lowered.size();
    if (length == 0)
        return true;
    const char16_t *hay = line.utf16();
    const char16_t *wanted = QStringView(m_lowered).utf16();
    for (qsizetype at = 0, last = line.size() - length; at <= last;) {
        qsizetype i = length - 1;
        while (i >= 0 && lowered(hay[at + i]) == wanted[i])
            --i;
        // The dot after the "i" of a capital I with a dot ends any match but one ending there.
        if (i < 0 && std::find(hay + at, hay + at + length - 1, capitalIWithDot) == hay + at + length - 1)
            return true;
        at += i < 0 ? 1 : m_shift[lowered(hay[at + length - 1])];
    }
    return false;
}
