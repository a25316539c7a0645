/*
 * Filters the file list by a piece of text, both ways, through one routine that gathers the
 * matching positions and then removes them together.
 */
#include "filelist/FilenameFilters.h"

#include "platform/ReportListModel.h"
#include "platform/Yield.h"

#include <vector>

namespace Main {
namespace {
// Collects the matching positions first, then removes them, so that positions stay valid.
void removeWhere(ReportListModel &list, const QString &text, bool containing)
{
    // Both sides are lowercased, so "draft" matches "/docs/Draft1.odt".
    const QString wanted = text.toLower();
    std::vector<int> positions;
    const int count = list.count();
    // The current count is checked too, so a list shortened while the window system runs is not
    // read past its end.
    for (int position = 1; position <= count && position <= list.count(); ++position) {
        YieldToWindowSystem();
        if (list.text(position).toLower().contains(wanted) == containing)
            positions.push_back(position);
    }
    list.removePositions(positions);
}
} // namespace

void RemoveEntriesContaining(ReportListModel &list, const QString &text)
{
    removeWhere(list, text, true);
}

void RemoveEntriesNotContaining(ReportListModel &list, const QString &text)
{
    removeWhere(list, text, false);
}
} // namespace Main
