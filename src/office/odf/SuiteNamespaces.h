#pragma once

#include <string_view>

// Whether a namespace is one the office suite itself reads or writes (OpenDocument's, the
// suite's own extensions, W3C and Dublin Core); elements of any other are foreign to it.
bool IsSuiteNamespace(std::string_view uri);
