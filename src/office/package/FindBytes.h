#pragma once

#include <cstddef>
#include <string_view>

// Where `needle` (three bytes or more) first occurs in `text` from `from` on, or npos. Sixteen
// places are tested at once for the needle's first three bytes, which together are rare in a
// document's markup and text even where each byte alone is common: many times faster over a
// whole part than a search that stops at every occurrence of the first byte.
std::size_t FindBytes(std::string_view text, std::string_view needle, std::size_t from = 0);
