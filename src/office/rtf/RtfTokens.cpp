/*
 * Splits RTF bytes into tokens one at a time: next() looks at the byte under the cursor and
 * returns a brace, a run of text, or whatever controlWord() reads after a backslash, skipping bare
 * line ends. Both methods share the cursor m_at and move it past what they return, so each call
 * starts where the last one stopped. A `\bin` whose length runs past the end sets m_damaged, moves
 * the cursor to the end and yields End, which next() passes on instead of reading further.
 */
#include "office/rtf/RtfTokens.h"

#include <algorithm>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
// Where a run of text that starts at `at` ends: at the first `{`, `}`, `\`, CR or LF, or the end.
// Most of a file's bytes are in such runs (pictures in hexadecimal above all), so sixteen bytes
// are looked at in one step where the processor can.
std::size_t textEnd(std::string_view bytes, std::size_t at)
{
#ifdef __SSE2__
    const __m128i open = _mm_set1_epi8('{');
    const __m128i close = _mm_set1_epi8('}');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    // Each pass compares sixteen bytes against all five stops at once; the loop leaves fewer than
    // sixteen bytes for the byte-by-byte loop below, which also does all the work in builds
    // without SSE2.
    for (; at + 16 <= bytes.size(); at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes.data() + at));
        const __m128i braces = _mm_or_si128(_mm_cmpeq_epi8(block, open), _mm_cmpeq_epi8(block, close));
        const __m128i lineEnds = _mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf));
        const int found =
            _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(braces, lineEnds), _mm_cmpeq_epi8(block, backslash)));
        // Bit i of the mask is set when byte i of the block is a stop, so the count of trailing
        // zeros is the offset of the first one: a block starting "ab\c" sets bit 2 and returns at
        // + 2.
        if (found != 0)
            return at + std::size_t(__builtin_ctz(unsigned(found)));
    }
#endif
    for (; at < bytes.size(); ++at) {
        const char t = bytes[at];
        if (t == '{' || t == '}' || t == '\\' || t == '\r' || t == '\n')
            break;
    }
    return at;
}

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
        // Line ends outside a control word are layout of the source, not text, so they are dropped
        // without ending in a token.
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
        // The byte at m_at is not a stop, so the run holds at least one byte and the cursor always
        // moves.
        default: {
            const std::size_t start = m_at;
            m_at = textEnd(m_bytes, m_at);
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
    // A control symbol is the backslash and one non-letter, which is consumed here whatever it is.
    if (!isLetter(c)) {
        ++m_at;
        if (c == '\r' || c == '\n') {
            token.kind = RtfToken::Kind::Word;
            token.word = "par";
            return token;
        }
        if (c == '\'') {
            // m_at now points just past the quote; a missing or non-hex digit returns End having
            // consumed only the quote. Example: `\'e9` gives high 14, low 9 and the byte 0xE9.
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
    // A minus counts only when a digit follows, so in `\foo-x` the minus is left for the next text
    // run.
    if (m_at + 1 < m_bytes.size() && m_bytes[m_at] == '-' && isDigit(m_bytes[m_at + 1])) {
        negative = true;
        ++m_at;
    }
    if (m_at < m_bytes.size() && isDigit(m_bytes[m_at])) {
        // Every digit belongs to the number; a value past 32 bits stays at the largest one.
        std::int64_t value = 0;
        while (m_at < m_bytes.size() && isDigit(m_bytes[m_at])) {
            // Capping at 2^31 keeps the sum from overflowing and lets -2^31 come out exactly:
            // `\fs99999999999` stops at 2147483648 and is clamped below to 2147483647, or to
            // -2147483648 with a minus.
            value = std::min<std::int64_t>(value * 10 + (m_bytes[m_at] - '0'), std::int64_t{1} << 31);
            ++m_at;
        }
        if (negative)
            value = -value;
        token.hasNumber = true;
        token.number = std::int32_t(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
    }
    // Only one space is taken; a second one starts a text run.
    if (m_at < m_bytes.size() && m_bytes[m_at] == ' ')
        ++m_at; // the delimiter belongs to the word

    if (token.word == "bin" && token.hasNumber) {
        // A zero or negative count reads as no data.
        const std::size_t length = token.number > 0 ? std::size_t(token.number) : 0;
        // m_at never exceeds the size here, so the subtraction cannot wrap.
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
