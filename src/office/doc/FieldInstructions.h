#pragma once

#include <string>
#include <string_view>

// The base text of a phonetic guide written as an EQ field without a result,
// `EQ \o(\s\up 10(ruby),base)`, which the suite reads as ruby: its base text is the field's text.
// Empty for any other instruction.
std::u16string RubyBase(std::u16string_view instruction);

// Whether the instruction is an index entry (XE) or a table of contents entry (TC): a field
// that shows nothing, but marks its place in the paragraph.
bool IsEntryField(std::u16string_view instruction);

// Whether the instruction numbers its paragraph (AUTONUM, AUTONUMLGL, AUTONUMOUT): Word stores
// no result for these, and the suite gives each the next number of one count through the text.
bool IsAutoNumberField(std::u16string_view instruction);
