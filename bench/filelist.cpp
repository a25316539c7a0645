// The folder scan against find(1) on the same tree, and the file list with 100,000 entries.
// Usage: bench_filelist [TREE]   (default: a tree of 10,000 folders and 100,000 files made in /tmp)
#include "filelist/FileList.h"
#include "EventLoopProbe.h"
#include "filelist/AddFolder.h"
#include "filelist/FilenameFilters.h"
#include "platform/ReportList.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <cstdio>

namespace {
// 10 top folders, each with 10 subfolders, each with 100 leaf folders: 10,110 folders. Every
// leaf holds 10 files, half of them .odt (some in capitals), so 101,000 files in all.
void makeTree(const QString &root)
{
    // 10 × 10 × 100 gives 10,000 leaf folders; together with the 10 top and 100 middle folders
    // that makes 10,110.
    for (int a = 0; a < 10; ++a) {
        for (int b = 0; b < 10; ++b) {
            for (int c = 0; c < 100; ++c) {
                const QString leaf = QStringLiteral("%1/top%2/mid%3/leaf%4").arg(root).arg(a).arg(b).arg(c);
                QDir().mkpath(leaf);
                for (int f = 0; f < 10; ++f) {
                    // Odd f gives notesN.txt and even f gives reportN.odt, with f == 4 spelled
                    // .ODT, so each leaf holds five matching files, one of them in capitals.
                    const QString name = f % 2 ? QStringLiteral("notes%1.txt").arg(f)
                                               : QStringLiteral("report%1.%2").arg(f).arg(f == 4 ? u"ODT" : u"odt");
                    // Opening a file for writing creates it empty; the QFile closes it when it is
                    // destroyed.
                    QFile(leaf + u'/' + name).open(QIODevice::WriteOnly);
                }
            }
        }
        // One summary.odt per top folder adds 10 matching files to the 50,000 in the leaves.
        QFile(QStringLiteral("%1/top%2/summary.odt").arg(root).arg(a)).open(QIODevice::WriteOnly);
    }
}
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/quillery-scan-tree");
    // The tree is built only when the root is missing; an existing tree is used as it stands.
    if (!QDir(root).exists()) {
        std::printf("making the tree in %s ...\n", qPrintable(root));
        makeTree(root);
    }
    // Warm the file system cache for both contenders alike.
    QProcess warm;
    // Its output is thrown away; this run only brings the tree into the cache.
    warm.setStandardOutputFile(QProcess::nullDevice());
    warm.start(QStringLiteral("find"), {root, QStringLiteral("-iname"), QStringLiteral("*.odt")});
    warm.waitForFinished(-1);

    QElapsedTimer timer;
    timer.start();
    QProcess find;
    find.start(QStringLiteral("find"), {root, QStringLiteral("-iname"), QStringLiteral("*.odt")});
    find.waitForFinished(-1);
    const qint64 findMs = timer.elapsed();
    // Counts the newline-ended lines of find's output, one for each matching path.
    const int found = int(find.readAllStandardOutput().count('\n'));

    ReportList list;
    list.addColumn(QStringLiteral(" Writer File(s)"), 7000);
    list.show();
    EventLoopProbe probe;
    probe.start();
    timer.restart();
    // The trailing slash is part of the root entry. After the walk, this list is scanned folder by
    // folder and its size is printed as the folder count.
    QStringList folders{root + u'/'};
    AddFolder::WalkedFiles seen(QStringLiteral("*.odt"));
    AddFolder::GetSubDirectories2016(
        folders, true, [](const QString &, const QString &, int) {}, &seen);
    for (const QString &folder : std::as_const(folders)) {
        // Each folder's files are taken with the walker's own pattern and with seen passed along.
        for (const QString &path : AddFolder::FilesToAdd(folder, seen.pattern(), &seen))
            AppendFileEntry(list.rows(), path);
    }
    const qint64 scanMs = timer.elapsed();
    const qint64 longestGap = probe.stop();
    std::printf("folder scan: %d folders, %d files added in %lld ms; find -iname '*.odt': %d files in %lld ms "
                "(%.2fx); longest wait of the event loop %lld ms\n",
                int(folders.size()), list.count(), scanMs, found, findMs, double(scanMs) / double(findMs), longestGap);

    // Handling events after clearing keeps the view's work for the removal out of the append time.
    list.clear();
    QApplication::processEvents();
    timer.restart();
    // i % 97 spreads the entries over 97 folder numbers; i = 100 gives archive/3/report-100.odt.
    for (int i = 0; i < 100000; ++i)
        AppendFileEntry(list.rows(),
                        QStringLiteral("/home/user/Documents/archive/%1/report-%2.odt").arg(i % 97).arg(i));
    QApplication::processEvents();
    const qint64 appendMs = timer.elapsed();
    timer.restart();
    // Only a folder number starting with 3 puts "/3" into a path, so folders 3 and 30 to 39 are
    // hit, 11 of the 97.
    Main::RemoveEntriesContaining(list.rows(), QStringLiteral("/3"));
    QApplication::processEvents();
    const qint64 filterMs = timer.elapsed();
    // The count of removed entries is 100,000 minus what the list still holds.
    std::printf("file list: 100000 entries appended and shown in %lld ms; filter removed %d entries in %lld ms\n",
                appendMs, 100000 - list.count(), filterMs);
}
