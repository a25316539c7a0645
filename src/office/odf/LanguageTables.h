#pragma once

#include <array>
#include <string_view>

// What formatting a value needs of a language, as the office suite's locale data give it: the
// words of a boolean, the decimal separator, and (where we hold them) the names of the months.
struct LanguageWords
{
    std::string_view language; // ISO 639 code, as fo:language and number:language give it
    std::string_view trueWord;
    std::string_view falseWord;
    std::string_view decimalSeparator;
    std::array<std::string_view, 12> shortMonths; // empty where we do not hold them
    std::array<std::string_view, 12> longMonths;
};

// The words of a language; null for a language we hold no table for.
const LanguageWords *WordsOfLanguage(std::string_view language);
