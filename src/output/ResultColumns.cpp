/*
 * Computes each column's character width: the longest value over every row, whether checked or
 * not, starting from the caption's length only when countCaptions is set.
 */
#include "output/ResultColumns.h"

#include "platform/ReportListModel.h"
#include "platform/Yield.h"

#include <algorithm>

std::vector<int> ResultColumnWidths(const ReportListModel &list, bool countCaptions)
{
    std::vector<int> widths(std::size_t(list.columns()), 0);
    for (int column = 1; column <= list.columns(); ++column) {
        int &width = widths[std::size_t(column - 1)];
        // Without captions, the width starts at 0, so an all-empty column stays 0.
        if (countCaptions)
            width = int(list.columnCaption(column).size());
        for (int position = 1; position <= list.count(); ++position) {
            YieldToWindowSystem();
            width = std::max(width, int(list.value(position, column).size()));
        }
    }
    return widths;
}
