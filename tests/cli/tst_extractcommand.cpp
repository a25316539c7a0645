/*
 * Runs the quillery-cli extraction commands end to end and compares their standard output,
 * standard error and exit code byte for byte with what each case expects. Most cases run the
 * program through RunQuilleryCli with the fixture folder `documents` as the working directory, so
 * bare names such as "quoting.odt" come back unchanged in source columns and JSON paths. The
 * data-driven slots pair a _data table of argument lists and expected bytes with a slot that
 * fetches one row and runs it. The other slots build temporary folders with copyFixture to test
 * folder walking, --include, --files-from, -o targets, terminal escaping and the order of results
 * when documents are read in parallel.
 */
#include "filelist/FolderDocuments.h"
#include "support/CliRun.h"
#include "support/TestHelpers.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {
// Ends in a slash so that a fixture name can be appended directly, as in documents + name.
const QString documents = QStringLiteral(QUILLERY_TEST_DATA "/documents/");

// The text of quoting.odt: 'Note: [He said "yes, later"', 'and left] done', 'Grüße, 😀 "x"'.
const QByteArray between = "He said \"yes, later\"\rand left";
// The literal is split because a C++ hex escape takes every hex digit that follows it; written as
// one literal, "\x9F" followed by "e" would become a single escape.
const QByteArray lastLine = "Gr\xC3\xBC\xC3\x9F"
                            "e, \xF0\x9F\x98\x80 \"x\"";
// The same as the window's saves write it: in the system's code page, which is UTF-8 here and
// the ANSI code page on Windows (where what the page lacks becomes "?").
const QByteArray savedLastLine = QString::fromUtf8(lastLine).toLocal8Bit();

// Splits at '\n' and skips empty pieces, such as the one after the final newline. A line that is
// not valid JSON still adds an empty QJsonObject, so size checks count it rather than hiding it.
QList<QJsonObject> parseJsonLines(const QByteArray &out)
{
    QList<QJsonObject> objects;
    for (const QByteArray &line : out.split('\n')) {
        if (!line.isEmpty())
            objects << QJsonDocument::fromJson(line).object();
    }
    return objects;
}

// The parent folders are made first because QFile::copy neither creates them nor overwrites an
// existing target. A failing QVERIFY here returns only from this helper, not from the calling
// test.
void copyFixture(const QString &name, const QString &to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    QVERIFY(QFile::copy(documents + name, to));
}
} // namespace

// Each slot starts a fresh process, so cases share no state beyond the fixture files they read.
class TestExtractCommand : public QObject
{
    Q_OBJECT

private slots:
    // Byte for byte what the window's saves write, and quoted CSV, for a piece holding a comma,
    // quotes and a paragraph end, and for a line with letters beyond ASCII and the BMP.
    void formats_data()
    {
        // Each row appends "quoting.odt" to these arguments in formats(), so every row reads that
        // one document.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray line1 = "Note: [He said \"yes, later\"";
        const QByteArray line2 = "and left] done";
        // Plain output ends each piece with '\n'.
        QTest::newRow("plain") << QStringList{u"lines"_s} << line1 + '\n' + line2 + '\n' + lastLine + '\n';
        // With --null a record ends in NUL instead of '\n', the source column is joined by a tab,
        // and the CR paragraph end inside the piece is written as it is.
        QTest::newRow("plain, source, NUL")
            << QStringList{u"between"_s, u"["_s, u"]"_s, u"--source-column"_s, u"--null"_s}
            << "quoting.odt\t" + between + '\0';
        // The header is padded to the widest cell. The piece is 29 characters long, so "Results"
        // (7 characters) gets 22 spaces, and every line ends in a tab and CRLF.
        QTest::newRow("text") << QStringList{u"between"_s, u"["_s, u"]"_s, u"--format"_s, u"text"_s}
                              << "Results" + QByteArray(22, ' ') + "\t\r\n" + between + "\t\r\n";
        // Both columns are padded. "Source Filename" is 15 characters, so "quoting.odt" gets 4
        // spaces. The second column is 27 wide: "Extraction Results" (18) gets 9, line2 (14) gets
        // 13, and the last line, 13 when the emoji counts as two, gets 14.
        QTest::newRow("text, source") << QStringList{u"lines"_s, u"--source-column"_s, u"--format"_s, u"text"_s}
                                      << "Source Filename\tExtraction Results" + QByteArray(9, ' ') + "\t\r\n" +
                                             "quoting.odt    \t" + line1 + "\t\r\n" + "quoting.odt    \t" + line2 +
                                             QByteArray(13, ' ') + "\t\r\n" + "quoting.odt    \t" + savedLastLine +
                                             QByteArray(14, ' ') + "\t\r\n";
        // The comma form neither quotes nor adds a header here. Every row but the last ends in a
        // comma, and the last line is in the local code page.
        QTest::newRow("comma, one column") << QStringList{u"lines"_s, u"--format"_s, u"comma"_s}
                                           << line1 + ",\r\n" + line2 + ",\r\n" + savedLastLine + "\r\n";
        // The header row ends in a comma and the single data row does not. The CR in the piece is
        // not quoted.
        QTest::newRow("comma, source") << QStringList{u"between"_s,         u"["_s,        u"]"_s,
                                                      u"--source-column"_s, u"--format"_s, u"comma"_s}
                                       << "Source Filename,Extraction Results,\r\nquoting.odt," + between + "\r\n";
        // Quoted CSV wraps fields holding a comma, a quote or a CR, and doubles inner quotes. No
        // trailing comma follows.
        QTest::newRow("csv, source")
            << QStringList{u"between"_s, u"["_s, u"]"_s, u"--source-column"_s, u"--format"_s, u"csv"_s}
            << QByteArray(
                   "Source Filename,Extraction Results\r\nquoting.odt,\"He said \"\"yes, later\"\"\rand left\"\r\n");
        // With --bom the output starts with the UTF-8 byte-order mark and keeps the last line in
        // UTF-8 rather than the local code page. line2 contains nothing that needs quoting, so it
        // stays bare.
        QTest::newRow("csv, byte-order mark")
            << QStringList{u"lines"_s, u"--format"_s, u"csv"_s, u"--bom"_s}
            << "\xEF\xBB\xBFResults\r\n\"Note: [He said \"\"yes, later\"\"\"\r\n" + line2 + "\r\n\"Gr\xC3\xBC\xC3\x9F" +
                   "e, \xF0\x9F\x98\x80 \"\"x\"\"\"\r\n";
    }

    void formats()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, expected);
        // The output is compared after stderr and the exit code, so a failing run reports its
        // error message first.
        const CliRun run = RunQuilleryCli(arguments << u"quoting.odt"_s, documents);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, expected);
    }

    // Each result with where it came from; a failed document among them, in its place.
    void jsonLinesCarryWhereEachResultCameFrom()
    {
        // The two texts with --keep-duplicates let one piece yield one row per matching text.
        // missing.odt does not exist and yields an error row.
        const CliRun run =
            RunQuilleryCli({u"sets"_s, u"--text"_s, u"beta"_s, u"--text"_s, u"gamma"_s, u"--keep-duplicates"_s,
                            u"--format"_s, u"jsonl"_s, u"textset.odt"_s, u"missing.odt"_s},
                           documents);
        // Exit status 1 means at least one document failed, yet the results of the others are
        // still printed.
        QCOMPARE(run.exitCode, 1);
        const QList<QJsonObject> objects = parseJsonLines(run.out);
        // Four results come from textset.odt: "Alpha beta", "GAMMA" (case is ignored by default)
        // and "delta gamma beta" twice. The fifth object is the error row.
        QCOMPARE(objects.size(), 5);
        // QJsonObject equality also checks that no keys beyond these four are present.
        QCOMPARE(objects[0], (QJsonObject{{u"path"_s, u"textset.odt"_s},
                                          {u"piece"_s, u"Alpha beta"_s},
                                          {u"line"_s, 1},
                                          {u"match"_s, u"beta"_s}}));
        // The third piece holds "gamma" before "beta", yet its rows follow the order the texts
        // were given: beta first, then gamma.
        QCOMPARE(objects[2].value(u"piece"_s), u"delta gamma beta"_s);
        QCOMPARE(objects[2].value(u"match"_s), u"beta"_s);
        QCOMPARE(objects[3].value(u"match"_s), u"gamma"_s);
        QCOMPARE(objects[3].value(u"line"_s), 3);
        QCOMPARE(objects[4].value(u"path"_s), u"missing.odt"_s);
        QVERIFY(objects[4].value(u"error"_s).toString().contains(u"missing.odt"_s));
        // An error row carries only a path and an error, with no piece.
        QVERIFY(!objects[4].contains(u"piece"_s));
    }

    // Patterns, letter case, lists and counts, as grep users write them. lines.odt holds "Apple
    // pie", "PINEAPPLE", "pie crust", "   ", "Banana split"; textset.odt "Alpha beta", "GAMMA",
    // "delta gamma beta".
    void searchOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("out");
        const QString lines = u"lines.odt"_s;
        const QString textset = u"textset.odt"_s;
        // Case is ignored without --case-sensitive, so the lowercase p and uppercase E both match
        // PINEAPPLE. "pie crust" fails because it ends in t.
        QTest::newRow("regex, case ignored")
            << QStringList{u"containing"_s, u"-E"_s, u"^p\\w+E$"_s, lines} << QByteArray("PINEAPPLE\n");
        // Only "pie crust" starts with a lowercase letter; "   " starts with a space.
        QTest::newRow("regex, case counts")
            << QStringList{u"containing"_s, u"--regex"_s, u"--case-sensitive"_s, u"^[a-z]"_s, lines}
            << QByteArray("pie crust\n");
        // Results from the two documents follow the order of the arguments.
        QTest::newRow("Unicode property") << QStringList{u"containing"_s, u"-E"_s, u"\\p{Lu}{3}"_s, lines, textset}
                                          << QByteArray("PINEAPPLE\nGAMMA\n");
        QTest::newRow("literal, case counts")
            << QStringList{u"containing"_s, u"--case-sensitive"_s, u"APPLE"_s, lines} << QByteArray("PINEAPPLE\n");
        QTest::newRow("literal, case ignored")
            << QStringList{u"containing"_s, u"APPLE"_s, lines} << QByteArray("Apple pie\nPINEAPPLE\n");
        // Results are the pieces not ending in e. PINEAPPLE is left out because case is ignored,
        // and the blank "   " piece is kept.
        QTest::newRow("not containing a regex") << QStringList{u"not-containing"_s, u"-E"_s, u"e$"_s, lines}
                                                << QByteArray("pie crust\n   \nBanana split\n");
        // g.mma matches both "GAMMA" and "gamma", and ^alpha matches "Alpha beta". Results keep
        // the order of the document.
        QTest::newRow("a set of regexes")
            << QStringList{u"sets"_s, u"-E"_s, u"--text"_s, u"g.mma"_s, u"--text"_s, u"^alpha"_s, textset}
            << QByteArray("Alpha beta\nGAMMA\ndelta gamma beta\n");
        // Only "Banana split" holds "an". lines.odt is given twice and listed twice, and
        // textset.odt, with no match, is not listed.
        QTest::newRow("files with matches") << QStringList{u"containing"_s, u"-l"_s, u"an"_s, textset, lines, lines}
                                            << QByteArray("lines.odt\nlines.odt\n");
        // The explicit length 12 ("between.odt" plus the NUL) is needed because constructing from
        // a char pointer would stop at the NUL. lines.odt holds no brackets, so it is not listed.
        QTest::newRow("files with matches, NUL")
            << QStringList{u"between"_s, u"--files-with-matches"_s, u"--null"_s, u"["_s,
                           u"]"_s,       u"between.odt"_s,          lines}
            << QByteArray("between.odt\0", 12);
        // "Apple pie" and "pie crust" hold "pie", and "PINEAPPLE" does not. A document with no
        // matches is still printed, with 0.
        QTest::newRow("count, zero included") << QStringList{u"containing"_s, u"-c"_s, u"pie"_s, lines, textset}
                                              << QByteArray("lines.odt\t2\ntextset.odt\t0\n");
        // lines counts every piece, including the blank one: 5.
        QTest::newRow("count of every line")
            << QStringList{u"lines"_s, u"--count"_s, lines} << QByteArray("lines.odt\t5\n");
        // Without --keep-duplicates the piece that matches both texts counts once, giving 3 rather
        // than 4.
        QTest::newRow("count, duplicates dropped")
            << QStringList{u"sets"_s, u"-c"_s, u"--text"_s, u"beta"_s, u"--text"_s, u"gamma"_s, textset}
            << QByteArray("textset.odt\t3\n");
        QTest::newRow("count as csv") << QStringList{u"containing"_s, u"-c"_s, u"--format"_s, u"csv"_s, u"pie"_s, lines}
                                      << QByteArray("Source Filename,Count\r\nlines.odt,2\r\n");
        // Count rows and error rows share the JSON-lines form, in argument order.
        QTest::newRow("count as JSON") << QStringList{u"containing"_s, u"-c"_s, u"--format"_s, u"jsonl"_s,
                                                      u"pie"_s,        lines,   u"gone.odt"_s}
                                       << QByteArray("{\"path\":\"lines.odt\",\"count\":2}\n"
                                                     "{\"path\":\"gone.odt\",\"error\":\"\\\"gone.odt\\\" does "
                                                     "not exist.\"}\n");
        // A JSON list row has only a path. textset.odt, with no match, is left out.
        QTest::newRow("list as JSON") << QStringList{u"containing"_s, u"-l"_s, u"--format"_s, u"jsonl"_s,
                                                     u"pie"_s,        lines,   textset}
                                      << QByteArray("{\"path\":\"lines.odt\"}\n");
    }
    void searchOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, out);
        const CliRun run = RunQuilleryCli(arguments, documents);
        // Only stdout is checked here; exit codes and messages are left to exitStatus.
        QCOMPARE(run.out, out);
    }

    void exitStatus_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        // The status column holds 0 when every document was read, 1 when a document failed or
        // nothing was left to read, and 2 for usage errors, which are refused before any document
        // is read.
        QTest::newRow("all read") << QStringList{u"lines"_s, u"lines.odt"_s, u"trailing.odt"_s} << 0 << QString();
        QTest::newRow("one missing") << QStringList{u"lines"_s, u"lines.odt"_s, u"gone.odt"_s} << 1
                                     << u"quillery-cli: \"gone.odt\" does not exist.\n"_s;
        QTest::newRow("Word document") << QStringList{u"numbers"_s, u"1,7"_s, u"letters.docx"_s} << 0 << QString();
        // The relative path reaches out of the fixture folder into a sibling folder.
        QTest::newRow("damaged document")
            << QStringList{u"lines"_s, u"../hostile/doc-truncated.doc"_s} << 1 << u"doc-truncated.doc\" is damaged"_s;
        QTest::newRow("unknown option") << QStringList{u"lines"_s, u"--frobnicate"_s, u"lines.odt"_s} << 2
                                        << u"frobnicate"_s;
        QTest::newRow("no documents") << QStringList{u"lines"_s} << 2 << u"no documents given"_s;
        QTest::newRow("no search text") << QStringList{u"containing"_s} << 2 << u"missing TEXT"_s;
        QTest::newRow("not a number") << QStringList{u"numbers"_s, u"2,x"_s, u"lines.odt"_s} << 2 << u"\"x\""_s;
        QTest::newRow("empty marker") << QStringList{u"between"_s, u""_s, u"]"_s, u"lines.odt"_s} << 2
                                      << u"must not be empty"_s;
        QTest::newRow("empty set") << QStringList{u"sets"_s, u"lines.odt"_s} << 2 << u"text set is empty"_s;
        // "character 9", counted from one, is the place just past the 8-character pattern. The
        // caret line's 10 spaces are the 2-space indent plus 8.
        QTest::newRow("pattern that does not compile")
            << QStringList{u"sets"_s, u"-E"_s, u"--text"_s, u"ok"_s, u"--text"_s, u"INV-(\\d+"_s, u"lines.odt"_s} << 2
            << u"quillery-cli sets: the pattern \"INV-(\\d+\" does not compile: missing closing parenthesis at "
               u"character 9\n  INV-(\\d+\n          ^\n"_s;
        QTest::newRow("list and count") << QStringList{u"lines"_s, u"-l"_s, u"-c"_s, u"lines.odt"_s} << 2
                                        << u"not both"_s;
        QTest::newRow("a short option in the wrong case")
            << QStringList{u"containing"_s, u"-e"_s, u"x"_s, u"lines.odt"_s} << 2
            << u"unknown option \"-e\"; did you mean \"-E\"?"_s;
        // -E belongs only to the commands that take texts, so between does not recognise it.
        QTest::newRow("regex for a command without texts")
            << QStringList{u"between"_s, u"-E"_s, u"["_s, u"]"_s, u"lines.odt"_s} << 2 << u"unknown option \"-E\""_s;
        QTest::newRow("NUL with csv") << QStringList{u"lines"_s, u"--null"_s, u"--format"_s, u"csv"_s, u"lines.odt"_s}
                                      << 2 << u"--null"_s;
        QTest::newRow("bad source") << QStringList{u"lines"_s, u"--source"_s, u"word"_s, u"lines.odt"_s} << 2
                                    << u"unknown source"_s;
#ifdef Q_OS_WIN
        QTest::newRow("office source in the Windows build")
            << QStringList{u"lines"_s, u"--source"_s, u"office"_s, u"lines.odt"_s} << 2
            << u"cannot drive the office suite"_s;
#endif
        QTest::newRow("mistyped command") << QStringList{u"line"_s, u"lines.odt"_s} << 2
                                          << u"quillery-cli: unknown command \"line\"; did you mean \"lines\"?\n"_s;
        QTest::newRow("mistyped program option")
            << QStringList{u"--versoin"_s} << 2 << u"unknown option \"--versoin\"; did you mean \"--version\"?"_s;
        QTest::newRow("unknown command") << QStringList{u"frobnicate"_s} << 2
                                         << u"quillery-cli: unknown command \"frobnicate\"\n"_s;
        QTest::newRow("mistyped option")
            << QStringList{u"between"_s, u"--keep-duplicate"_s, u"["_s, u"]"_s, u"lines.odt"_s} << 2
            << u"unknown option \"--keep-duplicate\"; did you mean \"--keep-duplicates\"?"_s;
        // Qt's own --help-all is not accepted.
        QTest::newRow("help for Qt's options")
            << QStringList{u"lines"_s, u"--help-all"_s} << 2 << u"unknown option \"--help-all\""_s;
        // An empty --files-from list is not a usage error; it gives exit status 1 and the "nothing
        // to read" message.
        QTest::newRow("empty list") << QStringList{u"lines"_s, u"--files-from"_s, u"/dev/null"_s} << 1
                                    << u"quillery-cli: no documents to read\n"_s;
    }

    void exitStatus()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, error);
        const CliRun run = RunQuilleryCli(arguments, documents);
        // The error column is matched as a substring because most rows give only part of the
        // message. An empty column requires stderr to be empty.
        QCOMPARE(run.exitCode, status);
        if (error.isEmpty())
            QCOMPARE(run.err, QByteArray());
        else
            QVERIFY2(QString::fromUtf8(run.err).contains(error), run.err.constData());
        // A failed document does not stop the others.
        if (arguments.contains(u"gone.odt"_s))
            QVERIFY(run.out.startsWith("Apple pie\n"));
    }

    void helpAndVersion()
    {
        for (const QString &command :
             {u"lines"_s, u"containing"_s, u"not-containing"_s, u"numbers"_s, u"between"_s, u"sets"_s}) {
            // No working folder is given, because --help reads no documents.
            const CliRun run = RunQuilleryCli({command, u"--help"_s});
            QCOMPARE(run.exitCode, 0);
            // The command name is followed by a space, so "lines" cannot be matched by a longer
            // name's usage line.
            QVERIFY2(run.out.startsWith(QByteArray("Usage: quillery-cli " + command.toUtf8() + ' ')),
                     run.out.constData());
        }
        QVERIFY(RunQuilleryCli({u"sets"_s, u"--help"_s}).out.contains("--paragraphs"));
        const CliRun help = RunQuilleryCli({u"--help"_s});
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.out.contains("not-containing TEXT"));
        const CliRun version = RunQuilleryCli({u"--version"_s});
        QCOMPARE(version.exitCode, 0);
        QVERIFY(version.out.startsWith("quillery-cli "));
    }

    // A folder is walked for every kind of document Quillery reads; --include walks it for other
    // names instead.
    void includePatterns()
    {
        QTemporaryDir dir;
        copyFixture(u"trailing.odt"_s, dir.path() + u"/a.odt"_s);
        // The extension's upper case does not stop it from being found, either by the default walk
        // or by --include "*.docx".
        copyFixture(u"letters.docx"_s, dir.path() + u"/b.DOCX"_s);
        copyFixture(u"letters.docx"_s, dir.path() + u"/sub/c.docx"_s);
        QVERIFY(QFile::copy(QStringLiteral(QUILLERY_TEST_DATA "/doc-reference/documents/template_dot.dot"),
                            dir.path() + u"/d.dot"_s));
        QVERIFY(QFile::copy(QStringLiteral(QUILLERY_TEST_DATA "/rtf-reference/documents/table_simple.rtf"),
                            dir.path() + u"/e.rtf"_s));
        QVERIFY(QFile::copy(QStringLiteral(QUILLERY_TEST_DATA "/sxw-reference/documents/heading.sxw"),
                            dir.path() + u"/f.sxw"_s));
        // Not a document kind, so the walk leaves it out.
        QFile(dir.path() + u"/notes.txt"_s).open(QIODevice::WriteOnly);
        const QStringList command{u"numbers"_s, u"1"_s, u"--source-column"_s};
        // NativePath turns separators into the platform's form, as the program prints them.
        const auto path = [&](const QString &relative) { return NativePath(dir.path() + u'/' + relative).toUtf8(); };
        const CliRun every = RunQuilleryCli(command + QStringList{dir.path()});
        QCOMPARE(every.err, QByteArray());
        // Files in a folder come before those of its subfolders, by name. numbers 1 gives each
        // document's first piece.
        QCOMPARE(every.out, path(u"a.odt"_s) + "\tA\n" + path(u"b.DOCX"_s) + "\tA\n" + path(u"d.dot"_s) +
                                "\tA template saved as .dot.\n" + path(u"e.rtf"_s) + "\tBefore the table.\n" +
                                path(u"f.sxw"_s) + "\tHeading one\n" + path(u"sub/c.docx"_s) + "\tA\n");
        // --include replaces the default set of patterns rather than adding to it.
        QCOMPARE(RunQuilleryCli(command + QStringList{u"--include"_s, u"*.odt"_s, dir.path()}).out,
                 path(u"a.odt"_s) + "\tA\n");
        // Repeated --include options add up.
        const CliRun both =
            RunQuilleryCli(command + QStringList{u"--include"_s, u"*.docx"_s, u"--include"_s, u"*.odt"_s, dir.path()});
        QCOMPARE(both.exitCode, 0);
        QCOMPARE(both.out, path(u"a.odt"_s) + "\tA\n" + path(u"b.DOCX"_s) + "\tA\n" + path(u"sub/c.docx"_s) + "\tA\n");
        // Nothing matched is exit status 1, and the message names the pattern.
        const CliRun none = RunQuilleryCli(command + QStringList{u"--include"_s, u"*.wpd"_s, dir.path()});
        QCOMPARE(none.exitCode, 1);
        QVERIFY(none.err.contains("no documents (*.wpd)"));
        // A pattern holding a folder separator is refused as a usage error.
        QCOMPARE(RunQuilleryCli(command + QStringList{u"--include"_s, u"x/*.odt"_s, dir.path()}).exitCode, 2);
    }

    // A folder without documents is named with what was looked for; with nothing at all to
    // read the run says so and fails.
    void folderWithoutDocuments()
    {
        QTemporaryDir dir;
        QFile(dir.path() + u"/notes.txt"_s).open(QIODevice::WriteOnly);
        // The message lists the patterns searched for, joined with ", ".
        const QByteArray named = "quillery-cli: no documents (" + ReadableDocumentPatterns().join(u", "_s).toUtf8() +
                                 ") in the folder \"" + NativePath(dir.path()).toUtf8() + "\"\n";
        const CliRun alone = RunQuilleryCli({u"lines"_s, dir.path()});
        QCOMPARE(alone.exitCode, 1);
        // Both messages are printed, and the run fails because nothing at all was read.
        QCOMPARE(alone.err, named + "quillery-cli: no documents to read\n");
        const CliRun withOthers = RunQuilleryCli({u"lines"_s, dir.path(), documents + u"trailing.odt"});
        // The empty folder still gets its warning, but the run succeeds because another document
        // was read.
        QCOMPARE(withOthers.exitCode, 0);
        QCOMPARE(withOthers.err, named);
        QCOMPARE(withOthers.out, QByteArray("A\nB\n"));
    }

    // On a terminal a piece's paragraph ends (and the path's control characters) are shown as
    // escapes, so lines do not overwrite each other; piped, the bytes are as they are.
    void terminalShowsControlCharacters_data()
    {
        // Each row is run twice, on a pseudo-terminal and through a pipe, with quoting.odt
        // appended.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("onTerminal");
        QTest::addColumn<QByteArray>("piped");
        QTest::newRow("plain") << QStringList{u"between"_s, u"["_s, u"]"_s}
                               << QByteArray("He said \"yes, later\"\\rand left\n") << between + '\n';
        QTest::newRow("source, NUL") << QStringList{u"between"_s, u"["_s, u"]"_s, u"--source-column"_s, u"--null"_s}
                                     << "quoting.odt\t" + QByteArray("He said \"yes, later\"\\rand left") + '\0'
                                     << "quoting.odt\t" + between + '\0';
        // CSV is written unchanged on a terminal too; its CRs stay inside quoted fields.
        const QByteArray csv = "Results\r\n\"He said \"\"yes, later\"\"\rand left\"\r\n";
        QTest::newRow("csv as it is") << QStringList{u"between"_s, u"["_s, u"]"_s, u"--format"_s, u"csv"_s} << csv
                                      << csv;
    }

    void terminalShowsControlCharacters()
    {
#ifdef Q_OS_WIN
        QSKIP("The terminal here is a POSIX pseudo-terminal; Wine gives its programs no console to test with");
#else
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, onTerminal);
        QFETCH(QByteArray, piped);
        arguments << u"quoting.odt"_s;
        // Same arguments on a pseudo-terminal; the piped run below must keep the raw bytes.
        const CliRun terminal = RunQuilleryCliOnTerminal(arguments, documents);
        QCOMPARE(terminal.exitCode, 0);
        QCOMPARE(terminal.out, onTerminal);
        QCOMPARE(RunQuilleryCli(arguments, documents).out, piped);
#endif
    }

    // -o never destroys what it names: a pipe or a device is written straight through, a link
    // is followed and stays a link, a regular file keeps its permissions.
    void outputThatIsNotARegularFile()
    {
#ifdef Q_OS_WIN
        QSKIP("Named pipes, device nodes and symbolic links made in a temporary folder are POSIX things");
#else
        QTemporaryDir dir;
        const QString lines = documents + u"trailing.odt";
        const QString pipe = dir.filePath(u"pipe"_s);
        // 0600 lets only the owner read and write the FIFO.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        // Open for reading first, so that the program's open for writing does not wait.
        const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        const CliRun toPipe = RunQuilleryCli({u"lines"_s, u"-o"_s, pipe, lines});
        QCOMPARE(toPipe.err, QByteArray());
        QCOMPARE(toPipe.exitCode, 0);
        char got[64] = {};
        // Exactly 4 bytes, "A\nB\n". The buffer is zeroed and larger than that, so QByteArray(got)
        // stops at the NUL after the data.
        QCOMPARE(::read(reader, got, sizeof got), ssize_t(4));
        ::close(reader);
        QCOMPARE(QByteArray(got), QByteArray("A\nB\n"));
        // The FIFO is still there and was not replaced by a regular file.
        QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());

        const QString target = dir.filePath(u"target.txt"_s);
        TouchFile(target);
        // Owner read and write plus group read, with nothing for others, so a rewrite that dropped
        // the permissions would show.
        const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(target, permissions));
        const QString link = dir.filePath(u"link.txt"_s);
        QVERIFY(QFile::link(target, link));
        // The program writes through the link into target.txt.
        QCOMPARE(RunQuilleryCli({u"lines"_s, u"-o"_s, link, lines}).exitCode, 0);
        QVERIFY(QFileInfo(link).isSymLink());
        QFile written(target);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("A\nB\n"));
        const auto forThisUser = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
        // The ...User flags describe the running user's own access, which Qt reports alongside the
        // owner bits, so they are masked off before comparing.
        QCOMPARE(QFile::permissions(target) & ~forThisUser, permissions);

        // A device node of our own with the numbers of the full device: every write fails.
        const QString full = dir.filePath(u"full"_s);
        // Making a device node needs privileges, so the test skips when mknod fails.
        if (::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0600, makedev(1, 7)) != 0)
            QSKIP("device nodes cannot be made here (not root)");
        const CliRun toFull = RunQuilleryCli({u"lines"_s, u"-o"_s, full, lines});
        QCOMPARE(toFull.exitCode, 1);
        // The message carries the system's error text for the failed write.
        QCOMPARE(toFull.err, QByteArray("quillery-cli: The file \"" + full.toUtf8() +
                                        "\" could not be saved: No space left on device\n"));
        // The device node must survive the failed write, not be replaced or removed.
        QVERIFY(QFileInfo(full).exists() && !QFileInfo(full).isFile());
#endif
    }

    // A folder is walked as the folder command walks it: "*.odt" only, "~" names left out, and
    // a link back up the tree is not followed round again.
    void folderWithALinkLoop()
    {
        QTemporaryDir dir;
        copyFixture(u"letters.odt"_s, dir.path() + u"/b/letters.odt");
        copyFixture(u"trailing.odt"_s, dir.path() + u"/a.odt");
        // A name starting with "~" is skipped by the walk.
        copyFixture(u"trailing.odt"_s, dir.path() + u"/~lock.odt");
        // Left out by --include "*.odt".
        copyFixture(u"letters.docx"_s, dir.path() + u"/b/letters.docx");
        // b/up points back to the top folder; if it were followed, every file would appear again
        // and again.
        QVERIFY(QFile::link(dir.path(), dir.path() + u"/b/up"));
        const CliRun run =
            RunQuilleryCli({u"numbers"_s, u"1,2"_s, u"--source-column"_s, u"--include"_s, u"*.odt"_s, dir.path()});
        QCOMPARE(run.exitCode, 0);
        const QByteArray a = NativePath(dir.path() + u"/a.odt").toUtf8() + '\t';
        const QByteArray letters = NativePath(dir.path() + u"/b/letters.odt").toUtf8() + '\t';
        // Each file appears once. a.odt's second row has an empty piece, while letters.odt gives
        // "A" and "B".
        QCOMPARE(run.out, a + "A\n" + a + "\n" + letters + "A\n" + letters + "B\n");
    }

    // Names with spaces and line breaks come through a NUL-separated list on standard input,
    // after the documents named as arguments; -o replaces the file whole.
    void filesFromStandardInput()
    {
        QTemporaryDir dir;
        const QString spaced = NativePath(dir.path() + u"/with space.odt");
#ifdef Q_OS_WIN
        // Semicolon stands in for the line break, which Windows does not allow in names.
        const QString broken = NativePath(dir.path() + u"/semi;colon.odt"); // Windows refuses line breaks in names
#else
        const QString broken = dir.path() + u"/line\nbreak.odt";
#endif
        copyFixture(u"letters.odt"_s, spaced);
        copyFixture(u"trailing.odt"_s, broken);
        const QString output = dir.path() + u"/out.jsonl";
        // The output file exists beforehand, so -o must replace it rather than fail or append.
        TouchFile(output);
        // -0 makes the standard-input list NUL-separated. The document named as an argument is
        // read before the listed ones.
        const CliRun run = RunQuilleryCli({u"numbers"_s, u"2"_s, u"--format"_s, u"jsonl"_s, u"--files-from"_s, u"-"_s,
                                           u"-0"_s, u"-o"_s, output, documents + u"lines.odt"},
                                          {}, QFile::encodeName(spaced) + '\0' + QFile::encodeName(broken) + '\0');
        QCOMPARE(run.exitCode, 0);
        // Everything goes to the -o file, so stdout stays empty.
        QCOMPARE(run.out, QByteArray());
        QFile file(output);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QJsonObject> objects = parseJsonLines(file.readAll());
        // One row per document, in order: piece 2 of lines.odt, of the spaced copy of letters.odt,
        // and of the trailing.odt copy, whose second piece is empty.
        QCOMPARE(objects.size(), 3);
        QCOMPARE(objects[0].value(u"piece"_s), u"PINEAPPLE"_s);
        // The path is given back exactly as it was listed, spaces included.
        QCOMPARE(objects[1].value(u"path"_s), spaced);
        QCOMPARE(objects[1].value(u"piece"_s), u"B"_s);
        QCOMPARE(objects[2].value(u"path"_s), broken);
        QCOMPARE(objects[2].value(u"piece"_s), QString());
    }

    // An output file that cannot be written fails the run and leaves nothing behind.
    void unwritableOutput()
    {
        QTemporaryDir dir;
        // The parent folder does not exist, so the file cannot be created.
        const QString output = dir.path() + u"/missing/out.txt";
        const CliRun run = RunQuilleryCli({u"lines"_s, u"-o"_s, output, documents + u"lines.odt"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.contains("out.txt"));
        // Neither the missing folder nor a partial file is left behind.
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    // The README's recipe for many machines, run here as two jobs over small chunks, gives the
    // rows one process gives, duplicates across chunks dropped as one process drops them.
    void fanOutGivesTheRowsOfOneProcess_data()
    {
        QTest::addColumn<QStringList>("command");
        QTest::newRow("sets") << QStringList{u"sets"_s, u"--text"_s, u"the"_s, u"--text"_s, u"a"_s};
        QTest::newRow("between, source") << QStringList{u"between"_s, u"e"_s, u"e"_s, u"--source-column"_s};
        QTest::newRow("lines") << QStringList{u"lines"_s};
    }

    void fanOutGivesTheRowsOfOneProcess()
    {
        // Both programs are needed by the script, so the test skips when either is absent.
        if (QStandardPaths::findExecutable(u"parallel"_s).isEmpty() ||
            QStandardPaths::findExecutable(u"jq"_s).isEmpty())
            QSKIP("GNU parallel and jq are not installed");
        QFETCH(QStringList, command);
        const QString samples = QStringLiteral(QUILLERY_SOURCE_DIR "/samples/");
        QByteArray list;
        // Every sample is listed twice, so duplicates fall across different chunks and must still
        // be dropped once.
        for (int copy = 0; copy < 2; ++copy) {
            for (const QString &name : QDir(samples).entryList({u"*.odt"_s}, QDir::Files, QDir::Name))
                list += QFile::encodeName(samples + name) + '\n';
        }
        const CliRun one =
            RunQuilleryCli(command + QStringList{u"--format"_s, u"jsonl"_s, u"--files-from"_s, u"-"_s}, {}, list);
        QCOMPARE(one.exitCode, 0);

        QProcess fanOut;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The script finds the program to run through this variable.
        environment.insert(u"QUILLERY_CLI"_s, QStringLiteral(QUILLERY_CLI));
        fanOut.setProcessEnvironment(environment);
        fanOut.start(u"bash"_s, QStringList{QStringLiteral(QUILLERY_SOURCE_DIR "/scripts/fan-out.sh"), u"-S"_s,
                                            u"2/:"_s, u"-N"_s, u"2"_s} +
                                    command);
        fanOut.write(list);
        // Closing the channel lets the script see the end of the list.
        fanOut.closeWriteChannel();
        // The wait is 120000 ms, two minutes.
        QVERIFY(fanOut.waitForFinished(120000));
        QCOMPARE(fanOut.readAllStandardError(), QByteArray());
        QCOMPARE(fanOut.exitCode(), 0);
        const QByteArray merged = fanOut.readAllStandardOutput();
        // Guards against both outputs being trivially equal because they are empty.
        QVERIFY(one.out.count('\n') > 10);
        QCOMPARE(merged, one.out);
    }

    // Reading ahead in parallel keeps the results in the order of the documents.
    void jobsKeepTheOrder()
    {
        const QString reference = QStringLiteral(QUILLERY_TEST_DATA "/odt-reference/documents");
        // The folder is named twice, so the same documents are read again later in the run.
        const QStringList arguments{u"lines"_s, u"--source-column"_s, reference, reference};
        const CliRun one = RunQuilleryCli(arguments + QStringList{u"--jobs"_s, u"1"_s});
        const CliRun four = RunQuilleryCli(arguments + QStringList{u"--jobs"_s, u"4"_s});
        QCOMPARE(one.exitCode, four.exitCode);
        // Enough lines that parallel reading would reorder them if order were not kept.
        QVERIFY(one.out.count('\n') > 100);
        QCOMPARE(four.out, one.out);
    }
};

// Runs the test with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestExtractCommand)
#include "tst_extractcommand.moc"
