#include "filelist/AddFolder.h"

#include "filelist/NormalizePath.h"
#include "platform/Failure.h"
#include "platform/Yield.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <set>
#include <utility>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AddFolder {
namespace {

const QChar separator = QDir::separator();

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

QString withSeparator(QString folder)
{
    if (!folder.endsWith(separator))
        folder += separator;
    return folder;
}

[[noreturn]] void failListing(const QString &folder, int error)
{
    throw Failure(u"The folder \"" + folder + u"\" cannot be listed: " + QString::fromLocal8Bit(std::strerror(error)));
}

// A folder's entries, by name, with whether each is a folder (links followed).
struct Entry
{
    QByteArray bytes;
    QString name;
    bool isFolder;
};

std::vector<Entry> listEntries(const QString &folder, int &error)
{
    std::vector<Entry> entries;
    const QByteArray folderBytes = encoded(withSeparator(folder));
    DIR *dir = opendir(folderBytes.constData());
    if (!dir) {
        error = errno;
        return entries;
    }
    error = 0;
    while (dirent *entry = readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat info;
            isFolder = ::stat(QByteArray(folderBytes + name).constData(), &info) == 0 && S_ISDIR(info.st_mode);
        }
        entries.push_back({name, QFile::decodeName(name), isFolder});
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        const int order = QString::compare(a.name, b.name, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.bytes < b.bytes;
    });
    return entries;
}

bool isRootFolder(const QString &folder)
{
    return QDir(folder).isRoot();
}

bool refusedFolder(const QString &folder)
{
    const int attributes = FileAttributes(folder);
    return !isRootFolder(folder) && (attributes == 22 || attributes == 1046);
}

using FolderId = std::pair<dev_t, ino_t>;

std::optional<FolderId> folderId(const QString &folder)
{
    struct stat info;
    if (::stat(encoded(folder).constData(), &info) != 0)
        return std::nullopt;
    return FolderId{info.st_dev, info.st_ino};
}

void walk(QStringList &folders, bool recurse, const Steps::Reporter &report, std::set<FolderId> &reached)
{
    Steps step(WalkTag, report);
    QStringList newFolders;
    step(100, [&] {
        for (const QString &folder : folders) {
            if (const auto id = folderId(folder))
                reached.insert(*id);
        }
    });
    const QStringList given = folders;
    for (const QString &folder : given) {
        step(102, [&] {
            if (!IsDirectory(folder) || folder.size() >= PathLengthLimit())
                return;
            YieldToWindowSystem();
            if (refusedFolder(folder))
                return;
            int error = 0;
            const std::vector<Entry> entries = listEntries(folder, error);
            if (error == EACCES || error == ENOENT || error == ENOTDIR) {
                folders.removeOne(folder);
                return;
            }
            if (error != 0)
                failListing(folder, error);
            for (const Entry &entry : entries) {
                if (!entry.isFolder)
                    continue;
                YieldToWindowSystem();
                if (entry.bytes.size() >= PathLengthLimit() || HasUnsafeCharacters(entry.bytes))
                    continue;
                const QString subfolder = folder + entry.name + separator;
                const auto id = folderId(subfolder);
                if (!id || !reached.insert(*id).second)
                    continue;
                newFolders.append(subfolder);
            }
        });
    }
    step.when(104, [&] { return recurse && !newFolders.isEmpty(); },
              [&] { walk(newFolders, true, report, reached); });
    for (const QString &folder : std::as_const(newFolders)) {
        step(106, [&] {
            if (!IsDirectory(folder))
                return;
            YieldToWindowSystem();
            if (!refusedFolder(folder))
                folders.append(folder);
        });
    }
}

QRegularExpression patternExpression(const QString &pattern)
{
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                              QRegularExpression::CaseInsensitiveOption);
}

} // namespace

int FileAttributes(const QString &path)
{
    struct stat info;
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(separator))
        trimmed.chop(1);
    if (::lstat(encoded(trimmed).constData(), &info) != 0)
        throw Failure(u"The attributes of \"" + path + u"\" cannot be read: " + QString::fromLocal8Bit(std::strerror(errno)));
    int attributes = 0;
    if (S_ISLNK(info.st_mode)) {
        attributes |= Link;
        struct stat target;
        if (::stat(encoded(trimmed).constData(), &target) == 0)
            info = target;
    }
    if (S_ISDIR(info.st_mode))
        attributes |= Directory;
    else if (S_ISREG(info.st_mode))
        attributes |= Archive;
    if (!(info.st_mode & S_IWUSR))
        attributes |= ReadOnly;
    if (QFileInfo(trimmed).fileName().startsWith(u'.'))
        attributes |= Hidden;
    return attributes;
}

bool IsDirectory(const QString &path)
{
    struct stat info;
    return !path.isEmpty() && ::stat(encoded(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileExistsOnDisk(const QString &path)
{
    struct stat info;
    return !path.isEmpty() && ::stat(encoded(path).constData(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool HasUnsafeCharacters(const QByteArray &encodedName)
{
    QStringDecoder decoder(QStringDecoder::System);
    const QString name = decoder(encodedName);
    if (decoder.hasError())
        return true;
    return std::any_of(name.begin(), name.end(), [](QChar c) {
        const char16_t code = c.unicode();
        return code < 32 || code == u'?' || (code >= 127 && code <= 159);
    });
}

int PathLengthLimit()
{
    return PATH_MAX;
}

QStringList ListFilesInFolder(const QString &folder, const QString &pattern)
{
    const QString prefix = withSeparator(folder);
    int error = 0;
    const std::vector<Entry> entries = listEntries(prefix, error);
    if (error != 0)
        failListing(folder, error);
    const bool everything = pattern == u"*.*" || pattern == u"*";
    const QRegularExpression expression = everything ? QRegularExpression() : patternExpression(pattern);
    QStringList names;
    for (const Entry &entry : entries) {
        if (entry.isFolder)
            continue;
        if (!everything && !expression.match(entry.name).hasMatch())
            continue;
        if (FileExistsOnDisk(prefix + entry.name))
            names.append(entry.name);
    }
    return names;
}

void GetSubDirectories2016(QStringList &folders, bool recurse, const Steps::Reporter &report)
{
    std::set<FolderId> reached;
    walk(folders, recurse, report, reached);
}

QStringList FilesToAdd(const QString &walkedFolder, const QString &pattern)
{
    const QString folder = walkedFolder.chopped(1);
    QStringList paths;
    for (const QString &name : ListFilesInFolder(folder, pattern)) {
        if (name.startsWith(u'~'))
            continue;
        const QString path = folder + separator + name;
        if (!FileExistsOnDisk(path))
            continue;
        if (FileAttributes(path) == (Hidden | Archive))
            continue;
        paths.append(Main::NormalizePath(path));
    }
    return paths;
}

} // namespace AddFolder
