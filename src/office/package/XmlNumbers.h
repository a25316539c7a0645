#pragma once

#include <string_view>

// An attribute's value as a number or a flag, read as the readers have always read them: white
// space and a sign before the digits allowed, "0x" for hexadecimal, digits up to the first other
// character, 0 when there is none, the int's range at most.
int XmlInt(std::string_view text, int fallback = 0);
// True for a value that begins with 1, t, T, y or Y.
bool XmlBool(std::string_view text);
