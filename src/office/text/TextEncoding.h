#pragma once

#include <string_view>

// The code page (in Windows' numbering, as CodePage takes it) that 8-bit text is most likely
// written in, found by uchardet from the bytes themselves: Windows-1252 for Western text, 1251 or
// KOI8-R (20866) for Cyrillic, and so on. Windows-1252 when nothing better is found.
unsigned DetectedCodePage(std::string_view bytes);
