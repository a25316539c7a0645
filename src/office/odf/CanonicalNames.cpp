#include "office/odf/CanonicalNames.h"

#include "office/odf/SuiteNamespaces.h"

#include <pugixml.hpp>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <string>
#include <string_view>
#include <vector>

namespace {
struct Usual
{
    std::string_view prefix;
    std::string_view uri;
};

// The namespaces whose names the reader looks for, with the prefixes every producer writes.
constexpr Usual usualPrefixes[] = {
    {"office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
    {"style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
    {"text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
    {"table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0"},
    {"draw", "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"},
    {"fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"},
    {"number", "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"},
    {"svg", "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"},
    {"meta", "urn:oasis:names:tc:opendocument:xmlns:meta:1.0"},
    {"xlink", "http://www.w3.org/1999/xlink"},
    {"xhtml", "http://www.w3.org/1999/xhtml"},
    {"field", "urn:openoffice:names:experimental:ooo-ms-interop:xmlns:field:1.0"},
    {"loext", "urn:org:documentfoundation:names:experimental:office:xmlns:loext:1.0"},
};
// Every other namespace of the office suite, and every namespace that is not the suite's.
constexpr Usual otherSuite{"x-suite", "urn:oasis:names:tc:opendocument:xmlns:x-suite"};
constexpr Usual foreign{"x-foreign", "urn:x-foreign"};

std::string_view usualPrefixOf(std::string_view uri)
{
    for (const Usual &usual : usualPrefixes) {
        if (usual.uri == uri)
            return usual.prefix;
    }
    return IsSuiteNamespace(uri) ? otherSuite.prefix : foreign.prefix;
}

const Usual *usualOfPrefix(std::string_view prefix)
{
    for (const Usual &usual : usualPrefixes) {
        if (usual.prefix == prefix)
            return &usual;
    }
    return nullptr;
}

bool isDeclaration(std::string_view name)
{
    return name == "xmlns" || name.starts_with("xmlns:");
}

class Renamer
{
public:
    void enter(pugi::xml_node element)
    {
        m_marks.push_back(m_bindings.size());
        // An element's declarations hold for its own name and attributes too.
        for (pugi::xml_attribute attribute = element.first_attribute(); attribute;) {
            const pugi::xml_attribute next = attribute.next_attribute();
            const std::string_view name = attribute.name();
            if (isDeclaration(name)) {
                m_bindings.push_back({std::string(name.size() > 5 ? name.substr(6) : std::string_view()),
                                      attribute.value()});
                element.remove_attribute(attribute);
            }
            attribute = next;
        }
        rename(element, true);
        for (pugi::xml_attribute attribute : element.attributes())
            rename(attribute, false);
    }

    void leave() {
        m_bindings.resize(m_marks.back());
        m_marks.pop_back();
    }

private:
    struct Binding
    {
        std::string prefix; // empty for the default namespace
        std::string uri;
    };

    // The namespace a prefix stands for; null when nothing binds it.
    const std::string *resolve(std::string_view prefix) const
    {
        for (auto binding = m_bindings.rbegin(); binding != m_bindings.rend(); ++binding) {
            if (binding->prefix == prefix)
                return &binding->uri;
        }
        return nullptr;
    }

    // The default namespace applies to elements only; an unprefixed attribute is in none.
    template<class Node> void rename(Node node, bool isElement)
    {
        const std::string_view name = node.name();
        const std::size_t colon = name.find(':');
        const std::string_view prefix = colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
        const std::string_view local = colon == std::string_view::npos ? name : name.substr(colon + 1);
        if (prefix == "xml" || (prefix.empty() && !isElement))
            return;
        const std::string *uri = resolve(prefix);
        if (!uri) // an undeclared prefix: left as it is
            return;
        std::string renamed;
        if (!uri->empty()) {
            renamed = usualPrefixOf(*uri);
            renamed += ':';
        }
        renamed += local;
        if (renamed != name)
            node.set_name(renamed.c_str());
    }

    std::vector<Binding> m_bindings;
    std::vector<std::size_t> m_marks;
};

pugi::xml_node firstElement(pugi::xml_node node)
{
    while (node && node.type() != pugi::node_element)
        node = node.next_sibling();
    return node;
}
} // namespace

namespace {
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Where "xml" may begin, from `at` on: "x", "m" and "l" in a row are rare in a document's markup
// and text, where "x" alone is common ("text:"), so sixteen places are tested at once.
std::size_t nextXml(std::string_view text, std::size_t at)
{
#if defined(__SSE2__)
    const __m128i x = _mm_set1_epi8('x');
    const __m128i m = _mm_set1_epi8('m');
    const __m128i l = _mm_set1_epi8('l');
    for (; at + 18 <= text.size(); at += 16) {
        const char *block = text.data() + at;
        const __m128i first = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(block)), x);
        const __m128i second = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(block + 1)), m);
        const __m128i third = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(block + 2)), l);
        if (const int found = _mm_movemask_epi8(_mm_and_si128(_mm_and_si128(first, second), third)))
            return at + std::size_t(__builtin_ctz(unsigned(found)));
    }
#endif
    return text.find("xml", at);
}
} // namespace

std::size_t CountNamespaceMarks(const char *bytes, std::size_t size)
{
    // A declaration is an attribute, after white space; namespace names hold "xmlns" too.
    const std::string_view text(bytes, size);
    std::size_t count = 0;
    for (std::size_t at = nextXml(text, 0); at != std::string_view::npos; at = nextXml(text, at + 3)) {
        if (at > 0 && isSpace(text[at - 1]) && text.substr(at, 5) == "xmlns")
            ++count;
    }
    return count;
}

bool NeedsCanonicalNames(pugi::xml_node root, std::size_t namespaceMarks)
{
    std::size_t declared = 0;
    for (pugi::xml_attribute attribute : root.attributes()) {
        const std::string_view name = attribute.name();
        if (name == "xmlns")
            return true;
        if (!name.starts_with("xmlns:"))
            continue;
        ++declared;
        const std::string_view prefix = name.substr(6);
        const std::string_view usual = usualPrefixOf(attribute.value());
        const Usual *ofPrefix = usualOfPrefix(prefix);
        if ((usual != otherSuite.prefix && usual != foreign.prefix && usual != prefix) ||
            (ofPrefix && ofPrefix->uri != attribute.value()))
            return true;
    }
    return namespaceMarks > declared;
}

void UseCanonicalNames(pugi::xml_document &document)
{
    pugi::xml_node root = document.document_element();
    if (!root)
        return;
    // Depth first without recursion: a hostile document may nest deeper than the stack allows.
    Renamer renamer;
    pugi::xml_node node = root;
    renamer.enter(node);
    for (;;) {
        if (const pugi::xml_node child = firstElement(node.first_child())) {
            node = child;
            renamer.enter(node);
            continue;
        }
        for (;;) {
            renamer.leave();
            if (node == root) {
                for (const Usual &usual : usualPrefixes)
                    root.append_attribute(("xmlns:" + std::string(usual.prefix)).c_str()).set_value(usual.uri.data());
                for (const Usual &usual : {otherSuite, foreign})
                    root.append_attribute(("xmlns:" + std::string(usual.prefix)).c_str()).set_value(usual.uri.data());
                return;
            }
            if (const pugi::xml_node next = firstElement(node.next_sibling())) {
                node = next;
                renamer.enter(node);
                break;
            }
            node = node.parent();
        }
    }
}
