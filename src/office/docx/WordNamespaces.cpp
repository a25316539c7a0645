#include "office/docx/WordNamespaces.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {
struct Namespace
{
    std::string_view uri;
    std::string_view prefix;
};

constexpr Namespace namespaces[] = {
    {"http://schemas.openxmlformats.org/wordprocessingml/2006/main", "w"},
    {"http://purl.oclc.org/ooxml/wordprocessingml/main", "w"},
    {"http://schemas.openxmlformats.org/officeDocument/2006/relationships", "r"},
    {"http://purl.oclc.org/ooxml/officeDocument/relationships", "r"},
    {"http://schemas.openxmlformats.org/markup-compatibility/2006", "mc"},
    {"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing", "wp"},
    {"http://purl.oclc.org/ooxml/drawingml/wordprocessingDrawing", "wp"},
};

// The usual prefix of a namespace the reader reads, or empty.
std::string_view usualPrefix(std::string_view uri)
{
    for (const Namespace &known : namespaces) {
        if (known.uri == uri)
            return known.prefix;
    }
    return {};
}

// A declaration in scope: a prefix ("" for the default namespace) and the usual prefix of its
// namespace, empty when the reader does not read it.
using Binding = std::pair<std::string, std::string_view>;

std::string_view prefixOf(std::string_view name)
{
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

std::string_view localOf(std::string_view name)
{
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Whether the root binds each known namespace it declares to its usual prefix, and no other
// prefix or the default namespace to one of them.
bool rootUsesUsualPrefixes(pugi::xml_node root)
{
    for (pugi::xml_attribute attribute : root.attributes()) {
        const std::string_view name = attribute.name();
        if (name != "xmlns" && !name.starts_with("xmlns:"))
            continue;
        const std::string_view usual = usualPrefix(attribute.value());
        if (!usual.empty() && (name == "xmlns" || name.substr(6) != usual))
            return false;
    }
    return true;
}

// The usual name of an element or attribute named `name` under `scope`, or empty when it has
// the usual one already or is of no namespace the reader reads.
std::string renamed(std::string_view name, const std::vector<Binding> &scope, bool attribute)
{
    const std::string_view prefix = prefixOf(name);
    if (prefix == "xml" || prefix == "xmlns" || name == "xmlns" || (attribute && prefix.empty()))
        return {}; // an attribute without a prefix is of no namespace
    for (auto binding = scope.rbegin(); binding != scope.rend(); ++binding) {
        if (binding->first != prefix)
            continue;
        if (binding->second.empty() || binding->second == prefix)
            return {};
        return std::string(binding->second) + ':' + std::string(localOf(name));
    }
    return {};
}
} // namespace

XmlStream WordPartStream(std::string_view xml)
{
    XmlStream stream(xml);
    stream.nextChild();
    bool usual = !prefixOf(stream.name()).empty();
    stream.forEachAttribute([&](std::string_view name, std::string_view value) {
        if (name != "xmlns" && !name.starts_with("xmlns:"))
            return;
        const std::string_view prefix = usualPrefix(value);
        if (!prefix.empty() && (name == "xmlns" || name.substr(6) != prefix))
            usual = false;
    });
    if (!usual)
        stream.useNames(usualPrefix);
    return stream;
}

void UseUsualPrefixes(pugi::xml_document &document)
{
    const pugi::xml_node root = document.document_element();
    if (!root || (rootUsesUsualPrefixes(root) && !prefixOf(root.name()).empty()))
        return;
    // Depth first without recursion, each element's declarations in scope for its subtree.
    std::vector<Binding> scope;
    std::vector<std::pair<pugi::xml_node, std::size_t>> stack{{root, 0}};
    while (!stack.empty()) {
        auto [node, outer] = stack.back();
        stack.pop_back();
        scope.resize(outer);
        for (pugi::xml_attribute attribute : node.attributes()) {
            const std::string_view name = attribute.name();
            if (name == "xmlns")
                scope.emplace_back(std::string(), usualPrefix(attribute.value()));
            else if (name.starts_with("xmlns:"))
                scope.emplace_back(std::string(name.substr(6)), usualPrefix(attribute.value()));
        }
        if (const std::string name = renamed(node.name(), scope, false); !name.empty())
            node.set_name(name.c_str());
        for (pugi::xml_attribute attribute : node.attributes()) {
            if (const std::string name = renamed(attribute.name(), scope, true); !name.empty())
                attribute.set_name(name.c_str());
        }
        const std::size_t inner = scope.size();
        for (pugi::xml_node child = node.last_child(); child; child = child.previous_sibling()) {
            if (child.type() == pugi::node_element)
                stack.emplace_back(child, inner);
        }
    }
}
