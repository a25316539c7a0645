#include "office/odf/BodyWalker.h"

#include "office/package/XmlSubtree.h"

// The document's common styles (office:styles): in the same XML for a flat document, in
// styles.xml for a package, read the first time something needs them. Null when there are none;
// `layout` tells whether the document has master pages.
pugi::xml_node BodyWalker::commonStyles(bool *layout)
{
    if (!m_commonStyles) {
        if (m_parts.isFlat()) {
            m_commonStyles = m_flatCommonStyles ? AppendElement(*m_flatCommonStyles, m_styleTrees) : pugi::xml_node();
            m_hasMasterStyles = m_flatMasterStyles;
        } else {
            pugi::xml_node root;
            m_stylesXml = m_parts.styles();
            // Text of white space only is kept, as in the body's styles: a date's " " between its parts.
            if (m_stylesXml && m_stylesDocument.load_buffer_inplace(m_stylesXml->bytes.get(), m_stylesXml->size,
                                                                    pugi::parse_default | pugi::parse_ws_pcdata))
                root = m_stylesDocument.document_element();
            m_commonStyles = root.child("office:styles");
            m_hasMasterStyles = bool(root.child("office:master-styles"));
        }
    }
    if (layout)
        *layout = m_hasMasterStyles;
    return *m_commonStyles;
}

// How bibliography marks are shown, from the common styles.
const BibliographyStyle &BodyWalker::bibliographyStyle()
{
    if (m_bibliographyStyle)
        return *m_bibliographyStyle;
    m_bibliographyStyle.emplace();
    for (pugi::xml_node setting : commonStyles().children("text:bibliography-configuration")) {
        m_bibliographyStyle->numbered = setting.attribute("text:numbered-entries").as_bool();
        m_bibliographyStyle->prefix = setting.attribute("text:prefix").value();
        m_bibliographyStyle->suffix = setting.attribute("text:suffix").value();
    }
    return *m_bibliographyStyle;
}

// The suite numbers notes by the notes configuration only in a document with master pages;
// without, by the defaults.
NoteNumbers &BodyWalker::noteNumbers()
{
    if (!m_noteNumbers) {
        bool layout = false;
        const pugi::xml_node styles = commonStyles(&layout);
        m_noteNumbers = layout ? NoteNumbers(styles) : NoteNumbers();
    }
    return *m_noteNumbers;
}

// A note shows as its citation: the label it carries, else the next number of its class. Its
// body is not the body's text.
void BodyWalker::note(XmlStream &stream)
{
    const bool endnote = stream.attribute("text:note-class") == "endnote";
    bool cited = false;
    std::string label;
    while (stream.nextChild()) {
        if (tagOf(stream.name()) == Tag::NoteCitation) {
            cited = true;
            label = stream.attribute("text:label");
        }
        stream.skipElement();
    }
    raw(cited && !label.empty() ? label : noteNumbers().next(endnote));
}
