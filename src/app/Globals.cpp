#include "app/Globals.h"

#include <QFileInfo>

namespace Globals {
bool FileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.lastModified().isValid();
}
} // namespace Globals

namespace Globals {
bool AppClosing = false;
} // namespace Globals
