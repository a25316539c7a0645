#pragma once

#include <pugixml.hpp>

// WordprocessingML found by its namespace, not by its prefix: elements and attributes of the
// namespaces the reader reads (WordprocessingML, relationships, markup compatibility, drawing
// anchors; Transitional or Strict) get their usual prefixes (w:, r:, mc:, wp:), whatever prefix
// the part binds them to, the default namespace included. A part whose root binds them to the
// usual prefixes, as every Word writes it, is left as it is after a look at its root.
void UseUsualPrefixes(pugi::xml_document &document);
