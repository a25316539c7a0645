/*
 * Finds a byte string with SSE2 by testing sixteen start places per step for its first three bytes
 * and comparing each candidate in full; the tail, and builds without SSE2, go to
 * std::string_view::find.
 */
#include "office/package/FindBytes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstring>

std::size_t FindBytes(std::string_view text, std::string_view needle, std::size_t from)
{
#if defined(__SSE2__)
    if (needle.size() >= 3) {
        const __m128i first = _mm_set1_epi8(needle[0]);
        const __m128i second = _mm_set1_epi8(needle[1]);
        const __m128i third = _mm_set1_epi8(needle[2]);
        // The bound keeps every load (at most 18 bytes from `from`) and every full comparison
        // inside the text.
        for (; from + 16 + needle.size() <= text.size(); from += 16) {
            const char *block = text.data() + from;
            const auto load = [](const char *at) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(at)); };
            const __m128i candidates = _mm_and_si128(
                _mm_and_si128(_mm_cmpeq_epi8(load(block), first), _mm_cmpeq_epi8(load(block + 1), second)),
                _mm_cmpeq_epi8(load(block + 2), third));
            // Bit i marks the place from+i; clearing the lowest bit each time tries the places in
            // order, so the first match is the one returned.
            for (auto found = unsigned(_mm_movemask_epi8(candidates)); found != 0; found &= found - 1) {
                const std::size_t at = from + std::size_t(__builtin_ctz(found));
                if (std::memcmp(text.data() + at, needle.data(), needle.size()) == 0)
                    return at;
            }
        }
    }
#endif
    return text.find(needle, from);
}
