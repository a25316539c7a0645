/*
 * Maps namespace URIs to the prefixes the reader's names are written with, decides from a root's
 * declarations whether names must be rewritten that way, and lists the declarations a rewritten
 * root then carries. Each lookup is a linear scan of the usual table, with "x-suite" and
 * "x-foreign" as catch-alls for every namespace outside it.
 */
#include "office/odf/CanonicalNames.h"

#include "office/odf/SuiteNamespaces.h"

#include <string>
#include <string_view>
#include <vector>

namespace {
// A prefix paired with the namespace URI it stands for in the reader's names.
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
    // A URI outside the table falls to one of the two catch-all prefixes, chosen by whether the
    // suite claims it.
    return IsSuiteNamespace(uri) ? otherSuite.prefix : foreign.prefix;
}

// The table entry that owns this prefix; null for a prefix the table lacks, "x-suite" and
// "x-foreign" included.
const Usual *usualOfPrefix(std::string_view prefix)
{
    for (const Usual &usual : usualPrefixes) {
        if (usual.prefix == prefix)
            return &usual;
    }
    return nullptr;
}

} // namespace

std::string_view UsualPrefixOf(std::string_view uri)
{
    return usualPrefixOf(uri);
}

bool NeedsCanonicalNames(const std::vector<NamespaceDeclaration> &rootDeclarations)
{
    for (const auto &[prefix, uri] : rootDeclarations) {
        if (prefix.empty())
            return true; // a default namespace
        const std::string_view usual = usualPrefixOf(uri);
        const Usual *ofPrefix = usualOfPrefix(prefix);
        // Example: ("t", the text URI) gives usual "text", not "t", so true; ("text", any other
        // URI) fails the second test; ("abc", a URI outside the suite) passes both and changes
        // nothing.
        if ((usual != otherSuite.prefix && usual != foreign.prefix && usual != prefix) ||
            (ofPrefix && ofPrefix->uri != uri))
            return true;
    }
    return false;
}

std::vector<NamespaceDeclaration> CanonicalDeclarations()
{
    std::vector<NamespaceDeclaration> declarations;
    for (const Usual &usual : usualPrefixes)
        declarations.emplace_back(usual.prefix, usual.uri);
    // The two catch-alls follow the 13 usual entries, so the list always holds 15 declarations.
    for (const Usual &usual : {otherSuite, foreign})
        declarations.emplace_back(usual.prefix, usual.uri);
    return declarations;
}
