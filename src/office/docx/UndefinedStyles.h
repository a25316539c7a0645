#pragma once

#include "office/docx/DocxSettings.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// Gives the style ids a document defines, or nothing when it has no styles part; asked only
// when needed, as reading them costs a part.
using DefinedStyles = std::function<const std::optional<StyleIds> &()>;

// Whether a paragraph naming this style fails for the suite: a style id the suite does not have
// as its own, which `defined` lacks. Without the defined ids, none does.
bool IsUndefinedStyle(std::string_view styleId, const DefinedStyles &defined);

// The empty paragraphs the suite adds for paragraphs whose style the document does not define
// (a w:pStyle naming no style of styles.xml nor one of the suite's own names, as documents
// converted by some tools have in tables). The walk reports every paragraph it writes, in body
// order with table cells in place; runs of consecutive failing paragraphs each add empty
// paragraphs just before the paragraph that precedes the run: one for each failing paragraph
// that opens its cell, whose previous paragraph lies in a cell of the same table or of a table
// that is not around it, and whose table is not closed to later runs. A table is closed once a
// run ends that held a failing paragraph of it, when its first failing paragraph opened its cell.
class UndefinedStyles
{
public:
    // Gives the style ids the document defines, asked for once a paragraph names a style;
    // without them no style counts as undefined.
    explicit UndefinedStyles(DefinedStyles defined) : m_defined(std::move(defined)) {}

    bool isUndefined(std::string_view styleId) const;

    // A paragraph written at `offset` of the output. `tables` are the ids of the tables around
    // it, outermost first (empty in the body); `opensCell`: it is its cell's first paragraph.
    void paragraph(std::size_t offset, bool undefinedStyle, const std::vector<int> &tables, bool opensCell);

    // The empty paragraphs to add: the offsets of the paragraphs they go before, and how many.
    std::vector<std::pair<std::size_t, int>> insertions();

private:
    void endRun();

    DefinedStyles m_defined;

    static constexpr int noTable = -1;
    struct Previous
    {
        bool exists = false;
        std::size_t offset = 0;
        int table = noTable; // the innermost table around it
    } m_previous;
    bool m_inRun = false;
    std::size_t m_runOffset = 0;
    int m_runCount = 0;
    std::vector<int> m_runTables;                          // tables with a failing paragraph in the open run
    std::unordered_map<int, bool> m_firstFailureOpensCell; // whether a table's first failing paragraph opens its cell
    std::unordered_set<int> m_failedBefore;                // tables whose later runs add nothing
    std::vector<std::pair<std::size_t, int>> m_insertions;
};
