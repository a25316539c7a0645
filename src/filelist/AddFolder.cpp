/*
 * Walks folder trees level by level and lists the files to add from each folder, building on the
 * native listings. walk keeps one WalkState for the whole tree. It holds the identities of folders
 * already reached, so none is entered twice, and the attributes of subfolders learnt from their
 * parent's listing. When a WalkedFiles is given, it also holds each listed folder's matching
 * files, which FilesToAdd later returns instead of reading the folder again. Folder paths passed
 * between these functions end in a separator, and listings are sorted by name, letter case
 * ignored, before use.
 */
#include "filelist/AddFolder.h"

#include "filelist/FolderEntries.h"
#include "filelist/NormalizePath.h"
#include "platform/Failure.h"
#include "platform/Yield.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

namespace AddFolder {
namespace {

using Native::Entry;
using Native::FolderId;
using Native::Listing;

const QChar separator = QDir::separator();

[[noreturn]] void failListing(const QString &folder, const QString &reason)
{
    throw Failure(u"The folder \"" + folder + u"\" cannot be listed: " + reason);
}

// A folder's entries in name order, letter case ignored.
Listing listEntries(const QString &folder, const std::function<bool(const QString &)> &wanted)
{
    Listing listing = Native::ListFolder(folder, wanted);
    // Sorting makes every order the walk produces independent of the file system's order. Names
    // equal but for letter case, such as "a.odt" and "A.odt", are ordered by their encoded bytes,
    // so the result is the same each time.
    std::sort(listing.entries.begin(), listing.entries.end(), [](const Entry &a, const Entry &b) {
        const int order = QString::compare(a.name, b.name, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.bytes < b.bytes;
    });
    return listing;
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
        // Only existing files count. Attributes must be exactly Hidden plus Archive to be left
        // out, so a hidden file that is also read-only is kept.
        if (!entry.isFile || entry.name.startsWith(u'~') || entry.attributes == (Hidden | Archive))
            continue;
        // folder comes without its final separator, so one is put back between it and the name.
        paths.append(Main::NormalizePath(folder + separator + entry.name));
    }
    return paths;
}

// The files of a folder that match a pattern, with their attributes, in name order.
std::vector<Entry> matchingFiles(const QString &folder, const QString &pattern)
{
    const NamesMatcher matches(pattern);
    Listing listing = listEntries(folder, [&](const QString &name) { return matches(name); });
    // Unlike the walk, which drops a folder it cannot reach, this throws for an unreachable folder
    // as well as a failed one.
    if (listing.outcome != Listing::Outcome::Listed)
        failListing(folder, listing.reason);
    // The native listing keeps every folder whatever the pattern, so folders are removed here.
    std::erase_if(listing.entries, [](const Entry &entry) { return !entry.isFile; });
    return std::move(listing.entries);
}

bool isRootFolder(const QString &folder)
{
    return QDir(folder).isRoot();
}

bool refusedByAttributes(const QString &folder, int attributes)
{
    // A non-root folder whose attributes equal exactly one of these two values is neither listed
    // nor kept; a root folder is never refused.
    return !isRootFolder(folder) && (attributes == 22 || attributes == 1046);
}

// What one walk knows: the folders it has reached, and the attributes of the folders it found
// while listing their parents (so it need not ask the file system again).
struct WalkState
{
    // A link leading back to a folder already entered or queued finds its identity here and is not
    // followed.
    std::set<FolderId> reached;
    QHash<QString, int> attributes;
    WalkedFiles *seen = nullptr;
    // Set only when seen is, so a walk without WalkedFiles keeps no file names at all.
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
        // IsDirectory is asked first, so a path that has vanished gives -1 instead of the Failure
        // FileAttributes would throw.
        return IsDirectory(folder) ? FileAttributes(folder) : -1;
    }
};

// Lists one level, then recurses on the next; the caller's list is both input and output. Example:
// from [A/], where A holds B and C and B holds D, this level finds [A/B/, A/C/]. The recursive
// call extends that list to [A/B/, A/C/, A/B/D/], and all of it is appended, giving [A/, A/B/,
// A/C/, A/B/D/].
void walk(QStringList &folders, bool recurse, const Steps::Reporter &report, WalkState &state)
{
    Steps step(WalkTag, report);
    QStringList newFolders;
    step(100, [&] {
        // Given folders are registered before any is listed, so a subfolder that links back to one
        // of them is skipped. Folders found in a parent's listing were registered then.
        for (const QString &folder : folders) {
            if (state.attributes.contains(folder))
                continue; // reached while listing its parent
            if (const auto id = Native::IdOf(folder))
                state.reached.insert(*id);
        }
    });
    // A copy to iterate, since an unreachable folder is removed from folders inside the loop. In a
    // recursive call, that list is the parent level's newFolders.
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
            const Listing listing = listEntries(
                folder, [&](const QString &name) { return state.matches && (*state.matches)(name); });
            if (listing.outcome == Listing::Outcome::Unreachable) {
                folders.removeOne(folder);
                return;
            }
            if (listing.outcome == Listing::Outcome::Failed)
                failListing(folder, listing.reason);
            const std::vector<Entry> &entries = listing.entries;
            for (const Entry &entry : entries) {
                if (!entry.isFolder)
                    continue;
                YieldToWindowSystem();
                if (entry.bytes.size() >= PathLengthLimit() || HasUnsafeCharacters(entry.bytes))
                    continue;
                // The insert fails for an identity already reached, such as a second link to the
                // same folder, so each folder is queued at most once.
                if (!state.reached.insert(entry.id).second)
                    continue;
                const QString subfolder = folder + entry.name + separator;
                state.attributes.insert(subfolder, entry.attributes);
                newFolders.append(subfolder);
            }
            if (state.seen) {
                // folder ends in a separator, which pathsToAdd puts back itself.
                QStringList files = pathsToAdd(folder.chopped(1), entries);
                state.found += int(files.size());
                state.seen->keep(folder, std::move(files));
            }
            ++state.listed;
            // The check comes after each listed folder, so a stop still keeps that folder's files.
            if (state.keepGoing && !state.keepGoing(state.listed, state.found))
                state.stopped = true;
        });
    }
    // Only the whole next level recurses, which gives the breadth-first order; a stopped walk goes
    // no deeper.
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

// Bytes that do not decode in the system encoding count as unsafe. Otherwise codes below 32, codes
// from 127 to 159, and "?" do.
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

QStringList ListFilesInFolder(const QString &folder, const QString &pattern)
{
    QStringList names;
    // The names come in matchingFiles' sorted order, and a folder that cannot be listed throws.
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
    // The kept files answer for one pattern only, so another pattern, or a folder the walk did not
    // list, is read afresh.
    if (seen && seen->pattern() == pattern) {
        if (const QStringList *files = seen->filesOf(walkedFolder))
            return *files;
    }
    // chopped(1) drops the final separator every walked folder carries.
    const QString folder = walkedFolder.chopped(1);
    return pathsToAdd(folder, matchingFiles(folder, pattern));
}

} // namespace AddFolder
