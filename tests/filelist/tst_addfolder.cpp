#include "filelist/AddFolder.h"
#include "support/TestHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {
struct Walk
{
    QStringList folders;
    QStringList files;
    QStringList boxes;
};

// Walks the tree and lists the files to add, both by reading each folder again and from what
// the walk saw, which must agree.
Walk walkAndList(const QString &root, const QString &pattern = u"*.odt"_s)
{
    Walk walk;
    walk.folders = {QDir::toNativeSeparators(root) + QDir::separator()};
    AddFolder::WalkedFiles seen(pattern);
    AddFolder::GetSubDirectories2016(
        walk.folders, true, [&](const QString &description, const QString &, int) { walk.boxes << description; },
        &seen);
    QStringList fromTheWalk;
    for (const QString &folder : std::as_const(walk.folders)) {
        walk.files += AddFolder::FilesToAdd(folder, pattern);
        fromTheWalk += AddFolder::FilesToAdd(folder, pattern, &seen);
    }
    if (fromTheWalk != walk.files)
        qFatal("the walk saw other files than a second listing");
    return walk;
}

// The paths below the root, with "/" between names whatever the platform's separator.
QStringList relative(const QString &root, const QStringList &paths)
{
    QStringList result;
    for (const QString &path : paths)
        result << QDir::fromNativeSeparators(path.mid(root.size() + 1));
    return result;
}

#ifdef Q_OS_WIN
void setAttributes(const QString &path, DWORD attributes)
{
    if (!SetFileAttributesW(QDir::toNativeSeparators(path).toStdWString().c_str(), attributes))
        qFatal("cannot set the attributes of %s", qPrintable(path));
}
#endif

// A symbolic link to a folder; false where the system does not let this user make one that
// leads there (Wine makes links it cannot follow).
bool linkFolder(const QString &target, const QString &link)
{
#ifdef Q_OS_WIN
    return CreateSymbolicLinkW(QDir::toNativeSeparators(link).toStdWString().c_str(),
                               QDir::toNativeSeparators(target).toStdWString().c_str(),
                               SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
           QFileInfo(link).isDir();
#else
    return QFile::link(target, link);
#endif
}
} // namespace

class TestAddFolder : public QObject
{
    Q_OBJECT

private slots:
    // The chosen folder's files first, then each level of subfolders in listing order.
    void walkOrderIsLevelByLevel()
    {
        QTemporaryDir dir;
        const QString root = dir.path();
        for (const char *name : {"b/deep/z.odt", "a/x.odt", "top.odt", "b/y.odt", "a/sub/w.odt", "Another.odt"})
            TouchFile(root + u'/' + QString::fromLatin1(name));
        const Walk walk = walkAndList(root);
        QCOMPARE(relative(root, walk.folders), (QStringList{QString(), u"a/"_s, u"b/"_s, u"a/sub/"_s, u"b/deep/"_s}));
        QCOMPARE(relative(root, walk.files), (QStringList{u"Another.odt"_s, u"top.odt"_s, u"a/x.odt"_s, u"b/y.odt"_s,
                                                          u"a/sub/w.odt"_s, u"b/deep/z.odt"_s}));
        QVERIFY(walk.boxes.isEmpty());
    }

    // Files whose attributes are exactly hidden and archive are left out, as are "~" names.
    // POSIX computes the attributes (hidden: a name beginning with "."); Windows stores them.
    void whichFilesAreAdded()
    {
        QTemporaryDir dir;
        const QString root = dir.path();
#ifdef Q_OS_WIN
        const QString hidden = u"hidden.odt"_s, hiddenReadOnly = u"hidden-readonly.odt"_s;
#else
        const QString hidden = u".hidden.odt"_s, hiddenReadOnly = u".hidden-readonly.odt"_s;
#endif
        for (const QString &name : {u"~lock.odt"_s, u"a~b.odt"_s, u"UPPER.ODT"_s, u"mixed.OdT"_s, hidden, u"notes.txt"_s,
                                    u"odt"_s, u"report.odt.bak"_s, hiddenReadOnly})
            TouchFile(root + u'/' + name);
#ifdef Q_OS_WIN
        setAttributes(root + u'/' + hidden, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
        setAttributes(root + u'/' + hiddenReadOnly,
                      FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
        setAttributes(root + u"/notes.txt", FILE_ATTRIBUTE_ARCHIVE);
#else
        QFile::setPermissions(root + u'/' + hiddenReadOnly, QFileDevice::ReadOwner);
#endif
        QDir(root).mkdir(u"folder.odt"_s);
        const Walk walk = walkAndList(root);
        QStringList kept{hiddenReadOnly, u"a~b.odt"_s, u"mixed.OdT"_s, u"UPPER.ODT"_s};
        std::sort(kept.begin(), kept.end(), [](const QString &a, const QString &b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
        QCOMPARE(relative(root, walk.files), kept);
        QCOMPARE(AddFolder::FileAttributes(root + u'/' + hidden), 34);
        QCOMPARE(AddFolder::FileAttributes(root + u'/' + hiddenReadOnly), 35);
        QCOMPARE(AddFolder::FileAttributes(root + u"/notes.txt"), 32);
        QCOMPARE(AddFolder::FileAttributes(root + u"/folder.odt"), 16);
    }

#ifdef Q_OS_WIN
    // Windows' own attributes: a hidden system folder is not scanned, and a file whose
    // attributes are other than exactly hidden and archive is kept.
    void nativeAttributes()
    {
        QTemporaryDir dir;
        const QString root = dir.path();
        for (const char *name : {"guarded/lost.odt", "system.odt", "plain/kept.odt"})
            TouchFile(root + u'/' + QString::fromLatin1(name));
        setAttributes(root + u"/guarded", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY);
        setAttributes(root + u"/system.odt", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
        QCOMPARE(AddFolder::FileAttributes(root + u"/guarded"), 22);
        QCOMPARE(AddFolder::FileAttributes(root + u"/system.odt"), 38);
        QCOMPARE(relative(root, walkAndList(root).files), (QStringList{u"system.odt"_s, u"plain/kept.odt"_s}));
    }
#endif

    void everyFileWithTheStarDotStarPattern()
    {
        QTemporaryDir dir;
        const QString root = dir.path();
        for (const char *name : {"a.odt", "b.txt", "noextension", "~skip.doc", "sub/c.png"})
            TouchFile(root + u'/' + QString::fromLatin1(name));
        QCOMPARE(relative(root, walkAndList(root, u"*.*"_s).files),
                 (QStringList{u"a.odt"_s, u"b.txt"_s, u"noextension"_s, u"sub/c.png"_s}));
    }

    void hiddenFoldersAreScanned()
    {
        QTemporaryDir dir;
        TouchFile(dir.path() + u"/.hidden/inside.odt");
        QCOMPARE(relative(dir.path(), walkAndList(dir.path()).files), QStringList{u".hidden/inside.odt"_s});
    }

    // Names the list cannot hold faithfully are skipped with their whole subtree.
    void unsafeFolderNamesAreSkipped()
    {
        QTemporaryDir dir;
#ifdef Q_OS_WIN
        // Windows refuses control characters and "?" in names; a name the ANSI code page
        // cannot spell comes through as "?".
        if (GetACP() == CP_UTF8)
            QSKIP("The ANSI code page is UTF-8 here: every name can be spelt");
        const QString unspellable = QString::fromWCharArray(L"\x6771\x4eac"); // Tokyo, in Han characters
        QVERIFY(!QString::fromLocal8Bit(unspellable.toLocal8Bit()).contains(unspellable));
        TouchFile(dir.path() + u'/' + unspellable + u"/lost.odt");
#else
        const QByteArray root = QFile::encodeName(dir.path());
        for (const QByteArray &name : {QByteArray("bad\xff"
                                                  "name"),
                                       QByteArray("tab\tname"), QByteArray("what?")}) {
            const QByteArray folder = root + '/' + name;
            QVERIFY(::mkdir(folder.constData(), 0755) == 0);
            const int file = ::open(QByteArray(folder + "/lost.odt").constData(), O_CREAT | O_WRONLY, 0644);
            QVERIFY(file >= 0);
            ::close(file);
        }
        QVERIFY(AddFolder::HasUnsafeCharacters("a\x7f"));
        QVERIFY(AddFolder::HasUnsafeCharacters("\xc2\x85")); // U+0085, a C1 control
        QVERIFY(!AddFolder::HasUnsafeCharacters("Überblick 東京"));
#endif
        TouchFile(dir.path() + u"/fine/kept.odt");
        QCOMPARE(relative(dir.path(), walkAndList(dir.path()).files), QStringList{u"fine/kept.odt"_s});
        QVERIFY(!AddFolder::HasUnsafeCharacters(""));
    }

    // A link back into the tree is not followed round and round: each folder is scanned once.
    void linkLoopIsScannedOnce()
    {
        QTemporaryDir dir;
        TouchFile(dir.path() + u"/a/one.odt");
        TouchFile(dir.path() + u"/a/b/two.odt");
        if (!linkFolder(dir.path() + u"/a", dir.path() + u"/a/b/back"))
            QSKIP("This system does not let the test make a symbolic link that leads to a folder");
        QVERIFY(linkFolder(dir.path(), dir.path() + u"/a/top"));
        QCOMPARE(AddFolder::FileAttributes(dir.path() + u"/a/top"), AddFolder::Link | AddFolder::Directory);
        const Walk walk = walkAndList(dir.path());
        QCOMPARE(relative(dir.path(), walk.files), (QStringList{u"a/one.odt"_s, u"a/b/two.odt"_s}));
    }

    // A folder that denies access is left out; the rest of the scan completes without a box.
    void unreadableSubfolderIsLeftOut()
    {
#ifdef Q_OS_WIN
        QSKIP("Denying a folder to the test's own user takes POSIX permissions and a second user");
#else
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                      QFileDevice::ExeOther));
        TouchFile(dir.path() + u"/open/seen.odt");
        TouchFile(dir.path() + u"/closed/unseen.odt");
        TouchFile(dir.path() + u"/zz.odt");
        for (const QString &folder : {QString(dir.path() + u"/open"), dir.path()})
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadOther | QFileDevice::ExeOther);
        QFile::setPermissions(dir.path() + u"/closed",
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Access rules do not hold for root, so the walk runs as an ordinary user then, from a
        // copy of the probe that user can reach wherever the build is.
        const QString probeCopy = dir.filePath(u"walk_probe"_s);
        QVERIFY(QFile::copy(QStringLiteral(WALK_PROBE), probeCopy));
        QVERIFY(QFile::setPermissions(probeCopy, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                     | QFileDevice::ExeOther));
        QProcess probe;
        probe.setChildProcessModifier([] {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(3);
        });
        probe.start(probeCopy, {dir.path()});
        QVERIFY(probe.waitForFinished(30000));
        QCOMPARE(probe.exitCode(), 0);
        const QStringList lines =
            QString::fromLocal8Bit(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(relative(dir.path(), lines), (QStringList{u"zz.odt"_s, u"open/seen.odt"_s}));
        QFile::setPermissions(dir.path() + u"/closed",
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
#endif
    }

    void listingAndTests()
    {
        QTemporaryDir dir;
        TouchFile(dir.path() + u"/Report.ODT");
        TouchFile(dir.path() + u"/a.odt");
        QDir(dir.path()).mkdir(u"sub.odt"_s);
        QCOMPARE(AddFolder::ListFilesInFolder(dir.path(), u"*.odt"_s), (QStringList{u"a.odt"_s, u"Report.ODT"_s}));
        QCOMPARE(AddFolder::ListFilesInFolder(dir.path() + u"/sub.odt", u"*.*"_s), QStringList());
        QVERIFY(AddFolder::FileExistsOnDisk(dir.path() + u"/a.odt"));
        QVERIFY(!AddFolder::FileExistsOnDisk(dir.path() + u"/sub.odt"));
        QVERIFY(!AddFolder::FileExistsOnDisk(dir.path() + u"/missing.odt"));
        QVERIFY(AddFolder::IsDirectory(dir.path() + u"/sub.odt"));
        QVERIFY(!AddFolder::IsDirectory(dir.path() + u"/a.odt"));
        QVERIFY(!AddFolder::IsDirectory(QString()));
        QVERIFY_THROWS_EXCEPTION(std::exception, AddFolder::ListFilesInFolder(dir.path() + u"/gone", u"*.*"_s));
    }
};

QTEST_GUILESS_MAIN(TestAddFolder)
#include "tst_addfolder.moc"
