#pragma once

// UTF-16 code units joined into code points, as a reader meets them one at a time: a high
// surrogate waits for the low one after it; one left unpaired, and a low surrogate alone, read
// as U+FFFD.
class SurrogatePairs
{
public:
    // The code point that `unit` gives, or 0 while it waits (a high surrogate). `unpaired` is
    // set when a waiting high surrogate is left unpaired by it: its U+FFFD comes first.
    char32_t add(char16_t unit, bool &unpaired)
    {
        unpaired = false;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            unpaired = m_high != 0;
            m_high = unit;
            return 0;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            if (!m_high)
                return U'\uFFFD';
            const char32_t joined = 0x10000 + ((char32_t(m_high) - 0xD800) << 10) + (unit - 0xDC00);
            m_high = 0;
            return joined;
        }
        unpaired = m_high != 0;
        m_high = 0;
        return unit;
    }

    bool waiting() const { return m_high != 0; }

    // Ends the wait: whether a high surrogate was left unpaired.
    bool flush()
    {
        const bool unpaired = m_high != 0;
        m_high = 0;
        return unpaired;
    }

private:
    char16_t m_high = 0;
};
