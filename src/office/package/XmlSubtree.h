#pragma once

namespace pugi {
class xml_node;
}
class XmlStream;

// Reads the element whose Start event the stream is at, with everything in it, into a tree under
// `parent`, names as the stream presents them and text decoded; the stream is left at the
// element's End event. For the small parts of a document a reader looks things up in (styles,
// declarations), where a tree is the simpler tool.
pugi::xml_node AppendElement(XmlStream &stream, pugi::xml_node parent);
