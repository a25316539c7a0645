/*
 * Adds dropped paths through one append callback. Each dropped folder is walked with a WalkedFiles
 * for "*.*", so its files come from the walk's own listings. A wrapper around keepGoing adds
 * earlier folders' counts to each walk's counts, and its last answer also stops the loop over the
 * drop.
 */
#include "filelist/DroppedFiles.h"

#include "filelist/AddFolder.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

bool IsLocalFileDrop(const QList<QUrl> &urls)
{
    // An empty drop is refused.
    return !urls.isEmpty() && std::all_of(urls.begin(), urls.end(), [](const QUrl &url) { return url.isLocalFile(); });
}

void AddDroppedPaths(const QStringList &paths, const std::function<void(const QString &)> &append,
                     const Steps::Reporter &report, const AddFolder::WalkProgress &keepGoing)
{
    // Folders listed and files found over all the dropped folders, and whether to go on.
    int listedBefore = 0;
    int foundBefore = 0;
    bool goOn = true;
    // Example: after a first folder with 3 listed folders and 10 files, a second walk's (1, 2) is
    // passed on as (4, 12).
    const AddFolder::WalkProgress counted = [&](int listed, int found) {
        goOn = !keepGoing || keepGoing(listedBefore + listed, foundBefore + found);
        return goOn;
    };
    for (const QString &path : paths) {
        if (!goOn)
            break;
        // A dangling link passes this test and, not being a folder, is appended as a file.
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            continue;
        if (!AddFolder::IsDirectory(path)) {
            append(path);
            continue;
        }
        // The walk needs folders that end in a separator.
        QStringList folders{path + QDir::separator()};
        AddFolder::WalkedFiles seen(QStringLiteral("*.*"));
        int listed = 0;
        int found = 0;
        // listed and found keep this walk's last reported counts, to add to the totals before the
        // next path.
        AddFolder::GetSubDirectories2016(folders, true, report, &seen, [&](int folderCount, int fileCount) {
            listed = folderCount;
            found = fileCount;
            return counted(folderCount, fileCount);
        });
        listedBefore += listed;
        foundBefore += found;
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
