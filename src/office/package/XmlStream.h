#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// XML that is not well-formed: where reading stopped, as an offset into the bytes, and why.
class XmlError : public std::runtime_error
{
public:
    XmlError(std::size_t offset, const char *why) : std::runtime_error(why), m_offset(offset) {}
    std::size_t offset() const { return m_offset; }

private:
    std::size_t m_offset;
};

// XML's white space: space, tab, line feed, carriage return.
constexpr bool IsXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// How far a stream reads before it refuses the XML.
struct XmlLimits
{
    // Deepest nesting read at all (content a reader follows has its own, lower limit); each
    // level holds a few bytes, so a hostile document cannot exhaust memory here.
    std::size_t maximumDepth = std::size_t{1} << 20;
    std::size_t maximumAttributes = std::size_t{1} << 16;
};

// Thrown by a stream told to stop at a namespace declaration below the root element: the
// document binds namespaces in a way that only reading names by namespace gets right.
struct XmlDeclarationBelowRoot
{
};

// A pull parser over XML held in memory: the start and end of each element and the text between,
// in document order, without building a tree. It reads XML as the readers have always parsed it:
// the five predefined entities and character references decoded, CDATA as text, line ends and
// attribute white space left as they are, comments, processing instructions and the document
// type skipped (no entity of a DTD is ever expanded), and a reference it cannot decode kept as
// written. Attributes are looked at only when asked for. Nothing is copied but an attribute value
// or a reference that needs decoding.
//
// Where the document binds namespaces otherwise than the reader expects, useNames() presents
// every name with the prefix the reader looks for, from its namespace.
//
// Throws XmlError for malformed XML, nesting beyond the depth limit, or an element with more
// attributes than the limit.
class XmlStream
{
public:
    enum class Event : std::uint8_t { Start, End, Text, Finish };

    // A copy reads on from the same place, on its own: a reader keeps one where it must come
    // back (a table row read twice, a tracked deletion read where it was made). A copy holds no
    // view of the stream it came from.
    explicit XmlStream(std::string_view xml, XmlLimits limits = XmlLimits());

    // The next event; Finish once the last element has ended and only markup without content
    // (comments, white space) follows.
    Event next();
    Event event() const { return m_event; }
    // Reads on to the Start event of the next child of the element whose content is being read,
    // past text; false at that element's End event (or the end of the document). Before the
    // root, the root is the child.
    bool nextChild()
    {
        for (;;) {
            const Event event = next();
            if (event == Event::Start)
                return true;
            if (event != Event::Text)
                return false;
        }
    }

    // Of a Start or End event: the element's qualified name.
    std::string_view name() const
    {
        // By namespace, the name is the one presented for the element.
        return m_prefixOf && !m_presentedNames.empty() && (m_event == Event::Start || m_event == Event::End)
                   ? std::string_view(m_presentedNames.back())
                   : m_name;
    }
    // Of a Start or End event: how many elements are open, this one included.
    std::size_t depth() const { return m_stack.size(); }
    // Of a Text event: the text, references decoded. A run of text may come as several events;
    // the view of each lasts until the next event.
    std::string_view text() const { return m_textIsCharacter ? std::string_view(m_character, m_text.size()) : m_text; }
    // Of a Text event: whether XML white-space collapsing leaves the text as it is, but for a
    // space at its start: it holds no tab, line feed or carriage return and no two spaces in a
    // row. Most text in a document is like that; the parser finds it out as it finds the text's
    // end.
    bool singleSpaced() const { return m_singleSpaced; }

    // Of a Start event: an attribute's value, references decoded, or an empty view when the
    // element has no such attribute. The view lasts until the next call.
    std::string_view attribute(std::string_view name);
    // The attribute's value as attribute() gives it, or nothing when the element has none.
    std::optional<std::string_view> findAttribute(std::string_view name);
    // Calls `visit(name, value)` for each attribute of a Start event but namespace declarations.
    template<class Visit> void forEachAttribute(Visit &&visit);
    // The value of an attribute of the element that is open `levelsUp` levels above the current
    // one (0: the current element), as attribute() gives it.
    std::string_view attributeOfOpen(std::size_t levelsUp, std::string_view name);

    // The name of the element that is open `levelsUp` levels above the current one.
    std::string_view nameOfOpen(std::size_t levelsUp) const;

    // After a Start event: reads past the element's content and end, so that the next event
    // follows the element.
    void skipElement() { finishElement(depth()); }
    // Reads to the End event of the open element of that depth.
    void finishElement(std::size_t depth);
    // Of a Start event: where its tag begins, as an offset into the bytes.
    std::size_t startOffset() const { return std::size_t(m_stack.back().name - 1 - m_begin); }
    // A stream over [from, to) of the same bytes, which hold whole elements that stand where the
    // current element's children stand: their names are presented as they would be here.
    XmlStream siblings(std::size_t from, std::size_t to) const;

    // From here on, names are presented by their namespaces: `prefixOf(uri)` gives the prefix
    // for a namespace (empty: names of that namespace stay as written), a name in no namespace
    // has none, and a prefix nothing binds is kept. Called at the root's Start event, whose
    // declarations then apply.
    using PrefixOf = std::string_view (*)(std::string_view uri);
    void useNames(PrefixOf prefixOf);
    bool usesNames() const { return m_prefixOf != nullptr; }
    // While names are read as written, a namespace declaration on an element below the root
    // throws XmlDeclarationBelowRoot.
    void stopAtDeclarationsBelowRoot() { m_stopAtDeclarations = true; }

    // Where reading is, as an offset into the bytes.
    std::size_t offset() const { return std::size_t(m_at - m_begin); }

private:
    struct Open
    {
        const char *name;       // as written
        std::uint32_t size;     // the attributes follow the name
        std::uint32_t end;      // offset of the tag's end from the name
        std::uint32_t bindings; // namespace bindings in force before this element's own
    };
    struct Binding
    {
        std::string_view prefix; // empty for the default namespace
        std::string uri;
    };

    [[noreturn]] void fail(const char *at, const char *why) const;
    Event startTag();
    Event endTag();
    Event markup();
    Event textRun();
    Event reference();
    void skipDocumentType();
    const char *skipTo(std::string_view end, const char *why);
    std::string_view rest() const { return std::string_view(m_at, std::size_t(m_end - m_at)); }
    const char *nameEnd(const char *at) const;
    const char *closingQuote(const char *at) const;
    template<class Visit> bool scanAttributes(const Open &open, Visit &&visit) const;
    static bool isDeclaration(std::string_view name) { return name == "xmlns" || name.starts_with("xmlns:"); }
    static bool sameName(const char *a, const char *b, std::size_t size);
    // The attributes of an open element, scanned for `name`; `inForce`: how many namespace
    // bindings name them.
    bool findAttribute(const Open &open, std::size_t inForce, std::string_view name, std::string_view &value);
    std::string_view decoded(std::string_view raw, std::string &into) const;
    std::string_view presented(std::string_view name, bool element, std::string &into) const;
    std::string_view presented(std::string_view name, bool element, std::string &into, std::size_t inForce) const;
    void present(std::string_view written, std::string &into) const;
    void bind(const Open &open);

    const char *m_begin;
    const char *m_end;
    const char *m_at;
    XmlLimits m_limits;
    Event m_event = Event::Finish;
    bool m_endPending = false;  // a self-closed element: its End comes next
    bool m_popPending = false;  // the element of the last End is still on the stack
    bool m_started = false;     // the root element has begun
    bool m_singleSpaced = true; // of the last Text event
    bool m_stopAtDeclarations = false;
    bool m_textIsCharacter = false; // the text is a decoded reference, in m_character
    std::string_view m_name;
    std::string_view m_text;
    char m_character[4]; // a decoded character reference
    std::vector<Open> m_stack;
    std::string m_value; // a decoded attribute value
    // With names by namespace:
    PrefixOf m_prefixOf = nullptr;
    std::vector<Binding> m_bindings;
    std::vector<std::string> m_presentedNames; // of the open elements
    std::string m_attributeName;
};

// The attributes of a tag the stream has read (and so found well-formed): `visit(name, raw
// value)` for each as written, until it returns true.
template<class Visit> bool XmlStream::scanAttributes(const Open &open, Visit &&visit) const
{
    const char *at = open.name + open.size;
    const char *end = open.name + open.end;
    while (at < end) {
        while (at < end && IsXmlSpace(*at))
            ++at;
        if (at >= end)
            return false;
        const char *nameStart = at;
        at = nameEnd(at);
        const std::string_view written(nameStart, std::size_t(at - nameStart));
        while (*at != '"' && *at != '\'')
            ++at;
        const char *close = closingQuote(at);
        const std::string_view raw(at + 1, std::size_t(close - at - 1));
        at = close + 1;
        if (visit(written, raw))
            return true;
    }
    return false;
}

template<class Visit> void XmlStream::forEachAttribute(Visit &&visit)
{
    scanAttributes(m_stack.back(), [&](std::string_view written, std::string_view raw) {
        if (!m_prefixOf) {
            visit(written, decoded(raw, m_value));
        } else if (!isDeclaration(written)) {
            std::string name;
            visit(presented(written, false, name), decoded(raw, m_value));
        }
        return false;
    });
}
