#pragma once

#include "app/Steps.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

// Walking a folder tree and listing its files, for the folder command and for dropped folders.
namespace AddFolder {

// File attribute values, as Windows stores them. On POSIX they are computed: directory for a folder, hidden for a name
// that begins with ".", read-only when the owner may not write, archive for every regular file,
// link for a symbolic link; system never.
enum Attribute { ReadOnly = 1, Hidden = 2, System = 4, Directory = 16, Archive = 32, Link = 1024 };
// Throws Failure when the attributes cannot be read.
int FileAttributes(const QString &path);

// True when the path's attributes can be read and say it is a folder.
bool IsDirectory(const QString &path);
// True for an existing file (not a folder); links are followed.
bool FileExistsOnDisk(const QString &path);
// True for a name the file list cannot hold faithfully: one that is not valid in the system
// encoding, or that holds a control character or "?".
bool HasUnsafeCharacters(const QByteArray &encodedName);
// The longest path the platform handles.
int PathLengthLimit();

// The names (not paths) of the files directly in a folder that match a wildcard pattern, letter
// case ignored, hidden files included, folders left out, in name order. Throws Failure when the
// folder cannot be listed.
QStringList ListFilesInFolder(const QString &folder, const QString &pattern);

// Extends a list of folders (each ending in a separator) with their subfolders, level by level:
// the folders given, then their direct subfolders in listing order, then the next level. Folders
// that cannot be listed (access denied, gone) are dropped silently; other failures are reported
// with this procedure's own tag. A folder the walk has already reached, through a link or
// otherwise, is not entered again.
inline const QString WalkTag = QStringLiteral("Brindlecote2021/08/31.AddFolder.GetSubDirectories2016");

// What a walk saw of the files in each folder it listed, kept for one pattern, so that listing
// the folders' files afterwards need not read each folder a second time.
class WalkedFiles
{
public:
    explicit WalkedFiles(QString pattern) : m_pattern(std::move(pattern)) {}
    const QString &pattern() const { return m_pattern; }
    // The files to add from a walked folder, when the walk listed it.
    const QStringList *filesOf(const QString &walkedFolder) const;
    void keep(const QString &walkedFolder, QStringList files) { m_files.insert(walkedFolder, std::move(files)); }

private:
    QString m_pattern;
    QHash<QString, QStringList> m_files;
};

// Told, after each folder the walk lists, how many it has listed and how many matching files it
// has kept; the walk stops when it answers false, keeping only the folders it has listed.
using WalkProgress = std::function<bool(int foldersListed, int filesFound)>;

void GetSubDirectories2016(QStringList &folders, bool recurse, const Steps::Reporter &report,
                           WalkedFiles *seen = nullptr, const WalkProgress &keepGoing = {});

// The paths the folder commands add from one walked folder (ending in a separator): files
// matching the pattern (or any of several separated by "/", which no file name holds), without names that begin with "~" and without files whose attributes
// are exactly hidden and archive, normalised. Taken from what the walk saw, when it kept that.
QStringList FilesToAdd(const QString &walkedFolder, const QString &pattern, const WalkedFiles *seen = nullptr);

} // namespace AddFolder
