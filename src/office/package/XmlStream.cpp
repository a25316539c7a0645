/*
 * Pulls events from UTF-8 XML held in memory: next() gives start tags, end tags and text runs in
 * order, with names and text as views into the buffer wherever nothing needs decoding. A stack of
 * open elements records where each tag's name and attributes lie, so attributes are scanned only
 * when asked for, and an element stays on the stack until the call after its End. After useNames,
 * namespace declarations become bindings per element, and names are presented with the prefix the
 * reader's callback gives. Malformed input and exceeded limits throw XmlError with a byte offset.
 */
#include "office/package/XmlStream.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstring>

namespace {

enum NameClass : std::uint8_t { NotName = 0, NameStart = 1, NameChar = 2 };

// Letters, '_', ':' and every byte of a multi-byte character start a name; digits, '-' and '.'
// continue one.
constexpr auto nameClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80)
            classes[std::size_t(c)] = NameStart | NameChar;
        else if ((c >= '0' && c <= '9') || c == '-' || c == '.')
            classes[std::size_t(c)] = NameChar;
    }
    return classes;
}();

bool isNameStart(char c)
{
    return nameClasses[static_cast<unsigned char>(c)] & NameStart;
}

// UTF-8 of a character reference's value, as many bytes as the value needs (a value past
// U+10FFFF is written as the parser we replaced wrote it: four bytes of its low bits).
std::size_t encode(std::uint32_t c, char *into)
{
    if (c < 0x80) {
        into[0] = char(c);
        return 1;
    }
    if (c < 0x800) {
        into[0] = char(0xC0 | (c >> 6));
        into[1] = char(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        into[0] = char(0xE0 | (c >> 12));
        into[1] = char(0x80 | ((c >> 6) & 0x3F));
        into[2] = char(0x80 | (c & 0x3F));
        return 3;
    }
    // Four bytes from U+10000 on: 0x1F600 gives F0 9F 98 80.
    into[0] = char(0xF0 | (c >> 18));
    into[1] = char(0x80 | ((c >> 12) & 0x3F));
    into[2] = char(0x80 | ((c >> 6) & 0x3F));
    into[3] = char(0x80 | (c & 0x3F));
    return 4;
}

// A reference at `at` (which holds '&'): its decoded text in `into`, and how many bytes it
// takes; 0 when it is not one we decode, and the '&' stands as written.
std::size_t decodeReference(const char *at, const char *end, char *into, std::size_t &decodedSize)
{
    static constexpr std::pair<std::string_view, char> named[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    // A named reference must match one of the five spellings in full, semicolon included, so
    // "&amp" alone is left as written.
    if (end - at > 1 && at[1] != '#') {
        for (const auto &[spelling, character] : named) {
            if (std::string_view(at, std::size_t(end - at)).starts_with(spelling)) {
                into[0] = character;
                decodedSize = 1;
                return spelling.size();
            }
        }
        return 0;
    }
    // Only a lowercase x marks hexadecimal. A lone '&' at the end finds no digits and gives 0
    // without reading past `end`.
    const bool hex = end - at > 2 && at[2] == 'x';
    const char *c = at + (hex ? 3 : 2);
    std::uint32_t value = 0;
    const char *digits = c;
    for (; c < end; ++c) {
        // ORing with a space lowers an ASCII letter, so 'A' to 'F' count as hex digits too.
        if (*c >= '0' && *c <= '9')
            value = value * (hex ? 16 : 10) + std::uint32_t(*c - '0');
        else if (hex && (*c | ' ') >= 'a' && (*c | ' ') <= 'f')
            value = value * 16 + std::uint32_t((*c | ' ') - 'a' + 10);
        else
            break;
    }
    // At least one digit and a closing ';' are needed: "&#65;" gives 'A' and takes 5 bytes.
    if (c == digits || c == end || *c != ';')
        return 0;
    decodedSize = encode(value, into);
    return std::size_t(c + 1 - at);
}

// Whether the text has no tab, LF or CR and never two spaces in a row; a single leading or
// trailing space is allowed.
bool singleSpacedBytes(std::string_view text)
{
    bool previousSpace = false;
    for (const char c : text) {
        if (c == '\t' || c == '\n' || c == '\r' || (c == ' ' && previousSpace))
            return false;
        previousSpace = c == ' ';
    }
    return true;
}

} // namespace

// The bytes are not copied: the views the stream gives point into them, so they must outlive it.
XmlStream::XmlStream(std::string_view xml, XmlLimits limits)
    : m_begin(xml.data()), m_end(xml.data() + xml.size()), m_at(xml.data()), m_limits(limits)
{
    // A byte-order mark is not text.
    if (xml.starts_with("\xEF\xBB\xBF"))
        m_at += 3;
}

void XmlStream::fail(const char *at, const char *why) const
{
    throw XmlError(std::size_t(at - m_begin), why);
}

const char *XmlStream::nameEnd(const char *at) const
{
#if defined(__SSE2__)
    // Sixteen bytes at a time: a name byte is a letter, a digit, one of "_:-." or part of a
    // multi-byte character.
    for (; m_end - at >= 16; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        // ORing with 0x20 folds upper-case letters onto lower-case ones. The compares are signed,
        // so bytes from 0x80 on match neither range and are caught by their high bit instead.
        const __m128i lower = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
        const __m128i letter =
            _mm_and_si128(_mm_cmpgt_epi8(lower, _mm_set1_epi8('a' - 1)), _mm_cmplt_epi8(lower, _mm_set1_epi8('z' + 1)));
        const __m128i digit =
            _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(bytes, _mm_set1_epi8('9' + 1)));
        const __m128i sign = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('_')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(':'))),
            _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('-')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('.'))));
        const auto name = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(letter, digit), sign))) |
                          unsigned(_mm_movemask_epi8(bytes)); // the high bit: a multi-byte character
        // A zero bit in `name` is a byte that ends the name; the first one is the lowest set bit
        // of the complement.
        if (name != 0xFFFF)
            return at + __builtin_ctz(~name);
    }
#endif
    // The last fewer than sixteen bytes, or all of them without SSE2, go by the table, which
    // accepts the same bytes as the vector test.
    while (at < m_end && (nameClasses[static_cast<unsigned char>(*at)] & NameChar))
        ++at;
    return at;
}

// The closing quote of a value that opens at `at`; most values are short, and a call to memchr
// for each costs more than looking at their few bytes.
const char *XmlStream::closingQuote(const char *at) const
{
    const char quote = *at++;
    for (const char *near = std::min(m_end, at + 16); at < near; ++at) {
        if (*at == quote)
            return at;
    }
    return at < m_end ? static_cast<const char *>(std::memchr(at, quote, std::size_t(m_end - at))) : nullptr;
}

// Whether the `size` bytes at `a` and `b` are the same: names are short, and a loop over them
// costs less than a call.
bool XmlStream::sameName(const char *a, const char *b, std::size_t size)
{
    if (size < 8) {
        for (std::size_t i = 0; i < size; ++i) {
            if (a[i] != b[i])
                return false;
        }
        return true;
    }
    // Eight bytes at a time, the last eight overlapping the ones before.
    const auto word = [](const char *at) {
        std::uint64_t value;
        std::memcpy(&value, at, sizeof value);
        return value;
    };
    // Size 11 compares bytes 0 to 7 here, then bytes 3 to 10 below; both pointers must have `size`
    // readable bytes.
    for (std::size_t i = 0; i + 8 < size; i += 8) {
        if (word(a + i) != word(b + i))
            return false;
    }
    return word(a + size - 8) == word(b + size - 8);
}

// Text runs to the next tag or reference. One pass finds its end and whether it is single
// spaced, sixteen bytes at a time.
[[gnu::always_inline]] inline XmlStream::Event XmlStream::textRun()
{
    const char *at = m_at;
    const char *stop = nullptr;
    bool singleSpaced = true;
    unsigned previousSpace = 0;
#if defined(__SSE2__)
    const __m128i tag = _mm_set1_epi8('<');
    const __m128i amp = _mm_set1_epi8('&');
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i space = _mm_set1_epi8(' ');
    for (; m_end - at >= 16; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        const auto stops =
            unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, tag), _mm_cmpeq_epi8(bytes, amp))));
        const auto breaks = unsigned(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, tab),
                         _mm_or_si128(_mm_cmpeq_epi8(bytes, lineFeed), _mm_cmpeq_epi8(bytes, carriageReturn)))));
        const auto spaces = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, space)));
        // A byte is unusual when it is a tab, LF or CR, or a space right after a space. In "a  b"
        // the spaces are bits 1 and 2, and (spaces << 1) & spaces leaves bit 2; previousSpace
        // carries bit 15 of the last block.
        const unsigned unusual = breaks | (spaces & ((spaces << 1) | previousSpace));
        if (stops != 0) {
            // The lowest stop bit minus one masks the bytes before the stop: stops 0b1000 gives
            // 0b0111, so bytes after the stop do not count.
            const unsigned beforeStop = (stops & (0u - stops)) - 1;
            singleSpaced = singleSpaced && (unusual & beforeStop) == 0;
            stop = at + __builtin_ctz(stops);
            break;
        }
        singleSpaced = singleSpaced && unusual == 0;
        previousSpace = spaces >> 15;
    }
#endif
    if (!stop) {
        // Goes on from where the blocks stopped and keeps previousSpace, so a double space across
        // the boundary is still seen.
        for (; at < m_end && *at != '<' && *at != '&'; ++at) {
            const char c = *at;
            if (c == '\t' || c == '\n' || c == '\r' || (c == ' ' && previousSpace))
                singleSpaced = false;
            previousSpace = c == ' ';
        }
        stop = at;
    }
    // A run stops at every '&', so its text holds no reference and is returned as it stands in the
    // buffer.
    m_text = std::string_view(m_at, std::size_t(stop - m_at));
    m_textIsCharacter = false;
    m_singleSpaced = singleSpaced;
    m_at = stop;
    return Event::Text;
}

XmlStream::Event XmlStream::reference()
{
    std::size_t decodedSize = 0;
    const std::size_t taken = decodeReference(m_at, m_end, m_character, decodedSize);
    // An '&' that is not decoded is a one-byte text of its own, and reading goes on after it.
    if (taken == 0) {
        m_text = std::string_view(m_at, 1);
        m_textIsCharacter = false;
        ++m_at;
    } else {
        // The decoded text lives in m_character and is overwritten by the next decoded reference.
        m_text = std::string_view(m_character, decodedSize);
        m_textIsCharacter = true;
        m_at += taken;
    }
    m_singleSpaced = singleSpacedBytes(m_text);
    return Event::Text;
}

const char *XmlStream::skipTo(std::string_view end, const char *why)
{
    // Searches from the current place; the pointer returned lies just past the closing marker.
    const std::size_t found = rest().find(end);
    if (found == std::string_view::npos)
        fail(m_at, why);
    return m_at + found + end.size();
}

[[gnu::always_inline]] inline XmlStream::Event XmlStream::markup()
{
    const char *after = m_at + 1;
    if (after < m_end && *after == '/')
        return endTag();
    if (after < m_end && *after == '?') {
        // Finish here only tells next() that nothing was reported and to read on; the XML
        // declaration is skipped this way too.
        m_at = skipTo("?>", "a processing instruction is not closed");
        return Event::Finish;
    }
    if (after < m_end && *after == '!') {
        if (rest().starts_with("<!--")) {
            m_at = skipTo("-->", "a comment is not closed");
            return Event::Finish;
        }
        if (rest().starts_with("<![CDATA[")) {
            // Checked before the section's end is looked for, so CDATA before the root fails even
            // when it is closed.
            if (m_stack.empty())
                fail(m_at, "character data stands outside the root element");
            const char *content = m_at + 9;
            m_at = skipTo("]]>", "a CDATA section is not closed");
            // The content without "<![CDATA[" and "]]>", returned raw: references in it are not
            // decoded.
            m_text = std::string_view(content, std::size_t(m_at - 3 - content));
            m_textIsCharacter = false;
            m_singleSpaced = singleSpacedBytes(m_text);
            return Event::Text;
        }
        if (rest().starts_with("<!DOCTYPE")) {
            if (!m_stack.empty())
                fail(m_at, "a document type stands inside an element");
            skipDocumentType();
            return Event::Finish;
        }
        fail(m_at, "it holds markup that is not XML");
    }
    return startTag();
}

// The document type, with its internal subset: declarations, quoted strings and comments that
// may hold '>' or brackets. Nothing in it is used.
void XmlStream::skipDocumentType()
{
    const char *at = m_at + 9;
    int brackets = 0;
    for (; at < m_end; ++at) {
        const char c = *at;
        // Quoted strings are skipped whole, so a '>' or a bracket inside them counts for nothing;
        // a quote that never closes ends the loop, and the type fails as not closed.
        if (c == '"' || c == '\'') {
            const void *close = std::memchr(at + 1, c, std::size_t(m_end - at - 1));
            if (!close)
                break;
            at = static_cast<const char *>(close);
        } else if (c == '[') {
            ++brackets;
        } else if (c == ']') {
            --brackets;
        } else if (c == '>' && brackets <= 0) {
            // In <!DOCTYPE a [<!ENTITY x "y">]> the '>' after the entity lies inside the brackets
            // and is passed over; the one after ']' ends the type.
            m_at = at + 1;
            return;
        }
    }
    fail(m_at, "the document type is not closed");
}

[[gnu::always_inline]] inline XmlStream::Event XmlStream::startTag()
{
    const char *tag = m_at;
    const char *nameStart = m_at + 1;
    // A tag must begin with a name-start byte, so "<1a>" and "< a>" fail.
    if (nameStart >= m_end || !isNameStart(*nameStart))
        fail(tag, "a tag is malformed");
    const char *at = nameEnd(nameStart);
    const char *attributes = at;
    std::size_t count = 0;
    bool selfClosed = false;
    for (;;) {
        const char *beforeSpace = at;
        while (at < m_end && IsXmlSpace(*at))
            ++at;
        if (at >= m_end)
            fail(tag, "a tag is not closed");
        if (*at == '>')
            break;
        if (*at == '/') {
            if (at + 1 >= m_end || at[1] != '>')
                fail(at, "a tag is malformed");
            selfClosed = true;
            break;
        }
        // An attribute must follow white space: in <a b="1"c="2">, the c starts right after the
        // quote and fails.
        if (at == beforeSpace || !isNameStart(*at))
            fail(at, "an attribute is malformed");
        const char *attributeName = at;
        at = nameEnd(at);
        // The element is not pushed yet, so a non-empty stack means this tag lies below the root;
        // the test for 'x' spares most attributes the declaration check.
        if (*attributeName == 'x' && m_stopAtDeclarations && !m_prefixOf && !m_stack.empty() &&
            isDeclaration(std::string_view(attributeName, std::size_t(at - attributeName))))
            throw XmlDeclarationBelowRoot();
        while (at < m_end && IsXmlSpace(*at))
            ++at;
        if (at >= m_end || *at != '=')
            fail(at, "an attribute has no value");
        ++at;
        while (at < m_end && IsXmlSpace(*at))
            ++at;
        if (at >= m_end || (*at != '"' && *at != '\''))
            fail(at, "an attribute's value is not quoted");
        const char *close = closingQuote(at);
        if (!close)
            fail(at, "an attribute's value is not closed");
        at = close + 1;
        // The limit counts each attribute as it is written.
        if (++count > m_limits.maximumAttributes)
            fail(tag, "an element has too many attributes");
    }
    // Checked before the push, so at most maximumDepth elements are open at once.
    if (m_stack.size() >= m_limits.maximumDepth)
        fail(tag, "its elements are nested too deeply");
    m_started = true;
    // The entry keeps the name's start and length, the distance from the name to the tag's closing
    // '>' or '/' (the attributes lie between), and the bindings count before this tag's own
    // declarations.
    m_stack.push_back({nameStart, std::uint32_t(attributes - nameStart), std::uint32_t(at - nameStart),
                       std::uint32_t(m_bindings.size())});
    const Open &open = m_stack.back();
    m_at = at + (selfClosed ? 2 : 1);
    // A self-closed element gives its End at the next call, with no end tag to read.
    m_endPending = selfClosed;
    m_name = std::string_view(nameStart, open.size);
    if (m_prefixOf) {
        // This tag's declarations are bound before its name is presented, so in <p:a xmlns:p="U">
        // the prefix p already resolves.
        bind(open);
        m_presentedNames.emplace_back();
        present(m_name, m_presentedNames.back());
    }
    return Event::Start;
}

[[gnu::always_inline]] inline XmlStream::Event XmlStream::endTag()
{
    const char *tag = m_at;
    const char *nameStart = m_at + 2;
    if (m_stack.empty())
        fail(tag, "an end tag has no element to end");
    // The name must be the open element's: compared at once, not scanned first.
    const Open &open = m_stack.back();
    // The open element's name is compared in place rather than scanned first; a name byte right
    // after it means a longer name, so </ab> does not end <a>.
    const char *at = nameStart + open.size;
    // Testing `at` against the end first keeps sameName inside the buffer, since `at` is the
    // name's start plus its length.
    if (at >= m_end || !sameName(nameStart, open.name, open.size) ||
        (nameClasses[static_cast<unsigned char>(*at)] & NameChar))
        fail(tag, "an end tag does not match its element's start");
    while (at < m_end && IsXmlSpace(*at))
        ++at;
    if (at >= m_end || *at != '>')
        fail(tag, "an end tag is malformed");
    m_at = at + 1;
    // The pop waits for the next call, so during the End event the element is still open and its
    // name and attributes can still be read.
    m_popPending = true;
    m_name = std::string_view(open.name, open.size);
    return Event::End;
}

XmlStream::Event XmlStream::next()
{
    if (m_endPending) {
        m_endPending = false;
        m_popPending = true;
        return m_event = Event::End;
    }
    if (m_popPending) {
        m_popPending = false;
        if (m_prefixOf) {
            m_bindings.resize(m_stack.back().bindings);
            m_presentedNames.pop_back();
        }
        m_stack.pop_back();
    }
    for (;;) {
        if (m_at >= m_end) {
            if (!m_stack.empty())
                fail(m_end, "the document ends inside an element");
            if (!m_started)
                fail(m_end, "it holds no element");
            return m_event = Event::Finish;
        }
        if (*m_at == '<') {
            const Event event = markup();
            if (event != Event::Finish)
                return m_event = event;
            continue; // a comment, a processing instruction, the document type
        }
        if (m_stack.empty()) {
            // Text outside the root element is not the document's.
            const void *tag = std::memchr(m_at, '<', std::size_t(m_end - m_at));
            m_at = tag ? static_cast<const char *>(tag) : m_end;
            continue;
        }
        return m_event = *m_at == '&' ? reference() : textRun();
    }
}

std::string_view XmlStream::decoded(std::string_view raw, std::string &into) const
{
    // Without any '&', the raw view is returned with no copy and `into` is left untouched;
    // otherwise the returned view points into `into` and lasts until `into` changes.
    if (raw.find('&') == std::string_view::npos)
        return raw;
    into.clear();
    const char *at = raw.data();
    const char *end = at + raw.size();
    while (at < end) {
        if (*at != '&') {
            into += *at++;
            continue;
        }
        char character[4];
        std::size_t size = 0;
        const std::size_t taken = decodeReference(at, end, character, size);
        if (taken == 0) {
            into += *at++;
        } else {
            into.append(character, size);
            at += taken;
        }
    }
    return into;
}

bool XmlStream::findAttribute(const Open &open, std::size_t inForce, std::string_view name, std::string_view &value)
{
    // Most look-ups ask for what the element does not have (a cell's spans, a space's count): a
    // tag that holds the name's bytes nowhere cannot hold the attribute, and one search of its
    // bytes costs less than reading its attributes one by one.
    if (!m_prefixOf &&
        std::string_view(open.name + open.size, open.end - open.size).find(name) == std::string_view::npos)
        return false;
    return scanAttributes(open, [&](std::string_view written, std::string_view raw) {
        // In namespace mode declarations never match, and names are compared as presented with the
        // bindings in force at that element; an unprefixed attribute stays as written.
        const bool found = m_prefixOf
                               ? !isDeclaration(written) && presented(written, false, m_attributeName, inForce) == name
                               : written == name;
        if (found)
            value = decoded(raw, m_value);
        return found;
    });
}

std::string_view XmlStream::attribute(std::string_view name)
{
    // An absent attribute and an empty value both give an empty view; findAttribute tells them
    // apart.
    return findAttribute(name).value_or(std::string_view());
}

std::optional<std::string_view> XmlStream::findAttribute(std::string_view name)
{
    std::string_view value;
    if (findAttribute(m_stack.back(), m_bindings.size(), name, value))
        return value;
    return std::nullopt;
}

std::string_view XmlStream::attributeOfOpen(std::size_t levelsUp, std::string_view name)
{
    std::string_view value;
    if (levelsUp >= m_stack.size())
        return value;
    const std::size_t level = m_stack.size() - 1 - levelsUp;
    // Only the declarations in force at that element name its attributes.
    const std::size_t inForce = level + 1 < m_stack.size() ? m_stack[level + 1].bindings : m_bindings.size();
    findAttribute(m_stack[level], inForce, name, value);
    return value;
}

std::string_view XmlStream::nameOfOpen(std::size_t levelsUp) const
{
    if (levelsUp >= m_stack.size())
        return {};
    const std::size_t level = m_stack.size() - 1 - levelsUp;
    if (m_prefixOf)
        return m_presentedNames[level];
    return std::string_view(m_stack[level].name, m_stack[level].size);
}

void XmlStream::finishElement(std::size_t depth)
{
    // `depth` is the stack size while the element is open; if the stream is already at that
    // element's End, nothing more is read.
    if (m_event == Event::End && m_stack.size() == depth && !m_endPending)
        return;
    // Reads on to the End that leaves the stack at `depth`; ends of deeper elements pass by
    // because their stack is larger.
    while (next() != Event::End || m_stack.size() != depth) {
    }
}

XmlStream XmlStream::siblings(std::size_t from, std::size_t to) const
{
    XmlStream stream(*this);
    // The copy reads only bytes [from, to), as content with no element open, and keeps the
    // bindings now in force, so names in the range resolve as they do here.
    stream.m_at = m_begin + from;
    stream.m_end = m_begin + std::max(from, to);
    stream.m_stack.clear();
    stream.m_presentedNames.clear();
    stream.m_endPending = false;
    stream.m_popPending = false;
    // Marked as started, so a range with no element ends with Finish instead of failing.
    stream.m_started = true;
    stream.m_event = Event::Finish;
    return stream;
}

void XmlStream::useNames(PrefixOf prefixOf)
{
    m_prefixOf = prefixOf;
    m_bindings.clear();
    m_presentedNames.clear();
    // Elements already open are bound outermost first, each recording the bindings count before
    // its own declarations, as startTag does.
    for (Open &open : m_stack) {
        open.bindings = std::uint32_t(m_bindings.size());
        bind(open);
        m_presentedNames.emplace_back();
        m_name = std::string_view(open.name, open.size);
        present(m_name, m_presentedNames.back());
    }
}

void XmlStream::bind(const Open &open)
{
    // Declarations are rare below the root: most tags hold no "xmlns" at all.
    const std::string_view tag(open.name + open.size, open.end - open.size);
    // A tag whose attribute bytes hold no "xmlns" declares nothing.
    if (tag.find("xmlns") == std::string_view::npos)
        return;
    scanAttributes(open, [&](std::string_view written, std::string_view raw) {
        if (isDeclaration(written)) {
            std::string uri;
            // "xmlns" binds the empty prefix, the default namespace, and "xmlns:w" binds w; six
            // bytes skip "xmlns:".
            m_bindings.push_back(
                {written.size() > 5 ? written.substr(6) : std::string_view(), std::string(decoded(raw, uri))});
        }
        return false;
    });
}

// An element's name as presented, kept for as long as the element is open.
void XmlStream::present(std::string_view written, std::string &into) const
{
    const std::string_view shown = presented(written, true, into);
    if (shown.data() != into.data())
        into.assign(shown);
}

// A name as the reader looks for it: the prefix its namespace has for the reader. The default
// namespace applies to elements only; an unprefixed attribute is in none.
std::string_view XmlStream::presented(std::string_view name, bool element, std::string &into) const
{
    return presented(name, element, into, m_bindings.size());
}

std::string_view XmlStream::presented(std::string_view name, bool element, std::string &into, std::size_t inForce) const
{
    const std::size_t colon = name.find(':');
    const std::string_view prefix = colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
    const std::string_view local = colon == std::string_view::npos ? name : name.substr(colon + 1);
    if (prefix == "xml" || (prefix.empty() && !element))
        return name;
    const Binding *binding = nullptr;
    // Searched from the newest binding back, so an inner declaration of a prefix hides an outer
    // one.
    for (std::size_t at = inForce; at-- > 0;) {
        if (m_bindings[at].prefix == prefix) {
            binding = &m_bindings[at];
            break;
        }
    }
    if (!binding) // a prefix nothing binds stays as it is
        return name;
    // A binding to an empty namespace, as xmlns="" makes, leaves the name without a prefix.
    if (binding->uri.empty())
        return local;
    const std::string_view usual = m_prefixOf(binding->uri);
    if (usual.empty()) // a namespace the reader leaves as written
        return name;
    // When the callback gives w for namespace U, x:body under xmlns:x="U" is presented as w:body.
    into.assign(usual);
    into += ':';
    into += local;
    return into;
}
