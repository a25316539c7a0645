#pragma once

#include <QString>

class ReportListModel;

namespace Main {
// Removes every entry whose whole path contains the text, letter case ignored (no wildcards).
void RemoveEntriesContaining(ReportListModel &list, const QString &text);
// Removes every entry whose whole path does not contain the text, letter case ignored.
void RemoveEntriesNotContaining(ReportListModel &list, const QString &text);
} // namespace Main
