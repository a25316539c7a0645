#pragma once

#include <cstddef>

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

// The reader finds elements and attributes by their usual qualified names ("text:p",
// "table:number-columns-repeated"). XML lets a document bind namespaces otherwise: another prefix
// for a namespace, a default namespace, declarations on any element. Such a document is
// rewritten after parsing so that every name carries its namespace's usual prefix, which is what
// names mean by namespace, never by prefix.

// How many times "xmlns" occurs in the document's bytes, counted before parsing (which changes
// the bytes): more than the root element declares means declarations below it.
std::size_t CountNamespaceMarks(const char *bytes, std::size_t size);

// Whether the parsed document must be rewritten: its root binds a default namespace, binds a
// namespace we read to a prefix other than its usual one or a usual prefix to another
// namespace, or the bytes hold declarations below the root.
bool NeedsCanonicalNames(pugi::xml_node root, std::size_t namespaceMarks);

// Rewrites every element and attribute name: a namespace we read gets its usual prefix, another
// namespace of the office suite the prefix "x-suite", any other namespace "x-foreign", and a name
// in no namespace stays unprefixed. Attributes without a prefix are in no namespace and stay so.
// The root then declares exactly these prefixes, and no other element declares any.
void UseCanonicalNames(pugi::xml_document &document);
