#pragma once

#include "office/package/PackagePart.h"

#include <string_view>

// OpenOffice.org 1.x Writer documents (.sxw, templates .stw) are zip packages like OpenDocument's,
// written in the vocabulary OpenDocument grew from: other namespaces, and a few elements and
// attributes named otherwise (headings' level, the two kinds of list, footnotes and endnotes,
// tabs, sub-tables, a body without its office:text). Their XML is given OpenDocument's names, so
// that one reader, with its rules, reads both.

// Whether the XML's root element is in the 1.x office namespace. Throws XmlError when the XML
// breaks before its root's start tag ends.
bool IsOpenOffice1Xml(std::string_view xml);

// The same XML in OpenDocument's names: every name under its usual prefix, the root declaring
// those prefixes, the renamed elements and attributes given their OpenDocument names, and the
// body's content inside office:text. Text and attribute values are kept as they read. Throws
// XmlError for malformed XML.
DocumentXml OdfXmlFromOpenOffice1(std::string_view xml);
