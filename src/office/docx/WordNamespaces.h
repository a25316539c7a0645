#pragma once

#include "office/package/XmlStream.h"

#include <pugixml.hpp>

#include <string_view>

// WordprocessingML found by its namespace, not by its prefix: elements and attributes of the
// namespaces the reader reads (WordprocessingML, relationships, markup compatibility, drawing
// anchors; Transitional or Strict) get their usual prefixes (w:, r:, mc:, wp:), whatever prefix
// the part binds them to, the default namespace included. A part whose root binds them to the
// usual prefixes, as every Word writes it, is left as it is after a look at its root.
void UseUsualPrefixes(pugi::xml_document &document);

// The same for a part read as a stream: a stream over the part at its root's Start event, which
// reads names as written when the root binds the namespaces as every Word writes them, and by
// their namespaces otherwise. Throws XmlError when the part holds no element.
XmlStream WordPartStream(std::string_view xml);
