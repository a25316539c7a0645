/*
 * Reads user-field values and formats them with boolean, number and date data styles. Dates travel
 * as day serials counted from 1899-12-30: DaySerial and ReadFieldValue turn stored text into a
 * serial, and formatDate turns it back into a civil date through the day arithmetic here.
 * FormatWithDataStyle walks a style's child parts and returns nothing at the first part it does
 * not handle, so no half-formatted value comes out. A language's words supply the decimal
 * separator, the boolean words and the month names.
 */
#include "office/odf/DataStyles.h"

#include "office/odf/LanguageTables.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace {
constexpr std::string_view stylePrefix = "number:";

struct CivilDate
{
    long long year;
    unsigned month; // 1 to 12
    unsigned day;   // 1 to 31
};

// Days since 1970-01-01 and back (Howard Hinnant's algorithms, proleptic Gregorian).
long long daysFromCivil(long long year, unsigned month, unsigned day)
{
    // Counting years from March puts the leap day at a year's end; January and February belong to
    // the year before, so 1970-01-01 is handled as day 306 of 1969.
    year -= month <= 2;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = unsigned(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Tracing 1970-01-01: era 4, year of era 369, day of era 135080, and 4 × 146097 + 135080 =
    // 719468, so the result is 0.
    return era * 146097 + dayOfEra - 719468;
}

CivilDate civilFromDays(long long days)
{
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = unsigned(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shifted = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    const unsigned month = shifted < 10 ? shifted + 3 : shifted - 9;
    // Months 1 and 2 were counted in the March-based year before, so one is added back for them.
    return {(long long)yearOfEra + era * 400 + (month <= 2), month, day};
}

// Serial 0 is 1899-12-30, so 1900-01-01 has serial 2.
const long long serialEpoch = daysFromCivil(1899, 12, 30);

std::string twoDigits(long long number)
{
    std::string text = std::to_string(number);
    // Pads to at least two digits: 7 gives "07", while 2024 stays "2024".
    return text.size() < 2 ? '0' + text : text;
}

bool isLong(pugi::xml_node part)
{
    return std::string_view(part.attribute("number:style").value()) == "long";
}

// Joins the node's first text child with the stored text of each element child in order, recursing
// through nested elements.
std::string storedText(pugi::xml_node node)
{
    std::string text = node.child_value();
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element)
            text += storedText(child);
    }
    return text;
}

std::optional<std::string> formatNumber(pugi::xml_node part, double value, const LanguageWords &words)
{
    // Grouped thousands and a missing decimal-places attribute are left to the caller's own text.
    if (part.attribute("number:grouping").as_bool() || !part.attribute("number:decimal-places"))
        return std::nullopt;
    const int decimals = std::clamp(part.attribute("number:decimal-places").as_int(), 0, 15);
    const int integerDigits = std::clamp(part.attribute("number:min-integer-digits").as_int(1), 0, 30);
    // Independent of the C library's locale, which the application sets.
    char digits[400];
    // Only the magnitude is formatted, so padding zeros can go between the sign and the digits:
    // -3.14159 with 2 decimals and 2 integer digits gives "-03,14" in French.
    const auto written = std::to_chars(digits, std::end(digits), std::abs(value), std::chars_format::fixed, decimals);
    if (written.ec != std::errc())
        return std::nullopt;
    std::string_view shown(digits, std::size_t(written.ptr - digits));
    // With 0 decimals no point is written, and find's npos becomes the end of the digits.
    const std::size_t point = std::min(shown.find('.'), shown.size());
    std::string text;
    if (value < 0)
        text += '-';
    if (point < std::size_t(integerDigits))
        text.append(std::size_t(integerDigits) - point, '0');
    text += shown.substr(0, point);
    if (point < shown.size()) {
        text += words.decimalSeparator;
        text += shown.substr(point + 1);
    }
    return text;
}

std::optional<std::string> formatDate(pugi::xml_node style, double value, const LanguageWords &words)
{
    // Bounding the serial keeps the day count well inside long long arithmetic; NaN and infinities
    // get no date.
    if (!std::isfinite(value) || std::abs(value) > 1e8)
        return std::nullopt;
    // Flooring drops a time of day and sends a negative fraction to the day before: -0.5 gives
    // 1899-12-29.
    const CivilDate date = civilFromDays(serialEpoch + (long long)std::floor(value));
    std::string text;
    for (pugi::xml_node part : style.children()) {
        if (part.type() != pugi::node_element)
            continue;
        std::string_view name = part.name();
        if (!name.starts_with(stylePrefix))
            return std::nullopt;
        name.remove_prefix(stylePrefix.size());
        if (name == "text") {
            text += storedText(part);
        } else if (name == "day") {
            text += isLong(part) ? twoDigits(date.day) : std::to_string(date.day);
        } else if (name == "month") {
            if (part.attribute("number:textual").as_bool()) {
                const std::string_view month = (isLong(part) ? words.longMonths : words.shortMonths)[date.month - 1];
                if (month.empty())
                    return std::nullopt;
                text += month;
            } else {
                text += isLong(part) ? twoDigits(date.month) : std::to_string(date.month);
            }
        } else if (name == "year") {
            // A short year is its last two digits: 2024 gives "24", 2005 gives "05".
            text += isLong(part) ? std::to_string(date.year) : twoDigits(date.year % 100);
        } else {
            return std::nullopt;
        }
    }
    return text;
}
} // namespace

FieldValue ReadFieldValue(pugi::xml_node declaration)
{
    const std::string_view type = declaration.attribute("office:value-type").value();
    FieldValue value;
    if (type == "boolean") {
        value.text = declaration.attribute("office:boolean-value").value();
        // Only the exact word "true" counts as 1; any other stored value is 0.
        value.number = value.text == "true" ? 1 : 0;
    } else if (type == "date") {
        value.text = declaration.attribute("office:date-value").value();
        value.number = DaySerial(value.text);
    } else if (const pugi::xml_attribute string = declaration.attribute("office:string-value")) {
        value.text = string.value();
    } else {
        value.text = declaration.attribute("office:value").value();
        // An empty office:value leaves the number unset rather than 0.
        if (!value.text.empty())
            value.number = std::strtod(value.text.c_str(), nullptr);
    }
    return value;
}

std::optional<double> DaySerial(std::string_view isoDate)
{
    int parts[3] = {};
    const char *at = isoDate.data();
    const char *const end = at + isoDate.size();
    for (int i = 0; i < 3; ++i) {
        const auto [next, error] = std::from_chars(at, end, parts[i]);
        // The first two numbers must each be followed by a dash; after the day anything may
        // follow, so "2024-03-05T10:00" reads as that date.
        if (error != std::errc() || (i < 2 && (next == end || *next != '-')))
            return std::nullopt;
        at = next + 1;
    }
    if (parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > 31)
        return std::nullopt;
    return double(daysFromCivil(parts[0], unsigned(parts[1]), unsigned(parts[2])) - serialEpoch);
}

bool IsDataStyle(pugi::xml_node node)
{
    const std::string_view name = node.name();
    return name == "number:boolean-style" || name == "number:number-style" || name == "number:date-style";
}

std::optional<std::string> FormatWithDataStyle(pugi::xml_node style, double value, const LanguageWords &words)
{
    const std::string_view kind = style.name();
    // Any nonzero value, not only 1, shows the true word.
    if (kind == "number:boolean-style")
        return std::string(value != 0 ? words.trueWord : words.falseWord);
    if (kind == "number:date-style")
        return formatDate(style, value, words);
    if (kind != "number:number-style")
        return std::nullopt;
    std::string text;
    for (pugi::xml_node part : style.children()) {
        const std::string_view name = part.name();
        if (name == "number:text") {
            text += storedText(part);
        } else if (name == "number:number") {
            const std::optional<std::string> number = formatNumber(part, value, words);
            if (!number)
                return std::nullopt;
            text += *number;
        } else if (part.type() == pugi::node_element) {
            return std::nullopt;
        }
    }
    return text;
}
