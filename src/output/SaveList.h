#pragma once

#include <QString>

#include <vector>

class QIODevice;
class ReportListModel;

namespace SaveList {
// The results as a column-aligned text: a caption line, then one line per checked row; each
// value padded with spaces to its column's width and closed by a TAB; CR LF after every line;
// in the system's 8-bit encoding without a byte-order mark. Throws Failure when writing fails.
void WriteResultsAsText(const ReportListModel &list, QIODevice &device);

// The same with the column widths given: the list may change while the lines are written, and
// a value that has grown beyond its width is then written without padding.
void WriteTextLines(const ReportListModel &list, const std::vector<int> &widths, QIODevice &device);

// Writes that text to the file, replacing it whole or leaving it as it was.
void SaveResultsAsText(const ReportListModel &list, const QString &path);
} // namespace SaveList
