#include "office/rtf/RtfTokens.h"

#include <algorithm>
#include <limits>

namespace {
bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

RtfToken RtfTokenizer::next()
{
    RtfToken token;
    while (m_at < m_bytes.size()) {
        const char c = m_bytes[m_at];
        switch (c) {
        case '{':
            ++m_at;
            token.kind = RtfToken::Kind::GroupStart;
            return token;
        case '}':
            ++m_at;
            token.kind = RtfToken::Kind::GroupEnd;
            return token;
        case '\r':
        case '\n':
            ++m_at;
            continue;
        case '\\': {
            const RtfToken word = controlWord();
            if (word.kind == RtfToken::Kind::End && !m_damaged)
                continue; // a `\'` without its two digits: the marker alone is dropped
            return word;
        }
        default: {
            const std::size_t start = m_at;
            while (m_at < m_bytes.size()) {
                const char t = m_bytes[m_at];
                if (t == '{' || t == '}' || t == '\\' || t == '\r' || t == '\n')
                    break;
                ++m_at;
            }
            token.kind = RtfToken::Kind::Text;
            token.word = m_bytes.substr(start, m_at - start);
            return token;
        }
        }
    }
    return token;
}

RtfToken RtfTokenizer::controlWord()
{
    RtfToken token;
    ++m_at; // the backslash
    if (m_at >= m_bytes.size())
        return token;
    const char c = m_bytes[m_at];
    if (!isLetter(c)) {
        ++m_at;
        if (c == '\r' || c == '\n') {
            token.kind = RtfToken::Kind::Word;
            token.word = "par";
            return token;
        }
        if (c == '\'') {
            const int high = m_at < m_bytes.size() ? hexValue(m_bytes[m_at]) : -1;
            const int low = m_at + 1 < m_bytes.size() ? hexValue(m_bytes[m_at + 1]) : -1;
            if (high < 0 || low < 0)
                return token;
            m_at += 2;
            token.kind = RtfToken::Kind::HexByte;
            token.byte = static_cast<unsigned char>(high << 4 | low);
            return token;
        }
        token.kind = RtfToken::Kind::Symbol;
        token.symbol = c;
        return token;
    }

    const std::size_t start = m_at;
    while (m_at < m_bytes.size() && isLetter(m_bytes[m_at]))
        ++m_at;
    token.kind = RtfToken::Kind::Word;
    token.word = m_bytes.substr(start, m_at - start);

    bool negative = false;
    if (m_at + 1 < m_bytes.size() && m_bytes[m_at] == '-' && isDigit(m_bytes[m_at + 1])) {
        negative = true;
        ++m_at;
    }
    if (m_at < m_bytes.size() && isDigit(m_bytes[m_at])) {
        // Every digit belongs to the number; a value past 32 bits stays at the largest one.
        std::int64_t value = 0;
        while (m_at < m_bytes.size() && isDigit(m_bytes[m_at])) {
            value = std::min<std::int64_t>(value * 10 + (m_bytes[m_at] - '0'), std::int64_t{1} << 31);
            ++m_at;
        }
        if (negative)
            value = -value;
        token.hasNumber = true;
        token.number = std::int32_t(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
    }
    if (m_at < m_bytes.size() && m_bytes[m_at] == ' ')
        ++m_at; // the delimiter belongs to the word

    if (token.word == "bin" && token.hasNumber) {
        const std::size_t length = token.number > 0 ? std::size_t(token.number) : 0;
        if (length > m_bytes.size() - m_at) {
            m_damaged = true;
            m_at = m_bytes.size();
            return {};
        }
        token.kind = RtfToken::Kind::Binary;
        token.word = m_bytes.substr(m_at, length);
        m_at += length;
    }
    return token;
}
