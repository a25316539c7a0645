#include "filelist/AddFolder.h"

#include "filelist/NormalizePath.h"
#include "platform/Failure.h"
#include "platform/Yield.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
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
#include <fcntl.h>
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

// A folder's entries, by name. Each entry's details come from the open folder (fstatat), which
// saves the kernel a walk along the whole path for every file.
struct Entry
{
    QByteArray bytes;
    QString name;
    bool isFolder = false; // links followed
    bool isFile = false;   // an existing file that is not a folder, links followed
    int attributes = -1;   // as FileAttributes gives them, but for the read-only flag of a file
                           // that is not hidden, which no test needs; -1 when unreadable
    dev_t device = 0;      // for folders: the folder's identity, links followed
    ino_t inode = 0;
};

int attributesOf(const struct stat &own, const struct stat *target, const QByteArray &name)
{
    const struct stat &info = target ? *target : own;
    int attributes = 0;
    if (S_ISLNK(own.st_mode))
        attributes |= Link;
    if (S_ISDIR(info.st_mode))
        attributes |= Directory;
    else if (S_ISREG(info.st_mode))
        attributes |= Archive;
    if (!(info.st_mode & S_IWUSR))
        attributes |= ReadOnly;
    if (name.startsWith('.'))
        attributes |= Hidden;
    return attributes;
}

// Lists a folder; `wanted` says which non-folder names to look at closely (the others are left
// out). Folders are always kept.
template<class Wanted> std::vector<Entry> listEntries(const QString &folder, int &error, Wanted wanted)
{
    std::vector<Entry> entries;
    const QByteArray folderBytes = encoded(withSeparator(folder));
    DIR *dir = opendir(folderBytes.constData());
    if (!dir) {
        error = errno;
        return entries;
    }
    error = 0;
    const int fd = dirfd(dir);
    while (dirent *found = readdir(dir)) {
        const QByteArray bytes(found->d_name);
        if (bytes == "." || bytes == "..")
            continue;
        Entry entry{bytes, QFile::decodeName(bytes)};
        const bool maybeFolder = found->d_type == DT_DIR || found->d_type == DT_UNKNOWN || found->d_type == DT_LNK;
        if (!maybeFolder && !wanted(entry.name))
            continue;
        // A plain file whose name does not make it hidden needs no closer look: the only
        // attribute test (hidden and archive, exactly) cannot hold for it.
        if (found->d_type == DT_REG && !bytes.startsWith('.')) {
            entry.isFile = true;
            entry.attributes = Archive;
            entries.push_back(std::move(entry));
            continue;
        }
        struct stat own;
        if (::fstatat(fd, bytes.constData(), &own, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // gone since the listing
        struct stat target;
        const bool link = S_ISLNK(own.st_mode);
        const bool targetKnown = !link || ::fstatat(fd, bytes.constData(), &target, 0) == 0;
        const struct stat &info = link ? target : own;
        entry.isFolder = targetKnown && S_ISDIR(info.st_mode);
        if (!entry.isFolder && !wanted(entry.name))
            continue;
        entry.isFile = targetKnown && !S_ISDIR(info.st_mode);
        entry.attributes = attributesOf(own, link && targetKnown ? &target : nullptr, bytes);
        entry.device = info.st_dev;
        entry.inode = info.st_ino;
        entries.push_back(std::move(entry));
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        const int order = QString::compare(a.name, b.name, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.bytes < b.bytes;
    });
    return entries;
}

// Tells names that match a wildcard pattern, letter case ignored; "*.*" matches every name.
class NameMatcher
{
public:
    explicit NameMatcher(const QString &pattern)
    {
        if (pattern == u"*.*" || pattern == u"*") {
            m_everything = true;
        } else if (pattern.startsWith(u"*.") && !pattern.mid(1).contains(u'*') && !pattern.contains(u'?')) {
            m_suffix = pattern.mid(1);
        } else {
            m_expression = QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                              QRegularExpression::CaseInsensitiveOption);
        }
    }
    bool operator()(const QString &name) const
    {
        if (m_everything)
            return true;
        if (!m_suffix.isEmpty())
            return name.endsWith(m_suffix, Qt::CaseInsensitive);
        return m_expression.match(name).hasMatch();
    }

private:
    bool m_everything = false;
    QString m_suffix;
    QRegularExpression m_expression;
};

// A pattern, or several separated by "/", which no file name holds: a name matches when it
// matches any of them.
class NamesMatcher
{
public:
    explicit NamesMatcher(const QString &patterns)
    {
        for (const QString &pattern : patterns.split(u'/', Qt::SkipEmptyParts))
            m_matchers.emplace_back(pattern);
    }
    bool operator()(const QString &name) const
    {
        return std::any_of(m_matchers.begin(), m_matchers.end(), [&name](const NameMatcher &m) { return m(name); });
    }

private:
    std::vector<NameMatcher> m_matchers;
};

QStringList pathsToAdd(const QString &folder, const std::vector<Entry> &entries)
{
    QStringList paths;
    for (const Entry &entry : entries) {
        if (!entry.isFile || entry.name.startsWith(u'~') || entry.attributes == (Hidden | Archive))
            continue;
        paths.append(Main::NormalizePath(folder + separator + entry.name));
    }
    return paths;
}

// The files of a folder that match a pattern, with their attributes, in name order.
std::vector<Entry> matchingFiles(const QString &folder, const QString &pattern)
{
    const NamesMatcher matches(pattern);
    int error = 0;
    std::vector<Entry> entries = listEntries(folder, error, [&](const QString &name) { return matches(name); });
    if (error != 0)
        failListing(folder, error);
    std::erase_if(entries, [](const Entry &entry) { return !entry.isFile; });
    return entries;
}

bool isRootFolder(const QString &folder)
{
    return QDir(folder).isRoot();
}

bool refusedByAttributes(const QString &folder, int attributes)
{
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

// What one walk knows: the folders it has reached, and the attributes of the folders it found
// while listing their parents (so it need not ask the file system again).
struct WalkState
{
    std::set<FolderId> reached;
    QHash<QString, int> attributes;
    WalkedFiles *seen = nullptr;
    std::optional<NamesMatcher> matches;
    // Told of every folder listed; the walk stops when it answers false.
    WalkProgress keepGoing;
    int listed = 0;
    int found = 0;
    bool stopped = false;

    // The folder's attributes, or -1 when it is not a folder (any more).
    int folderAttributes(const QString &folder) const
    {
        if (const auto known = attributes.constFind(folder); known != attributes.constEnd())
            return *known;
        return IsDirectory(folder) ? FileAttributes(folder) : -1;
    }
};

void walk(QStringList &folders, bool recurse, const Steps::Reporter &report, WalkState &state)
{
    Steps step(WalkTag, report);
    QStringList newFolders;
    step(100, [&] {
        for (const QString &folder : folders) {
            if (state.attributes.contains(folder))
                continue; // reached while listing its parent
            if (const auto id = folderId(folder))
                state.reached.insert(*id);
        }
    });
    const QStringList given = folders;
    for (const QString &folder : given) {
        if (state.stopped)
            break;
        step(102, [&] {
            const int attributes = state.folderAttributes(folder);
            if (attributes < 0 || !(attributes & Directory) || folder.size() >= PathLengthLimit())
                return;
            YieldToWindowSystem();
            if (refusedByAttributes(folder, attributes))
                return;
            int error = 0;
            const std::vector<Entry> entries = listEntries(
                folder, error, [&](const QString &name) { return state.matches && (*state.matches)(name); });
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
                if (!state.reached.insert({entry.device, entry.inode}).second)
                    continue;
                const QString subfolder = folder + entry.name + separator;
                state.attributes.insert(subfolder, entry.attributes);
                newFolders.append(subfolder);
            }
            if (state.seen) {
                QStringList files = pathsToAdd(folder.chopped(1), entries);
                state.found += int(files.size());
                state.seen->keep(folder, std::move(files));
            }
            ++state.listed;
            if (state.keepGoing && !state.keepGoing(state.listed, state.found))
                state.stopped = true;
        });
    }
    step.when(
        104, [&] { return recurse && !newFolders.isEmpty() && !state.stopped; },
        [&] { walk(newFolders, true, report, state); });
    for (const QString &folder : std::as_const(newFolders)) {
        // A stopped walk keeps only the folders it listed, whose files it has seen.
        if (state.stopped && !(state.seen && state.seen->filesOf(folder)))
            continue;
        step(106, [&] {
            const int attributes = state.folderAttributes(folder);
            if (attributes < 0 || !(attributes & Directory))
                return;
            YieldToWindowSystem();
            if (!refusedByAttributes(folder, attributes))
                folders.append(folder);
        });
    }
}

} // namespace

int FileAttributes(const QString &path)
{
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(separator))
        trimmed.chop(1);
    const QByteArray bytes = encoded(trimmed);
    struct stat own;
    if (::lstat(bytes.constData(), &own) != 0)
        throw Failure(u"The attributes of \"" + path + u"\" cannot be read: " +
                      QString::fromLocal8Bit(std::strerror(errno)));
    struct stat target;
    const bool followed = S_ISLNK(own.st_mode) && ::stat(bytes.constData(), &target) == 0;
    return attributesOf(own, followed ? &target : nullptr, QFile::encodeName(QFileInfo(trimmed).fileName()));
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
    QStringList names;
    for (const Entry &entry : matchingFiles(folder, pattern))
        names.append(entry.name);
    return names;
}

const QStringList *WalkedFiles::filesOf(const QString &walkedFolder) const
{
    const auto found = m_files.constFind(walkedFolder);
    return found == m_files.constEnd() ? nullptr : &*found;
}

void GetSubDirectories2016(QStringList &folders, bool recurse, const Steps::Reporter &report, WalkedFiles *seen,
                           const WalkProgress &keepGoing)
{
    WalkState state;
    state.seen = seen;
    state.keepGoing = keepGoing;
    if (seen)
        state.matches.emplace(seen->pattern());
    walk(folders, recurse, report, state);
}

QStringList FilesToAdd(const QString &walkedFolder, const QString &pattern, const WalkedFiles *seen)
{
    YieldToWindowSystem();
    if (seen && seen->pattern() == pattern) {
        if (const QStringList *files = seen->filesOf(walkedFolder))
            return *files;
    }
    const QString folder = walkedFolder.chopped(1);
    return pathsToAdd(folder, matchingFiles(folder, pattern));
}

} // namespace AddFolder
