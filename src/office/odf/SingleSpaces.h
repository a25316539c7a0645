#pragma once

#include <string_view>

// Whether XML white-space collapsing leaves this text as it is, but for a space at its start: it
// holds no tab, line feed or carriage return and no two spaces in a row. Most text in a document
// is like that and can be copied in one piece.
bool HasOnlySingleSpaces(std::string_view text);
