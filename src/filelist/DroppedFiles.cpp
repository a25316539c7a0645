#include "filelist/DroppedFiles.h"

#include "filelist/AddFolder.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

bool IsLocalFileDrop(const QList<QUrl> &urls)
{
    return !urls.isEmpty() && std::all_of(urls.begin(), urls.end(), [](const QUrl &url) { return url.isLocalFile(); });
}

void AddDroppedPaths(const QStringList &paths, const std::function<void(const QString &)> &append,
                     const Steps::Reporter &report)
{
    for (const QString &path : paths) {
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            continue;
        if (!AddFolder::IsDirectory(path)) {
            append(path);
            continue;
        }
        QStringList folders{path + QDir::separator()};
        AddFolder::WalkedFiles seen(QStringLiteral("*.*"));
        AddFolder::GetSubDirectories2016(folders, true, report, &seen);
        for (const QString &folder : std::as_const(folders)) {
            try {
                for (const QString &file : AddFolder::FilesToAdd(folder, seen.pattern(), &seen))
                    append(file);
            } catch (const std::exception &) {
                // A drop reports nothing of its own.
            }
        }
    }
}
