#pragma once

#include <string_view>

// Whether a name is the local name of an element or attribute that OpenDocument defines
// ("p", "span", "title", "script", ...), letter case counting.
bool IsOdfName(std::string_view localName);
