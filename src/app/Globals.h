#pragma once

#include <QString>

namespace Globals {
// True when the file system can tell the path's last-modification time: an existing file or
// folder. Any failure (missing, bad or empty path) gives false; nothing is reported.
bool FileExists(const QString &path);
} // namespace Globals

namespace Globals {
// Set when the main window has been asked to close; the dialogs then let themselves be closed.
extern bool AppClosing;
} // namespace Globals
