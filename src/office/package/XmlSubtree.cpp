/*
 * Copies the element an XmlStream is at, with all it contains, into a pugixml tree by pulling
 * events. startElement makes one node from the stream's presented name and decoded attributes, and
 * AppendElement walks the Start, End and Text events that follow, keeping the node being filled in
 * `at` and gathering text until the End of the element it began with.
 */
#include "office/package/XmlSubtree.h"

#include "office/package/XmlStream.h"

#include <pugixml.hpp>

#include <string>

namespace {
pugi::xml_node startElement(XmlStream &stream, pugi::xml_node parent)
{
    pugi::xml_node element = parent.append_child(std::string(stream.name()).c_str());
    stream.forEachAttribute([&](std::string_view name, std::string_view value) {
        element.append_attribute(std::string(name).c_str()).set_value(std::string(value).c_str());
    });
    return element;
}
} // namespace

pugi::xml_node AppendElement(XmlStream &stream, pugi::xml_node parent)
{
    // depth() counts the element itself, so its own End reports this same depth; a deeper End only
    // closes a descendant.
    const std::size_t depth = stream.depth();
    const pugi::xml_node element = startElement(stream, parent);
    pugi::xml_node at = element;
    // A run of text may come as several events; the tree holds it as one node, as a parser
    // would have made it.
    std::string text;
    // Text is gathered across events and written out just before the next Start or End, so that
    // adjacent text events become a single pcdata node.
    const auto flushText = [&] {
        if (!text.empty())
            at.append_child(pugi::node_pcdata).set_value(text.c_str());
        text.clear();
    };
    for (;;) {
        switch (stream.next()) {
        case XmlStream::Event::Start:
            flushText();
            at = startElement(stream, at);
            break;
        case XmlStream::Event::End:
            flushText();
            if (stream.depth() == depth)
                return element;
            // A descendant has closed, so the next content belongs to its parent.
            at = at.parent();
            break;
        case XmlStream::Event::Text:
            text += stream.text();
            break;
        // Finish also ends the read, returning whatever was built so far.
        case XmlStream::Event::Finish:
            return element;
        }
    }
}
