#include "cli/ValidUtf8.h"

#include <cstddef>
#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QUILLERY_UTF8_SSSE3 1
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
    if (lead < 0x80)
        return 1;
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

bool isValidByteByByte(const unsigned char *at, const unsigned char *end)
{
    while (at < end) {
        const std::size_t length = sequenceLength(at, end);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

#ifdef QUILLERY_UTF8_SSSE3
// Sixteen bytes at a time, by the lookup method of Keiser and Lemire ("Validating UTF-8 in less
// than one instruction per byte", 2021): three table lookups on the nibbles of each byte and
// the one before it flag every bad pair, and a carried check makes the third and fourth bytes
// of long sequences continuations. Text in most languages mixes ASCII and other letters on
// every line, which a byte-by-byte check handles at a small fraction of this speed.
namespace lookup {
constexpr std::uint8_t tooShort = 1 << 0;   // a lead byte or ASCII, then a continuation missing
constexpr std::uint8_t tooLong = 1 << 1;    // ASCII, then a continuation
constexpr std::uint8_t overlong3 = 1 << 2;  // E0 80..9F
constexpr std::uint8_t tooLarge = 1 << 3;   // F4 90..BF, F5..FF
constexpr std::uint8_t surrogate = 1 << 4;  // ED A0..BF
constexpr std::uint8_t overlong2 = 1 << 5;  // C0, C1
constexpr std::uint8_t tooLarge1000 = 1 << 6; // F5..FF 80..8F
constexpr std::uint8_t overlong4 = 1 << 6;  // F0 80..8F
constexpr std::uint8_t twoContinuations = 1 << 7;
constexpr std::uint8_t carry = tooShort | tooLong | twoContinuations;

__attribute__((target("ssse3"))) inline __m128i table(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2,
                                                      std::uint8_t b3, std::uint8_t b4, std::uint8_t b5,
                                                      std::uint8_t b6, std::uint8_t b7, std::uint8_t b8,
                                                      std::uint8_t b9, std::uint8_t b10, std::uint8_t b11,
                                                      std::uint8_t b12, std::uint8_t b13, std::uint8_t b14,
                                                      std::uint8_t b15)
{
    return _mm_setr_epi8(char(b0), char(b1), char(b2), char(b3), char(b4), char(b5), char(b6), char(b7), char(b8),
                         char(b9), char(b10), char(b11), char(b12), char(b13), char(b14), char(b15));
}

__attribute__((target("ssse3"))) inline __m128i highNibbles(__m128i bytes)
{
    return _mm_and_si128(_mm_srli_epi16(bytes, 4), _mm_set1_epi8(0x0F));
}

// Flags for each byte paired with the one before it.
__attribute__((target("ssse3"))) inline __m128i pairErrors(__m128i input, __m128i previous1)
{
    const __m128i byte1High = _mm_shuffle_epi8(
        table(tooLong, tooLong, tooLong, tooLong, tooLong, tooLong, tooLong, tooLong, twoContinuations,
              twoContinuations, twoContinuations, twoContinuations, tooShort | overlong2, tooShort,
              tooShort | overlong3 | surrogate, tooShort | tooLarge | tooLarge1000 | overlong4),
        highNibbles(previous1));
    constexpr std::uint8_t large = carry | tooLarge | tooLarge1000;
    const __m128i byte1Low = _mm_shuffle_epi8(
        table(carry | overlong3 | overlong2 | overlong4, carry | overlong2, carry, carry, carry | tooLarge, large,
              large, large, large, large, large, large, large, large | surrogate, large, large),
        _mm_and_si128(previous1, _mm_set1_epi8(0x0F)));
    constexpr std::uint8_t continuation = tooLong | overlong2 | twoContinuations;
    const __m128i byte2High = _mm_shuffle_epi8(
        table(tooShort, tooShort, tooShort, tooShort, tooShort, tooShort, tooShort, tooShort,
              continuation | overlong3 | tooLarge1000 | overlong4, continuation | overlong3 | tooLarge,
              continuation | surrogate | tooLarge, continuation | surrogate | tooLarge, tooShort, tooShort, tooShort,
              tooShort),
        highNibbles(input));
    return _mm_and_si128(_mm_and_si128(byte1High, byte1Low), byte2High);
}

__attribute__((target("ssse3"))) inline __m128i blockErrors(__m128i input, __m128i previousInput)
{
    const __m128i previous1 = _mm_alignr_epi8(input, previousInput, 15);
    const __m128i errors = pairErrors(input, previous1);
    // Bytes two or three after a lead of three or four bytes must be continuations, which the
    // pair tables flag as two continuations in a row: those flags cancel, any other stays.
    const __m128i previous2 = _mm_alignr_epi8(input, previousInput, 14);
    const __m128i previous3 = _mm_alignr_epi8(input, previousInput, 13);
    const __m128i third = _mm_subs_epu8(previous2, _mm_set1_epi8(char(0xE0 - 0x80)));
    const __m128i fourth = _mm_subs_epu8(previous3, _mm_set1_epi8(char(0xF0 - 0x80)));
    const __m128i mustContinue = _mm_and_si128(_mm_or_si128(third, fourth), _mm_set1_epi8(char(0x80)));
    return _mm_xor_si128(mustContinue, errors);
}

__attribute__((target("ssse3"))) bool isValid(const unsigned char *begin, const unsigned char *end)
{
    const unsigned char *at = begin;
    __m128i errors = _mm_setzero_si128();
    __m128i previousInput = _mm_setzero_si128();
    // Set where the block before ends inside a sequence, for an ASCII block that follows.
    __m128i previousIncomplete = _mm_setzero_si128();
    const __m128i incompleteLimits = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                   char(0xF0 - 1), char(0xE0 - 1), char(0xC0 - 1));
    for (; end - at >= 16; at += 16) {
        const __m128i input = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        if (_mm_movemask_epi8(input) == 0) {
            errors = _mm_or_si128(errors, previousIncomplete);
            previousIncomplete = _mm_setzero_si128();
        } else {
            errors = _mm_or_si128(errors, blockErrors(input, previousInput));
            previousIncomplete = _mm_subs_epu8(input, incompleteLimits);
        }
        previousInput = input;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(errors, _mm_setzero_si128())) != 0xFFFF)
        return false;
    // The bytes after the last whole block, from the start of a sequence still open at its end.
    const unsigned char *rest = at;
    for (std::ptrdiff_t back = 1; back <= 3 && at - back >= begin; ++back) {
        if (!isContinuation(at[-back])) {
            if (at[-back] >= 0xC0)
                rest = at - back;
            break;
        }
    }
    return isValidByteByByte(rest, end);
}
} // namespace lookup
#endif
} // namespace

bool IsValidUtf8(std::string_view bytes)
{
    const auto *at = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = at + bytes.size();
#ifdef QUILLERY_UTF8_SSSE3
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3)
        return lookup::isValid(at, end);
#endif
    return isValidByteByByte(at, end);
}
