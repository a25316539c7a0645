#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

// Removes every element with one of the given qualified names, with all it holds, from XML bytes,
// and moves the rest together in place; returns the new size. Word's main part is mostly run,
// cell and control properties that change nothing in the text: dropping them before parsing
// keeps the parse tree, and the memory it takes, a fraction of what it would be. An element
// left unclosed stops the dropping there, and the parser then judges the rest. `names` must be
// sorted and begin with the same letter. `keep`, when given, is asked of each element found, by
// its name and its whole text, and keeps those it answers true for.
using KeepElement = std::function<bool(std::string_view name, std::string_view element)>;
std::size_t DropElements(char *bytes, std::size_t size, std::span<const std::string_view> names,
                         const KeepElement &keep = {});
