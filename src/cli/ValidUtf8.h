#pragma once

#include <string_view>

// Whether bytes are well-formed UTF-8 (no overlong forms, surrogates, code points past U+10FFFF
// or cut sequences): exactly the bytes that survive a round trip through a QString unchanged.
// Text that is mostly ASCII is checked sixteen bytes at a time.
bool IsValidUtf8(std::string_view bytes);
