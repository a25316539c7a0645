#pragma once

#include <QByteArray>
#include <QString>

#include <compare>
#include <functional>
#include <optional>
#include <vector>

// What the folder walk asks of the file system, answered natively: on POSIX from readdir and
// fstatat, on Windows from FindFirstFileExW, which gives names and attributes in one pass.
namespace AddFolder::Native {

// A folder's identity, links followed: device and inode, or volume serial and file index.
struct FolderId
{
    quint64 volume = 0;
    quint64 index = 0;
    auto operator<=>(const FolderId &) const = default;
};

struct Entry
{
    QByteArray bytes;    // the name in the system encoding
    QString name;
    bool isFolder = false; // links followed
    bool isFile = false;   // an existing file that is not a folder, links followed
    int attributes = -1;   // as FileAttributes gives them (POSIX may skip the read-only flag of a
                           // file that is not hidden, which no rule needs); -1 when unreadable
    FolderId id;           // for folders
};

struct Listing
{
    enum class Outcome { Listed, Unreachable, Failed };
    Outcome outcome = Outcome::Listed; // Unreachable: access denied, gone, or not a folder
    QString reason;                    // the system's words, for Failed and Unreachable
    std::vector<Entry> entries;        // in the order the file system gives them
};

// Lists a folder (its path with or without a final separator). Folders are always kept; of the
// other names, only those `wanted` accepts.
Listing ListFolder(const QString &folder, const std::function<bool(const QString &)> &wanted);

std::optional<FolderId> IdOf(const QString &folder);

} // namespace AddFolder::Native
