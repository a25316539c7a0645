#pragma once

#include <vector>

class ReportListModel;

// The width of each column of a results list, in characters (UTF-16 code units): the longest
// value of the column over all rows, checked or not, and the caption when it counts.
std::vector<int> ResultColumnWidths(const ReportListModel &list, bool countCaptions);
