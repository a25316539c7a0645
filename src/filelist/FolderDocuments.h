#pragma once

#include "app/Steps.h"

#include <QString>
#include <QStringList>

// The names the folder command looks for: "*.odt".
QString FolderDocumentPattern();

// The names of every kind of document our readers take, for walks that look for them all.
QStringList ReadableDocumentPatterns();

// The documents the folder command adds for a folder: every "*.odt" file (or every file matching
// one of `patterns`) in it and in all its
// subfolders, in the walk's order, with the walk's rules (names beginning with "~" and files
// that are exactly hidden and archive left out; a folder reached twice entered once). The
// walk's own failures go to `report`; a folder whose files cannot be listed is reported with
// the step 0 and adds nothing.
QStringList DocumentsInFolder(const QString &folder, const Steps::Reporter &report,
                              const QStringList &patterns = {FolderDocumentPattern()});
