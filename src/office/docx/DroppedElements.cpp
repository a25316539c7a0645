#include "office/docx/DroppedElements.h"

#include <algorithm>
#include <cstring>

namespace {
bool endsName(char c)
{
    return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Whether the tag at `at` (just after '<') opens an element of this name.
bool opens(const char *at, const char *end, std::string_view name)
{
    return std::size_t(end - at) > name.size() && std::memcmp(at, name.data(), name.size()) == 0 &&
           endsName(at[name.size()]);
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

std::size_t DropElements(char *bytes, std::size_t size, std::span<const std::string_view> names)
{
    // Most tags are of names none of `names` has the length of (w:p, w:r, w:t): they are passed
    // without a search.
    std::size_t shortest = names.front().size();
    std::size_t longest = shortest;
    for (const std::string_view name : names) {
        shortest = std::min(shortest, name.size());
        longest = std::max(longest, name.size());
    }
    // Bytes kept since the last drop move down in one piece when the next drop comes.
    const char *kept = bytes;
    const char *const end = bytes + size;
    char *write = bytes;
    const auto keep = [&](const char *until) {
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
        if (nameEnd == end || name.size() < shortest || name.size() > longest ||
            !std::binary_search(names.begin(), names.end(), name))
            continue;
        const char *after = endOfElement(nameEnd, end, name);
        if (!after) // unclosed: the parser judges the rest as it stands
            break;
        keep(open);
        kept = read = after;
    }
    keep(end);
    return std::size_t(write - bytes);
}
