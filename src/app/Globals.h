#pragma once

#include <QString>

class ReportListModel;

namespace Globals {
// True when the file system can tell the path's last-modification time: an existing file or
// folder. Any failure (missing, bad or empty path) gives false; nothing is reported.
bool FileExists(const QString &path);

// True when the first column of some row equals the text exactly, letter case included.
bool ListHoldsText(const ReportListModel &list, const QString &text);
} // namespace Globals

namespace Globals {
// Set when the main window has been asked to close; the dialogs then let themselves be closed.
extern bool AppClosing;
} // namespace Globals
