#include "office/docx/DroppedElements.h"

#include <algorithm>
#include <bitset>
#include <cstring>

namespace {
bool endsName(char c)
{
    return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Whether the tag at `at` (just after '<') opens an element of this name.
bool opens(const char *at, const char *end, std::string_view name)
{
    // The letter after the prefix tells most other tags apart without a call.
    return std::size_t(end - at) > name.size() && endsName(at[name.size()]) && at[name.size() - 1] == name.back() &&
           std::memcmp(at, name.data(), name.size()) == 0;
}

// The end of a start tag that begins at `at` (after '<'): just past its '>', minding quoted
// values; null when it does not end. `empty` tells a tag that closes itself.
const char *endOfTag(const char *at, const char *end, bool &empty)
{
    char quote = 0;
    for (; at < end; ++at) {
        if (quote) {
            if (*at == quote)
                quote = 0;
        } else if (*at == '"' || *at == '\'') {
            quote = *at;
        } else if (*at == '>') {
            empty = at[-1] == '/';
            return at + 1;
        }
    }
    return nullptr;
}

// Just past the end of the element whose name follows `at` (after '<'), or null.
const char *endOfElement(const char *at, const char *end, std::string_view name)
{
    bool empty = false;
    const char *next = endOfTag(at, end, empty);
    if (!next || empty)
        return next;
    int depth = 1;
    while (const char *open = static_cast<const char *>(std::memchr(next, '<', std::size_t(end - next)))) {
        const char *tag = open + 1;
        if (tag < end && *tag == '/' && opens(tag + 1, end, name)) {
            next = static_cast<const char *>(std::memchr(tag, '>', std::size_t(end - tag)));
            if (!next)
                return nullptr;
            ++next;
            if (--depth == 0)
                return next;
        } else if (opens(tag, end, name)) {
            next = endOfTag(tag, end, empty);
            if (!next)
                return nullptr;
            if (!empty)
                ++depth;
        } else {
            next = tag;
        }
    }
    return nullptr;
}
} // namespace

std::size_t DropElements(char *bytes, std::size_t size, std::span<const std::string_view> names,
                         const KeepElement &keep)
{
    // Most tags have no name of `names` of their length and last letter (w:p, w:r, w:t, w:sz):
    // they are passed without a search. Longer names than the table holds are always searched.
    constexpr std::size_t longestInTable = 63;
    std::bitset<(longestInTable + 1) * 256> lengthAndLast;
    const auto slot = [](std::string_view name) { return name.size() * 256 + static_cast<unsigned char>(name.back()); };
    for (const std::string_view name : names) {
        if (name.size() <= longestInTable)
            lengthAndLast.set(slot(name));
    }
    // Bytes kept since the last drop move down in one piece when the next drop comes.
    const char *kept = bytes;
    const char *const end = bytes + size;
    char *write = bytes;
    const auto moveKept = [&](const char *until) {
        if (write != kept) // nothing dropped yet: the bytes are in place
            std::memmove(write, kept, std::size_t(until - kept));
        write += until - kept;
    };
    const char *read = bytes;
    while (const char *open = static_cast<const char *>(std::memchr(read, '<', std::size_t(end - read)))) {
        const char *tag = open + 1;
        read = tag;
        // End tags and tags whose first letter no name has are passed at once.
        if (tag == end || *tag == '/' || *tag != names.front().front())
            continue;
        const char *nameEnd = tag;
        while (nameEnd < end && !endsName(*nameEnd))
            ++nameEnd;
        const std::string_view name(tag, std::size_t(nameEnd - tag));
        if (nameEnd == end || (name.size() <= longestInTable && !lengthAndLast.test(slot(name))) ||
            !std::binary_search(names.begin(), names.end(), name))
            continue;
        const char *after = endOfElement(nameEnd, end, name);
        if (!after) // unclosed: the parser judges the rest as it stands
            break;
        if (keep && keep(name, std::string_view(open, std::size_t(after - open))))
            continue;
        moveKept(open);
        kept = read = after;
    }
    moveKept(end);
    return std::size_t(write - bytes);
}
