/*
 * Answers the walk's questions on POSIX. It lists a folder with opendir and readdir, identifies
 * folders by device and inode, and computes Windows-style attributes from stat results.
 * attributesOf makes the attributes both for listed entries and for FileAttributes. A link is
 * examined twice: once itself, for the Link flag, and once followed, for everything else. Paths
 * reach the system through QFile's file-name encoding.
 */
#include "filelist/AddFolder.h"
#include "filelist/FolderEntries.h"

#include "platform/Failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AddFolder {
namespace {

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

int attributesOf(const struct stat &own, const struct stat *target, const QByteArray &name)
{
    // Link alone comes from the link itself, so a link to a folder gives Link plus Directory.
    const struct stat &info = target ? *target : own;
    int attributes = 0;
    if (S_ISLNK(own.st_mode))
        attributes |= Link;
    if (S_ISDIR(info.st_mode))
        attributes |= Directory;
    else if (S_ISREG(info.st_mode))
        attributes |= Archive;
    // Read-only looks at the owner's write bit alone.
    if (!(info.st_mode & S_IWUSR))
        attributes |= ReadOnly;
    if (name.startsWith('.'))
        attributes |= Hidden;
    return attributes;
}

} // namespace

namespace Native {

// Each entry's details come from the open folder (fstatat), which saves the kernel a walk along
// the whole path for every file.
Listing ListFolder(const QString &folder, const std::function<bool(const QString &)> &wanted)
{
    Listing listing;
    QString path = folder;
    if (!path.endsWith(QDir::separator()))
        path += QDir::separator();
    DIR *dir = opendir(encoded(path).constData());
    if (!dir) {
        const int error = errno;
        // Denied, missing and not-a-folder are Unreachable, which the walk drops quietly; any
        // other error is Failed.
        listing.outcome = error == EACCES || error == ENOENT || error == ENOTDIR ? Listing::Outcome::Unreachable
                                                                                 : Listing::Outcome::Failed;
        listing.reason = systemReason(error);
        return listing;
    }
    const int fd = dirfd(dir);
    while (dirent *found = readdir(dir)) {
        const QByteArray bytes(found->d_name);
        if (bytes == "." || bytes == "..")
            continue;
        Entry entry;
        entry.bytes = bytes;
        entry.name = QFile::decodeName(bytes);
        // DT_UNKNOWN and DT_LNK entries may still be folders, so only entries known not to be
        // folders are filtered by name before any stat.
        const bool maybeFolder = found->d_type == DT_DIR || found->d_type == DT_UNKNOWN || found->d_type == DT_LNK;
        if (!maybeFolder && !wanted(entry.name))
            continue;
        // A plain file whose name does not make it hidden needs no closer look: the only
        // attribute test (hidden and archive, exactly) cannot hold for it.
        if (found->d_type == DT_REG && !bytes.startsWith('.')) {
            entry.isFile = true;
            entry.attributes = Archive;
            listing.entries.push_back(std::move(entry));
            continue;
        }
        struct stat own;
        if (::fstatat(fd, bytes.constData(), &own, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // gone since the listing
        struct stat target;
        const bool link = S_ISLNK(own.st_mode);
        // A dangling link leaves targetKnown false, so it is neither folder nor file.
        const bool targetKnown = !link || ::fstatat(fd, bytes.constData(), &target, 0) == 0;
        const struct stat &info = link ? target : own;
        entry.isFolder = targetKnown && S_ISDIR(info.st_mode);
        if (!entry.isFolder && !wanted(entry.name))
            continue;
        // isFile holds for any existing non-folder, devices and pipes included.
        entry.isFile = targetKnown && !S_ISDIR(info.st_mode);
        entry.attributes = attributesOf(own, link && targetKnown ? &target : nullptr, bytes);
        entry.id = {quint64(info.st_dev), quint64(info.st_ino)};
        listing.entries.push_back(std::move(entry));
    }
    closedir(dir);
    return listing;
}

std::optional<FolderId> IdOf(const QString &folder)
{
    struct stat info;
    if (::stat(encoded(folder).constData(), &info) != 0)
        return std::nullopt;
    return FolderId{quint64(info.st_dev), quint64(info.st_ino)};
}

} // namespace Native

int FileAttributes(const QString &path)
{
    QString trimmed = path;
    // Trailing separators are trimmed, but "/" stays, so lstat describes the folder and the hidden
    // test sees its name. For example, "/data/.cache/" becomes "/data/.cache", named ".cache".
    while (trimmed.size() > 1 && trimmed.endsWith(QDir::separator()))
        trimmed.chop(1);
    const QByteArray bytes = encoded(trimmed);
    struct stat own;
    if (::lstat(bytes.constData(), &own) != 0)
        throw Failure(u"The attributes of \"" + path + u"\" cannot be read: " + systemReason(errno));
    struct stat target;
    // A link whose target cannot be read gets its attributes from the link alone.
    const bool followed = S_ISLNK(own.st_mode) && ::stat(bytes.constData(), &target) == 0;
    return attributesOf(own, followed ? &target : nullptr, encoded(QFileInfo(trimmed).fileName()));
}

bool IsDirectory(const QString &path)
{
    struct stat info;
    // stat follows links, so a link to a folder counts as a folder.
    return !path.isEmpty() && ::stat(encoded(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileExistsOnDisk(const QString &path)
{
    struct stat info;
    return !path.isEmpty() && ::stat(encoded(path).constData(), &info) == 0 && !S_ISDIR(info.st_mode);
}

int PathLengthLimit()
{
    return PATH_MAX;
}

} // namespace AddFolder
