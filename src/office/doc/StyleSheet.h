#pragma once

#include "office/doc/WordFile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A Word document's style sheet (STSH): for each style its kind, the style it is based on and
// the properties it adds to that style's, as sprms. A paragraph style holds paragraph and then
// character properties, a character style character properties only. Read whole once, since it
// is small; a style cut off or out of bounds is taken as one that adds nothing.
class StyleSheet
{
public:
    static constexpr unsigned noStyle = 0xFFF;

    struct Style
    {
        unsigned base = noStyle;
        std::string_view paragraph; // the sprms, past the style index a paragraph's properties begin with
        std::string_view character;
    };

    explicit StyleSheet(const WordFile &word);

    std::size_t size() const { return m_styles.size(); }
    const Style *style(unsigned index) const { return index < m_styles.size() ? &m_styles[index] : nullptr; }
    // The standard font, which text without a font of its own or its style's is set in.
    unsigned standardFont() const { return m_standardFont; }

    // Calls `visit(style)` for the chain of styles `index` is based on, from the furthest base
    // to `index` itself, so that later properties override earlier ones. A chain that loops or
    // runs deeper than Word allows is cut.
    template<typename Visit> void forChain(unsigned index, Visit visit) const
    {
        const Style *chain[deepestChain];
        int depth = 0;
        for (const Style *at = style(index); at && depth < deepestChain; at = style(at->base))
            chain[depth++] = at;
        while (depth > 0)
            visit(*chain[--depth]);
    }

private:
    static constexpr int deepestChain = 16;

    std::string m_bytes;
    std::vector<Style> m_styles;
    unsigned m_standardFont = 0;
};
