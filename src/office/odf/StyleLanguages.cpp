/*
 * Collects each style's parent and own fo:language from style containers, keyed by family and
 * name. languageOf answers a style's language by walking up its parents within that family.
 */
#include "office/odf/StyleLanguages.h"

#include <pugixml.hpp>

std::string StyleLanguages::key(std::string_view family, std::string_view name)
{
    std::string joined(family);
    // The NUL keeps family and name apart, so "ab" with "c" and "a" with "bc" stay different keys.
    joined += '\0';
    joined += name;
    return joined;
}

void StyleLanguages::addStyles(pugi::xml_node container)
{
    for (pugi::xml_node style : container.children()) {
        const std::string_view kind = style.name();
        const std::string_view family = style.attribute("style:family").value();
        const char *language = style.child("style:text-properties").attribute("fo:language").value();
        if (kind == "style:default-style" && family == "paragraph") {
            // A later paragraph default style replaces an earlier one's language, even with an
            // empty value.
            m_default = language;
        } else if (kind == "style:style") {
            // insert_or_assign lets a later style of the same family and name, for instance from a
            // second container, replace the earlier one.
            m_styles.insert_or_assign(key(family, style.attribute("style:name").value()),
                                      Style{style.attribute("style:parent-style-name").value(), language});
        }
    }
}

std::string_view StyleLanguages::languageOf(std::string_view styleName, std::string_view family) const
{
    // A bounded walk: a hostile document may chain its styles in a circle.
    for (int step = 0; step < 64 && !styleName.empty(); ++step) {
        const auto found = m_styles.find(key(family, styleName));
        if (found == m_styles.end())
            return {};
        // A style without its own language defers to its parent, and an empty parent name ends the
        // walk with none.
        if (!found->second.language.empty())
            return found->second.language;
        styleName = found->second.parent;
    }
    return {};
}
