/*
 * Answers whether a path names something whose last-modification time the file system can report,
 * and passes list lookups on to the list model. It also holds the flag that is set when the main
 * window is closing.
 */
#include "app/Globals.h"

#include "platform/ReportListModel.h"

#include <QFileInfo>

namespace Globals {
bool FileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.lastModified().isValid();
}

bool ListHoldsText(const ReportListModel &list, const QString &text)
{
    return list.holdsText(text);
}
} // namespace Globals

namespace Globals {
bool AppClosing = false;
} // namespace Globals
