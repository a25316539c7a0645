#pragma once

#include "app/Steps.h"
#include "filelist/AddFolder.h"

#include <QList>
#include <QStringList>
#include <QUrl>

#include <functional>

// Whether a drop can be taken: a list of files of this computer and nothing else.
bool IsLocalFileDrop(const QList<QUrl> &urls);

// Adds what was dropped, in the drop's order: a file as it is (any kind), a folder as every
// file in it and in all its subfolders (names beginning with "~" and files that are exactly
// hidden and archive left out). A path that has vanished is skipped; a folder whose files
// cannot be listed adds nothing. The walk reports its own failures, and its progress over all
// the dropped folders; when that answers false, what the walk listed so far is added and the
// rest of the drop is left.
void AddDroppedPaths(const QStringList &paths, const std::function<void(const QString &)> &append,
                     const Steps::Reporter &report, const AddFolder::WalkProgress &keepGoing = {});
