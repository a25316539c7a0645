#pragma once

#include "office/odf/BodyTags.h"

#include <string_view>
#include <vector>

// The reader finds elements and attributes by their usual qualified names ("text:p",
// "table:number-columns-repeated"). XML lets a document bind namespaces otherwise: another prefix
// for a namespace, a default namespace, declarations on any element. Such a document is read with
// every name given its namespace's usual prefix, which is what names mean by namespace, never by
// prefix: a namespace we read gets its usual prefix, another namespace of the office suite the
// prefix "x-suite", any other namespace "x-foreign", and a name in no namespace stays unprefixed.

// Whether the root's declarations make names read by namespace: it binds a default namespace (a
// declaration with an empty prefix), a namespace we read to a prefix other than its usual one, or
// a usual prefix to another namespace. (Declarations below the root do too; the stream tells.)
bool NeedsCanonicalNames(const std::vector<NamespaceDeclaration> &rootDeclarations);

// The usual prefix of a namespace, as above.
std::string_view UsualPrefixOf(std::string_view uri);

// What the root then declares: every usual prefix with its namespace.
std::vector<NamespaceDeclaration> CanonicalDeclarations();
