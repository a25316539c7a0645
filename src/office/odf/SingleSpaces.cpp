/*
 * Scans text for a tab, line feed, carriage return or two spaces in a row, and returns at the
 * first one found. Where SSE2 is available it takes sixteen bytes at a time, then goes byte by
 * byte through the rest. Whether the last byte seen was a space carries across blocks and into the
 * tail.
 */
#include "office/odf/SingleSpaces.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

bool HasOnlySingleSpaces(std::string_view text)
{
    const char *c = text.data();
    const char *const end = c + text.size();
    bool previousSpace = false;
#ifdef __SSE2__
    // Sixteen bytes at a time: one mask of line breaks and tabs, one of spaces.
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i space = _mm_set1_epi8(' ');
    for (; end - c >= 16; c += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(c));
        const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(bytes, tab),
                                            _mm_or_si128(_mm_cmpeq_epi8(bytes, lineFeed),
                                                         _mm_cmpeq_epi8(bytes, carriageReturn)));
        if (_mm_movemask_epi8(breaks) != 0)
            return false;
        const auto spaces = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, space)));
        // Shifting the space mask up one bit and bringing in the previous block's last space at
        // bit 0 lines each byte up with the byte before it. The AND then flags a space that
        // follows a space. E.g. spaces at bytes 3 and 4 give a mask of 0x18, shifted 0x30, and an
        // AND of 0x10, so the result is false.
        if ((spaces & ((spaces << 1) | unsigned(previousSpace))) != 0)
            return false;
        previousSpace = (spaces >> 15) != 0;
    }
#endif
    for (; c < end; ++c) {
        if (*c == '\t' || *c == '\n' || *c == '\r')
            return false;
        const bool isSpace = *c == ' ';
        if (isSpace && previousSpace)
            return false;
        previousSpace = isSpace;
    }
    return true;
}
