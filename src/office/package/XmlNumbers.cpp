/*
 * Parses attribute values leniently into an int or a flag; no text makes these functions fail.
 */
#include "office/package/XmlNumbers.h"

#include "office/package/XmlStream.h"

#include <algorithm>
#include <charconv>
#include <limits>

int XmlInt(std::string_view text, int fallback)
{
    // Only empty text gives the fallback; text with no digits gives 0.
    if (text.empty())
        return fallback;
    while (!text.empty() && IsXmlSpace(text.front()))
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // With the sign read first, "-0x1F" gives -31.
    if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (end == text.data())
        return 0;
    constexpr long long most = std::numeric_limits<int>::max();
    constexpr long long least = std::numeric_limits<int>::min();
    // Magnitudes past 2147483648 saturate to the sign's end of the range. Exactly 2147483648
    // passes here, so "-2147483648" gives INT_MIN, while "+2147483648" is clamped below to
    // INT_MAX.
    if (error == std::errc::result_out_of_range || value > (unsigned long long)(most) + 1)
        return negative ? int(least) : int(most);
    const long long signedValue = negative ? -(long long)(value) : (long long)(value);
    return int(std::clamp(signedValue, least, most));
}

bool XmlBool(std::string_view text)
{
    return !text.empty() && (text[0] == '1' || text[0] == 't' || text[0] == 'T' || text[0] == 'y' || text[0] == 'Y');
}
