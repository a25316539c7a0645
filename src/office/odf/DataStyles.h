#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pugi {
class xml_node;
}
struct LanguageWords;

// A user field's value as its declaration gives it.
struct FieldValue
{
    std::string text;             // as stored: the string, or the number or date as written
    std::optional<double> number; // a number, a boolean (1 or 0) or a date (days since 1899-12-30)
};

// The value of a text:user-field-decl, by its office:value-type.
FieldValue ReadFieldValue(pugi::xml_node declaration);

// The days from 1899-12-30 to a date written "YYYY-MM-DD" (a time after it is ignored).
std::optional<double> DaySerial(std::string_view isoDate);

// Whether a node is a data style this file formats with: a boolean, number or date style.
bool IsDataStyle(pugi::xml_node node);

// A value as a data style shows it in a language, as the suite shows it: a boolean's word, a
// number with its decimals and at least its integer digits, a date of day, month and year parts.
// Nothing for a style with parts beyond those, or a textual month the table lacks; the caller
// then shows what it would without the style.
std::optional<std::string> FormatWithDataStyle(pugi::xml_node style, double value, const LanguageWords &words);
