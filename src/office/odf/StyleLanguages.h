#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace pugi {
class xml_node;
}

// The language of text by its styles: a style's own fo:language, else its parent's, up the
// chain; the default paragraph style's for text whose styles name none.
class StyleLanguages
{
public:
    // Takes the style:style and style:default-style elements of a styles container
    // (office:styles or office:automatic-styles).
    void addStyles(pugi::xml_node container);

    // The language a style gives its text, following its parents; empty when none names one.
    std::string_view languageOf(std::string_view styleName, std::string_view family) const;
    // The default paragraph style's language; empty when it names none.
    std::string_view defaultLanguage() const { return m_default; }

private:
    struct Style
    {
        std::string parent;
        std::string language;
    };
    static std::string key(std::string_view family, std::string_view name);

    std::unordered_map<std::string, Style> m_styles; // by family and name
    std::string m_default;
};
