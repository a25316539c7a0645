#include "filelist/AddFolder.h"
#include "filelist/FolderEntries.h"

#include "platform/Failure.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <limits>
#include <string>

#include <windows.h>

namespace AddFolder {
namespace {

// The native attributes the rules look at; the others (not indexed, compressed, ...) would make
// the exact comparisons fail.
constexpr DWORD keptAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                 FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_REPARSE_POINT;
static_assert(FILE_ATTRIBUTE_READONLY == ReadOnly && FILE_ATTRIBUTE_HIDDEN == Hidden &&
              FILE_ATTRIBUTE_SYSTEM == System && FILE_ATTRIBUTE_DIRECTORY == Directory &&
              FILE_ATTRIBUTE_ARCHIVE == Archive && FILE_ATTRIBUTE_REPARSE_POINT == Link);

std::wstring wide(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

QString withSeparator(const QString &folder)
{
    return folder.endsWith(QDir::separator()) ? folder : folder + QDir::separator();
}

// The identity of what a path names, links followed; none when it cannot be reached.
std::optional<Native::FolderId> identity(const QString &path)
{
    // No access is asked for: only the file's information is read. Backup semantics opens folders.
    const HANDLE handle = CreateFileW(wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info;
    const bool read = GetFileInformationByHandle(handle, &info);
    CloseHandle(handle);
    if (!read)
        return std::nullopt;
    return Native::FolderId{info.dwVolumeSerialNumber, (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

} // namespace

namespace Native {

Listing ListFolder(const QString &folder, const std::function<bool(const QString &)> &wanted)
{
    Listing listing;
    const QString path = withSeparator(folder);
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileExW(wide(path + u'*').c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                           nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            return listing; // a drive's root folder has no "." entry: empty
        const bool unreachable = error == ERROR_ACCESS_DENIED || error == ERROR_PATH_NOT_FOUND ||
                                 error == ERROR_DIRECTORY || error == ERROR_INVALID_NAME;
        listing.outcome = unreachable ? Listing::Outcome::Unreachable : Listing::Outcome::Failed;
        listing.reason = qt_error_string(int(error));
        return listing;
    }
    // Folders whose identity cannot be read still get one of their own, never given twice, so
    // that none is mistaken for another.
    static std::atomic<quint64> unknown{0};
    do {
        const QString name = QString::fromWCharArray(found.cFileName);
        if (name == u"." || name == u"..")
            continue;
        const bool folderEntry = found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        if (!folderEntry && !wanted(name))
            continue;
        Entry entry;
        entry.bytes = name.toLocal8Bit();
        entry.name = name;
        entry.attributes = int(found.dwFileAttributes & keptAttributes);
        if (folderEntry) {
            const auto id = identity(path + name);
            const bool link = found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
            if (!id && link)
                continue; // a link to a folder that is gone
            entry.isFolder = true;
            entry.id = id ? *id : FolderId{std::numeric_limits<quint64>::max(), unknown++};
        } else {
            entry.isFile = true;
        }
        listing.entries.push_back(std::move(entry));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return listing;
}

std::optional<FolderId> IdOf(const QString &folder)
{
    return identity(folder);
}

} // namespace Native

int FileAttributes(const QString &path)
{
    QString trimmed = QDir::toNativeSeparators(path);
    // "C:\" names the drive's root; "C:" would name the drive's current folder.
    while (trimmed.size() > 1 && trimmed.endsWith(u'\\') && !(trimmed.size() == 3 && trimmed[1] == u':'))
        trimmed.chop(1);
    const DWORD attributes = GetFileAttributesW(trimmed.toStdWString().c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        throw Failure(u"The attributes of \"" + path + u"\" cannot be read: " + qt_error_string(int(GetLastError())));
    return int(attributes & keptAttributes);
}

bool IsDirectory(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool FileExistsOnDisk(const QString &path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && !info.isDir();
}

int PathLengthLimit()
{
    return MAX_PATH;
}

} // namespace AddFolder
