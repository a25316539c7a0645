/*
 * Tests how the window program takes the documents it is given: which file names count as
 * documents, and how Form1::OpenDocuments adds files, folders, relative paths and file addresses
 * in order. It also checks how paths that cannot be added are reported in a single warning box.
 * Further cases start the built program as separate processes with a private runtime folder, to
 * see a second start hand its documents to the first, the start options, and the behaviour when no
 * display is reachable.
 */
#include "app/AppTitle.h"
#include "app/Form1.h"
#include "filelist/DocumentArguments.h"
#include "platform/ReportList.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// A tree of documents: top.odt, notes.txt, and sub/ with b.odt, c.ODT, ~lock.odt, other.txt.
struct DocumentTree
{
    DocumentTree()
    {
        // The tree mixes documents, a plain text file, an upper-case extension and a name starting
        // with a tilde; the folder walk below lists only b.odt and c.ODT from sub, so the tilde
        // file and other.txt are left out.
        for (const char *name : {"top.odt", "notes.txt", "template.ott", "sub/b.odt", "sub/c.ODT", "sub/~lock.odt", "sub/other.txt"})
            TouchFile(path(QString::fromUtf8(name)));
    }
    QString path(const QString &relative) const { return dir.filePath(relative); }
    // The temporary folder and all files in it are removed when the tree is destroyed at the end
    // of each test.
    QTemporaryDir dir;
};

// The window program, started offscreen with its own runtime folder.
struct Program
{
    explicit Program(const QString &runtimeFolder)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Processes given the same runtime folder are the ones expected to reach each other, as
        // the hand-over test relies on; a fresh temporary folder per test keeps tests apart.
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtimeFolder);
        // The offscreen platform lets the window start without any display.
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        process.setProcessEnvironment(environment);
    }
    QProcess process;
};

// Asks a separate --list-documents run for the list held by the window running with this runtime
// folder.
QStringList runningList(const QString &runtimeFolder)
{
    Program list(runtimeFolder);
    list.process.start(QStringLiteral(QUILLERY_APP), {u"--list-documents"_s});
    list.process.waitForFinished(10000);
    // A non-zero status, as when no window runs, gives an empty list, which the polling loops
    // below treat as not yet ready.
    if (list.process.exitCode() != 0)
        return {};
    // One path per output line; skipping empty parts drops the empty piece after the final
    // newline.
    return QString::fromUtf8(list.process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}
} // namespace

class TestDocumentArguments : public QObject
{
    Q_OBJECT

private slots:
    // Each test builds its form in its own scope, so no top-level window may outlive the test.
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }

    void openDocumentTextNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        // Accepted extensions match regardless of case, including names with extra dots before the
        // extension.
        for (const char *name : {"a.odt", "A.ODT", "t.ott", "m.odm", "mt.otm", "flat.fodt", "x.y.odt", "w.docx",
                                 "W.DOCM", "t.dotx", "t.dotm", "a.doc", "T.DOT", "r.rtf", "o.sxw", "O.STW"})
            QTest::newRow(name) << QString::fromUtf8(name) << true;
        // Refused: a bare extension, a document extension followed by another one, a spreadsheet
        // extension, a name with no dot, and an extension with an extra letter.
        for (const char *name : {".odt", "a.odt.txt", "a.ods", "aodt", "a.docs", ".doc"})
            QTest::newRow(name) << QString::fromUtf8(name) << false;
    }
    void openDocumentTextNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QCOMPARE(IsDocumentName(name), accepted);
    }

    // Files are appended as the dialog appends one, again when given again; folders are walked
    // as the folder command walks one; relative paths and file addresses count from the folder
    // they were given in.
    void filesAndFoldersInTheirOrder()
    {
        DocumentTree tree;
        TestServices test;
        Form1 form(test.take());
        // Inputs are a relative name, a folder with a trailing slash, a file address built from a
        // native path, and a relative path through . and .. that comes back to top.odt, all
        // resolved against the tree folder passed as the second argument.
        form.OpenDocuments({u"top.odt"_s, u"sub/"_s, QUrl::fromLocalFile(NativePath(tree.path(u"template.ott"_s))).toString(),
                            u"./sub/../top.odt"_s},
                           tree.dir.path());
        // top.odt appears twice because a file given again is appended again, and the folder's
        // documents stand in place of sub/.
        QCOMPARE(ColumnValues(form.ListView1->rows()),
                 (QStringList{NativePath(tree.path(u"top.odt"_s)), NativePath(tree.path(u"sub/b.odt"_s)), NativePath(tree.path(u"sub/c.ODT"_s)),
                              NativePath(tree.path(u"template.ott"_s)), NativePath(tree.path(u"top.odt"_s))}));
        QVERIFY(test.prompts->shown.isEmpty());
        // The form's own record of the file list must match what the list view shows.
        QCOMPARE(form.fileListEntries(), ColumnValues(form.ListView1->rows()));
    }

    // What cannot be added is named in one box, after the rest has been added.
    void pathsThatCannotBeAddedAreNamedOnce()
    {
        DocumentTree tree;
        TestServices test;
        Form1 form(test.take());
        int listedWhenShown = -1;
        // Records the list length at the moment the box appears, proving the box comes only after
        // the addable file was added.
        test.prompts->whenShown = [&](const Prompts::Message &) { listedWhenShown = form.ListView1->count(); };
        form.OpenDocuments({u"gone.odt"_s, u"top.odt"_s, u"notes.txt"_s, u"gone/"_s}, tree.dir.path());
        QCOMPARE(ColumnValues(form.ListView1->rows()), QStringList{NativePath(tree.path(u"top.odt"_s))});
        QCOMPARE(test.prompts->shown.size(), 1);
        QCOMPARE(listedWhenShown, 1);
        const Prompts::Message &box = test.prompts->shown.front();
        // The box holds a heading, then each refused path in the order given, separated by
        // carriage returns, each with its reason. A missing file or folder "does not exist", an
        // existing non-document gets the type message, and the folder's trailing slash is not
        // shown.
        QCOMPARE(box.text, u"These could not be added to the list:\r\r\""_s + NativePath(tree.path(u"gone.odt"_s)) +
                               u"\" does not exist.\r\""_s + NativePath(tree.path(u"notes.txt"_s)) +
                               u"\" is neither an OpenDocument text file nor a Word or RTF document.\r\""_s + NativePath(tree.path(u"gone"_s)) +
                               u"\" does not exist."_s);
        QCOMPARE(box.caption, ApplicationTitle());
        QCOMPARE(box.icon, Prompts::Icon::Warning);
    }

    // The program itself: the documents it is started with are in its list; a second start
    // hands its documents to the running window and ends at once, without a window of its own.
    void laterStartHandsOverAndEnds()
    {
        DocumentTree tree;
        QTemporaryDir runtime;
        Program first(runtime.path());
        // The first instance resolves the relative top.odt against this working folder.
        first.process.setWorkingDirectory(tree.dir.path());
        first.process.start(QStringLiteral(QUILLERY_APP), {u"top.odt"_s});
        QVERIFY(first.process.waitForStarted());
        QStringList listed;
        // Polls every 100 ms for up to 20 s, since the first window needs time to start before it
        // can answer with a non-empty list.
        for (QDeadlineTimer deadline(20000); listed.isEmpty() && !deadline.hasExpired(); QTest::qWait(100))
            listed = runningList(runtime.path());
        QCOMPARE(listed, QStringList{NativePath(tree.path(u"top.odt"_s))});

        Program second(runtime.path());
        // The second start passes native absolute paths: a folder, then a file.
        second.process.start(QStringLiteral(QUILLERY_APP), {NativePath(tree.path(u"sub"_s)), NativePath(tree.path(u"top.odt"_s))});
        // The second start must end by itself with status 0, having handed its documents over
        // instead of opening a window.
        QVERIFY(second.process.waitForFinished(10000));
        QCOMPARE(second.process.exitCode(), 0);
        const QStringList expected{NativePath(tree.path(u"top.odt"_s)), NativePath(tree.path(u"sub/b.odt"_s)), NativePath(tree.path(u"sub/c.ODT"_s)),
                                   NativePath(tree.path(u"top.odt"_s))};
        // The hand-over reaches the first window asynchronously, so the list is polled until it
        // matches or 10 s pass.
        for (QDeadlineTimer deadline(10000); listed != expected && !deadline.hasExpired(); QTest::qWait(100))
            listed = runningList(runtime.path());
        QCOMPARE(listed, expected);
        QCOMPARE(first.process.state(), QProcess::Running);
        // Nothing asks the first window to close, so it is killed; afterwards the list query finds
        // no window.
        first.process.kill();
        first.process.waitForFinished();

        // With no window running there is nothing to list.
        QCOMPARE(runningList(runtime.path()), QStringList());
    }

    void startOptions()
    {
        QProcess help;
        help.start(QStringLiteral(QUILLERY_APP), {u"--help"_s});
        QVERIFY(help.waitForFinished(10000));
        QCOMPARE(help.exitCode(), 0);
        QVERIFY(help.readAllStandardOutput().startsWith("Usage: quillery [FILE|FOLDER]..."));
        QProcess unknown;
        unknown.start(QStringLiteral(QUILLERY_APP), {u"--frobnicate"_s});
        QVERIFY(unknown.waitForFinished(10000));
        // An unknown option ends with status 2 instead of starting a window.
        QCOMPARE(unknown.exitCode(), 2);
    }

    // Without a display the options that need no window work, and the window itself says in
    // one line what it needs instead of aborting.
    void withoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        QTest::newRow("version") << QStringList{u"--version"_s} << 0 << QByteArray("quillery 0.1.0\n") << QByteArray();
        QTest::newRow("help") << QStringList{u"--help"_s} << 0 << QByteArray("Usage: quillery") << QByteArray();
        // Listing with no window running exits 1 and says so on standard error, with nothing on
        // standard output.
        QTest::newRow("list") << QStringList{u"--list-documents"_s} << 1 << QByteArray()
                              << QByteArray("quillery: no Quillery window is running\n");
#ifndef Q_OS_WIN // Windows always has its desktop
        QTest::newRow("window") << QStringList{} << 1 << QByteArray()
                                << QByteArray("quillery: the window needs a graphical display, and none can be "
                                              "reached; quillery-cli works without one\n");
#endif
    }

    void withoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        QTemporaryDir runtime;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Removing the display variables and the platform override leaves the program no display
        // to reach.
        for (const QString &name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
            environment.remove(name);
        // A fresh runtime folder so that --list-documents finds no running window.
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(QUILLERY_APP), arguments);
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), status);
        // Standard output is compared only by its start, so help may continue past its first line;
        // standard error must match exactly.
        QVERIFY(process.readAllStandardOutput().startsWith(out));
        QCOMPARE(process.readAllStandardError(), err);
    }
};

QTEST_MAIN(TestDocumentArguments)
#include "tst_documentarguments.moc"
