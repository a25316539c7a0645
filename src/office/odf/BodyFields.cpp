#include "office/odf/BodyWalker.h"

#include "office/odf/LanguageTables.h"
#include "office/package/XmlSubtree.h"

// Text that a field stores, all of it, however it is marked up.
void BodyWalker::storedText(XmlStream &stream, std::string &into)
{
    const std::size_t depth = stream.depth();
    for (;;) {
        const XmlStream::Event event = stream.next();
        if (event == XmlStream::Event::Text)
            into += stream.text();
        else if (event == XmlStream::Event::End && stream.depth() == depth)
            return;
    }
}

// A field whose text is the value the document stores as the element's text.
void BodyWalker::storedField(XmlStream &stream)
{
    std::string value;
    storedText(stream, value);
    raw(value);
}

void BodyWalker::userFieldDeclarations(XmlStream &stream)
{
    while (stream.nextChild()) {
        pugi::xml_document tree;
        const pugi::xml_node declaration = AppendElement(stream, tree);
        m_userFields.emplace(declaration.attribute("text:name").value(), ReadFieldValue(declaration));
    }
}

// The styles a user field's value is shown by, and the languages of text: from the document's
// own styles and its common styles, gathered when a field first needs them.
void BodyWalker::gatherStyles()
{
    if (m_stylesGathered)
        return;
    m_stylesGathered = true;
    pugi::xml_node automaticStyles;
    if (m_automaticStyles)
        automaticStyles = AppendElement(*m_automaticStyles, m_styleTrees);
    // The common styles (in the same XML for a flat document), then the document's own.
    for (pugi::xml_node container : {commonStyles(), automaticStyles}) {
        m_languages.addStyles(container);
        for (pugi::xml_node style : container.children()) {
            if (IsDataStyle(style))
                m_dataStyles.emplace(style.attribute("style:name").value(), style);
        }
    }
}

// The language a field's value is shown in: its data style's own, else that of the text around
// it (its spans, innermost first, then its paragraph), else the default style's, else English,
// the suite's own.
std::string_view BodyWalker::languageAt(XmlStream &stream, pugi::xml_node dataStyle) const
{
    if (const std::string_view own = dataStyle.attribute("number:language").value(); !own.empty())
        return own;
    for (std::size_t up = 1; up < stream.depth(); ++up) {
        const Tag tag = tagOf(stream.nameOfOpen(up));
        const bool paragraph = tag == Tag::Paragraph || tag == Tag::Heading;
        const std::string_view style = stream.attributeOfOpen(up, "text:style-name");
        if (!style.empty()) {
            const std::string_view language = m_languages.languageOf(style, paragraph ? "paragraph" : "text");
            if (!language.empty())
                return language;
        }
        if (paragraph)
            break;
    }
    const std::string_view fallback = m_languages.defaultLanguage();
    return fallback.empty() ? std::string_view("en") : fallback;
}

// A user field's value as the suite shows it: formatted by its data style in the language of
// its text; a language we hold no words for keeps the field's stored text.
std::string BodyWalker::userFieldText(XmlStream &stream)
{
    std::string text;
    const auto found = m_userFields.find(stream.attribute("text:name"));
    if (found == m_userFields.end()) {
        storedText(stream, text);
        return text;
    }
    const std::string styleName(stream.attribute("style:data-style-name"));
    if (!styleName.empty() && found->second.number) {
        gatherStyles();
        if (const auto style = m_dataStyles.find(styleName); style != m_dataStyles.end()) {
            const LanguageWords *words = WordsOfLanguage(languageAt(stream, style->second));
            if (!words) {
                storedText(stream, text);
                return text;
            }
            if (std::optional<std::string> shown = FormatWithDataStyle(style->second, *found->second.number, *words)) {
                stream.skipElement();
                return std::move(*shown);
            }
        }
    }
    stream.skipElement();
    return found->second.text;
}

void BodyWalker::dropDown(XmlStream &stream)
{
    std::string selected;
    while (stream.nextChild()) {
        if (stream.attribute("text:current-selected") == "true")
            selected = stream.attribute("text:value");
        stream.skipElement();
    }
    raw(selected);
}

// Bibliography marks are numbered by first appearance in the body, with the configured
// brackets, or shown by their identifiers.
void BodyWalker::bibliographyMark(XmlStream &stream)
{
    const std::string identifier(stream.attribute("text:identifier"));
    stream.skipElement();
    const BibliographyStyle &style = bibliographyStyle();
    if (style.numbered) {
        const auto number = m_bibliographyNumbers.emplace(identifier, m_bibliographyNumbers.size() + 1).first->second;
        raw(style.prefix + std::to_string(number) + style.suffix);
    } else {
        raw('[' + identifier + ']');
    }
}
