#include "office/docx/UndefinedStyles.h"

#include <algorithm>

namespace {
// Style names the suite has as its own, so that a paragraph naming one does not fail (measured;
// others, such as Compact, FirstParagraph, BlockText, Quote, ListParagraph, fail).
constexpr std::string_view ownNames[] = {"Caption",   "Title", "Subtitle",   "Header",   "Footer",         "Footnote",
                                         "Signature", "Index", "Quotations", "Heading",  "Table Contents", "Contents 1",
                                         "BodyText",  "TOC1",  "Normal",     "heading 1"};
} // namespace

bool IsUndefinedStyle(std::string_view styleId, const DefinedStyles &defined)
{
    if (std::find(std::begin(ownNames), std::end(ownNames), styleId) != std::end(ownNames))
        return false;
    const std::optional<StyleIds> &ids = defined();
    return ids && !ids->contains(styleId);
}

bool UndefinedStyles::isUndefined(std::string_view styleId) const
{
    return !styleId.empty() && IsUndefinedStyle(styleId, m_defined);
}

void UndefinedStyles::paragraph(std::size_t offset, bool undefinedStyle, const std::vector<int> &tables, bool opensCell)
{
    if (!undefinedStyle) {
        endRun();
    } else {
        if (!m_inRun) {
            m_inRun = true;
            m_runOffset = m_previous.exists ? m_previous.offset : offset;
            m_runCount = 0;
        }
        if (!tables.empty()) {
            const int table = tables.back();
            // The paragraph before lies in a cell of this table, or of one that is not around it.
            const bool afterCellOfThisOrOther =
                m_previous.table != noTable &&
                (m_previous.table == table ||
                 std::find(tables.begin(), tables.end(), m_previous.table) == tables.end());
            if (opensCell && !m_failedBefore.contains(table) && afterCellOfThisOrOther)
                ++m_runCount;
            m_runTables.push_back(table);
            m_firstFailureOpensCell.try_emplace(table, opensCell);
        }
    }
    m_previous = {true, offset, tables.empty() ? noTable : tables.back()};
}

void UndefinedStyles::endRun()
{
    if (!m_inRun)
        return;
    m_inRun = false;
    if (m_runCount > 0)
        m_insertions.emplace_back(m_runOffset, m_runCount);
    for (const int table : m_runTables) {
        if (m_firstFailureOpensCell[table])
            m_failedBefore.insert(table);
    }
    m_runTables.clear();
}

std::vector<std::pair<std::size_t, int>> UndefinedStyles::insertions()
{
    endRun();
    return std::move(m_insertions);
}
