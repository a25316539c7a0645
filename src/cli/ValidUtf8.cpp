#include "cli/ValidUtf8.h"

#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed sequence that starts at `at`, or 0 when there is none.
std::size_t sequenceLength(const unsigned char *at, const unsigned char *end)
{
    const unsigned char lead = at[0];
    const auto left = std::size_t(end - at);
    if (lead >= 0xC2 && lead <= 0xDF)
        return left >= 2 && isContinuation(at[1]) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // The second byte's range keeps out overlong forms (E0) and surrogates (ED).
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return left >= 3 && at[1] >= low && at[1] <= high && isContinuation(at[2]) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // Overlong forms (F0) and code points past U+10FFFF (F4) likewise.
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return left >= 4 && at[1] >= low && at[1] <= high && isContinuation(at[2]) && isContinuation(at[3]) ? 4
                                                                                                             : 0;
    }
    return 0;
}
} // namespace

bool IsValidUtf8(std::string_view bytes)
{
    auto at = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto end = at + bytes.size();
    while (at < end) {
#ifdef __SSE2__
        // Jump over ASCII to the next byte with its high bit set, sixteen bytes at a time.
        if (end - at >= 16) {
            const int highBits = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(at)));
            if (highBits == 0) {
                at += 16;
                continue;
            }
            at += std::countr_zero(unsigned(highBits));
        }
#endif
        if (*at < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = sequenceLength(at, end);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}
