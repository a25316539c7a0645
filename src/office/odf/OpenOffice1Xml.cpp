#include "office/odf/OpenOffice1Xml.h"

#include "office/odf/CanonicalNames.h"
#include "office/package/XmlStream.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr std::string_view officeNamespace = "http://openoffice.org/2000/office";

struct Namespace
{
    std::string_view uri;
    std::string_view prefix;
};

// The 1.x namespaces of what the reader reads, with the prefix of their OpenDocument
// counterparts. The rest is as for OpenDocument: the namespaces both share (Dublin Core, XLink,
// the suite's later extensions) keep their usual prefixes, and others become the suite's or
// foreign.
constexpr Namespace namespaces[] = {
    {officeNamespace, "office"},
    {"http://openoffice.org/2000/style", "style"},
    {"http://openoffice.org/2000/text", "text"},
    {"http://openoffice.org/2000/table", "table"},
    {"http://openoffice.org/2000/drawing", "draw"},
    {"http://openoffice.org/2000/datastyle", "number"},
    {"http://openoffice.org/2000/meta", "meta"},
    {"http://www.w3.org/1999/XSL/Format", "fo"},
    {"http://www.w3.org/2000/svg", "svg"},
};

std::string_view prefixOf(std::string_view uri)
{
    for (const Namespace &known : namespaces) {
        if (known.uri == uri)
            return known.prefix;
    }
    return UsualPrefixOf(uri);
}

struct Renamed
{
    std::string_view from;
    std::string_view to;
    // An attribute OpenDocument adds to tell apart what 1.x names apart.
    std::string_view attribute = {};
    std::string_view value = {};
};

constexpr Renamed renamedElements[] = {
    {"text:ordered-list", "text:list"},
    {"text:unordered-list", "text:list"},
    {"text:footnote", "text:note", "text:note-class", "footnote"},
    {"text:endnote", "text:note", "text:note-class", "endnote"},
    {"text:footnote-citation", "text:note-citation"},
    {"text:endnote-citation", "text:note-citation"},
    {"text:footnote-body", "text:note-body"},
    {"text:endnote-body", "text:note-body"},
    {"text:footnote-ref", "text:note-ref", "text:note-class", "footnote"},
    {"text:endnote-ref", "text:note-ref", "text:note-class", "endnote"},
    {"text:footnotes-configuration", "text:notes-configuration", "text:note-class", "footnote"},
    {"text:endnotes-configuration", "text:notes-configuration", "text:note-class", "endnote"},
    {"text:tab-stop", "text:tab"},
    {"table:sub-table", "table:table", "table:is-sub-table", "true"},
    // A style's properties, of every kind, were one element; the reader reads the text's.
    {"style:properties", "style:text-properties"},
};

// Elements whose typed value 1.x kept in attributes of their own namespace, where OpenDocument
// uses the office namespace's.
constexpr std::string_view elementsWithValues[] = {
    "table:table-cell",  "table:covered-table-cell", "text:user-field-decl", "text:variable-decl",
    "text:variable-set", "text:expression",          "text:variable-input",
};
constexpr std::string_view valueAttributes[] = {
    "value-type", "value", "date-value", "time-value", "boolean-value", "string-value", "currency",
};

// The suite reads a 1.x notes configuration's settings only when it names a style or a master
// page (measured); one that names none numbers its notes 1, 2, 3 from the start.
bool notesSettingsRead(XmlStream &stream)
{
    static constexpr std::string_view namings[] = {
        "text:citation-style-name",
        "text:citation-body-style-name",
        "text:default-style-name",
        "text:master-page-name",
    };
    return !stream.name().ends_with("notes-configuration") ||
           std::any_of(std::begin(namings), std::end(namings),
                       [&](std::string_view naming) { return stream.findAttribute(naming).has_value(); });
}

const Renamed *renamedElement(std::string_view name)
{
    const auto found = std::find_if(std::begin(renamedElements), std::end(renamedElements),
                                    [name](const Renamed &renamed) { return renamed.from == name; });
    return found == std::end(renamedElements) ? nullptr : found;
}

// An attribute's OpenDocument name, on an element of that (OpenDocument) name.
std::string attributeName(std::string_view element, std::string_view name)
{
    if (element == "text:h" && name == "text:level")
        return "text:outline-level";
    if (std::find(std::begin(elementsWithValues), std::end(elementsWithValues), element) !=
        std::end(elementsWithValues)) {
        const std::size_t colon = name.find(':');
        const std::string_view local = name.substr(colon + 1);
        if (colon != std::string_view::npos && name.substr(0, colon) == element.substr(0, element.find(':')) &&
            std::find(std::begin(valueAttributes), std::end(valueAttributes), local) != std::end(valueAttributes))
            return "office:" + std::string(local);
    }
    return std::string(name);
}

// The rewritten XML, in a buffer from malloc that grows in place where it can, and is then the
// part the reader reads: the document is not held twice over.
class Output
{
public:
    explicit Output(std::size_t expected) { m_xml.bytes.reset(AllocateBytes(m_capacity = expected)); }

    Output &operator<<(std::string_view text)
    {
        if (text.empty())
            return *this;
        if (m_xml.size + text.size() > m_capacity) {
            m_capacity = std::max(m_capacity + m_capacity / 2, m_xml.size + text.size());
            GrowBytes(m_xml, m_capacity);
        }
        std::memcpy(m_xml.bytes.get() + m_xml.size, text.data(), text.size());
        m_xml.size += text.size();
        return *this;
    }
    // Text or an attribute's value, with what XML reserves written as references.
    void escaped(std::string_view text)
    {
        std::size_t plain = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            const std::string_view reference = c == '&'   ? "&amp;"
                                               : c == '<' ? "&lt;"
                                               : c == '>' ? "&gt;"
                                               : c == '"' ? "&quot;"
                                                          : "";
            if (!reference.empty()) {
                *this << text.substr(plain, i - plain) << reference;
                plain = i + 1;
            }
        }
        *this << text.substr(plain);
    }
    DocumentXml take() { return std::move(m_xml); }

private:
    DocumentXml m_xml;
    std::size_t m_capacity = 0;
};

} // namespace

bool IsOpenOffice1Xml(std::string_view xml)
{
    XmlStream stream(xml);
    if (!stream.nextChild())
        return false;
    const std::string_view root = stream.name();
    const std::size_t colon = root.find(':');
    const std::string declaration =
        colon == std::string_view::npos ? std::string("xmlns") : "xmlns:" + std::string(root.substr(0, colon));
    return stream.attribute(declaration) == officeNamespace;
}

DocumentXml OdfXmlFromOpenOffice1(std::string_view xml)
{
    Output out(xml.size() + xml.size() / 8 + 4096);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    XmlStream stream(xml);
    std::vector<std::string> open; // what each open element's end writes
    for (;;) {
        switch (stream.next()) {
        case XmlStream::Event::Start: {
            if (stream.depth() == 1)
                stream.useNames(prefixOf);
            const std::string_view name = stream.name();
            const Renamed *renamed = renamedElement(name);
            const std::string_view element = renamed ? renamed->to : name;
            out << "<" << element;
            if (stream.depth() == 1) {
                for (const auto &[prefix, uri] : CanonicalDeclarations()) {
                    out << " xmlns:" << prefix << "=\"";
                    out.escaped(uri);
                    out << "\"";
                }
            }
            if (renamed && !renamed->attribute.empty())
                out << " " << renamed->attribute << "=\"" << renamed->value << "\"";
            if (notesSettingsRead(stream)) {
                stream.forEachAttribute([&](std::string_view attribute, std::string_view value) {
                    out << " " << attributeName(element, attribute) << "=\"";
                    out.escaped(value);
                    out << "\"";
                });
            } else {
                out << " style:num-format=\"1\"";
            }
            out << ">";
            // The body's content is a text document's: OpenDocument holds it in office:text.
            const bool body = stream.depth() == 2 && name == "office:body";
            if (body)
                out << "<office:text>";
            open.push_back((body ? "</office:text></" : "</") + std::string(element) + '>');
            break;
        }
        case XmlStream::Event::End:
            out << open.back();
            open.pop_back();
            break;
        case XmlStream::Event::Text:
            out.escaped(stream.text());
            break;
        case XmlStream::Event::Finish:
            return out.take();
        }
    }
}
