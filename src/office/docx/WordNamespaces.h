#pragma once

#include <pugixml.hpp>

#include <string_view>

class XmlStream;

// WordprocessingML found by its namespace, not by its prefix: elements and attributes of the
// namespaces the reader reads (WordprocessingML, relationships, markup compatibility, drawing
// anchors; Transitional or Strict) get their usual prefixes (w:, r:, mc:, wp:), whatever prefix
// the part binds them to, the default namespace included. A part whose root binds them to the
// usual prefixes, as every Word writes it, is left as it is after a look at its root.
void UseUsualPrefixes(pugi::xml_document &document);

// The same for a part read as a stream, at its root's Start event: whether the root binds the
// namespaces as every Word writes them, so that names can be read as written; otherwise the
// stream presents them by UsualWordPrefix.
bool RootUsesUsualWordPrefixes(XmlStream &stream);
// The usual prefix of a namespace the reader reads, or empty for any other (its names are read
// as written).
std::string_view UsualWordPrefix(std::string_view uri);
