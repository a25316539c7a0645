/*
 * Pins the exact bytes and text of the result writers: the padded, tab-separated text file, the
 * comma-delimited file, the clipboard text, and a save that fails partway. Each case fills a
 * checkable ReportListModel through fill, runs a writer against an in-memory buffer through
 * written, and compares the result with the expected data of its row. FullDevice refuses writes
 * beyond a byte budget, so the last test can show that SaveFileSafely leaves the earlier file and
 * folder as they were.
 */
#include "output/CopyResults.h"
#include "output/ResultColumns.h"
#include "output/SafeSave.h"
#include "output/SaveComma.h"
#include "output/SaveList.h"
#include "platform/Failure.h"
#include "platform/QtPlatform.h"
#include "platform/ReportListModel.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace Qt::StringLiterals;

namespace {
// The first value becomes the row text and the rest its further column values; rows are checked
// unless a case says otherwise.
struct Row
{
    QStringList values;
    bool checked = true;
};

// A results list: captions, then rows.
void fill(ReportListModel &list, const QStringList &captions, const QList<Row> &rows)
{
    // Made checkable so each row's check state is kept, which the writers that leave out unchecked
    // rows depend on.
    list.setCheckable(true);
    for (const QString &caption : captions)
        list.addColumn(caption);
    for (const Row &row : rows) {
        // Needs at least one value, since front() is read; right after the append, count() is the
        // one-based position of the new row, which setChecked takes.
        list.append(row.values.front(), row.values.mid(1));
        list.setChecked(list.count(), row.checked);
    }
}

// Gives back every byte the writer put into a write-only QBuffer, so cases compare padding, tabs
// and CR LF exactly.
QByteArray written(const std::function<void(QIODevice &)> &write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    write(buffer);
    return buffer.data();
}

const QStringList oneColumn{u"Results"_s};
const QStringList twoColumns{u"Source Filename"_s, u"Extraction Results"_s};

// A device that takes only so many bytes, as a full disk does.
class FullDevice final : public QIODevice
{
public:
    // Opens itself at once so writers need not; room is the total number of bytes it will ever
    // accept.
    explicit FullDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // A call larger than the room left fails whole with -1 and takes nothing, while smaller calls
    // use the room up; with room 4, a 10-byte call fails.
    qint64 writeData(const char *, qint64 length) override
    {
        if (length > m_room) {
            setErrorString(u"No space left on device"_s);
            return -1;
        }
        m_room -= length;
        return length;
    }

private:
    qint64 m_room;
};
} // namespace

// Lets QTest data columns and QFETCH carry row lists.
Q_DECLARE_METATYPE(QList<Row>)

class TestWriters : public QObject
{
    Q_OBJECT

private slots:
    void textFile_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<Row>>("rows");
        QTest::addColumn<QByteArray>("bytes");
        // Every cell is padded to its column width and followed by a tab, and each line ends in CR
        // LF; here the width is 13 from "thirteen char", beating the 7 of "Results".
        QTest::newRow("one column, width from the longest row")
            << oneColumn << QList<Row>{{{u"ab"_s}}, {{u"thirteen char"_s}}}
            << QByteArray("Results      \t\r\nab           \t\r\nthirteen char\t\r\n");
        QTest::newRow("two columns")
            << twoColumns << QList<Row>{{{u"/a.odt"_s, u"Line"_s}}, {{u"/docs/b.odt"_s, u"x"_s}}}
            << QByteArray("Source Filename\tExtraction Results\t\r\n/a.odt         \tLine              \t\r\n"
                          "/docs/b.odt    \tx                 \t\r\n");
        // The unchecked row is not written, yet its 17 characters still set the width, so
        // "Results" gets 10 spaces.
        QTest::newRow("unchecked row left out but counted")
            << oneColumn << QList<Row>{{{u"kept"_s}}, {{u"left out but long"_s}, false}}
            << QByteArray("Results          \t\r\nkept             \t\r\n");
        // With no rows the width is the caption's own 7, so nothing is padded.
        QTest::newRow("empty list") << oneColumn << QList<Row>{} << QByteArray("Results\t\r\n");
        // A row with only its text gets an empty second cell padded to 18, the length of
        // "Extraction Results".
        QTest::newRow("row from the one-column layout under two columns")
            << twoColumns << QList<Row>{{{u"only text"_s}}}
            << QByteArray("Source Filename\tExtraction Results\t\r\nonly text      \t                  \t\r\n");
#ifdef Q_OS_WIN
        // The ANSI code page of Western Europe and the Americas; what it lacks becomes "?".
        if (GetACP() == 1252)
            QTest::newRow("non-ASCII in the system encoding")
                << oneColumn << QList<Row>{{{u"Größe 東京"_s}}} << QByteArray("Results \t\r\nGr\xf6\xdf" "e ??\t\r\n");
#else
        // Width counts characters, not bytes: the value has 8 characters, so "Results" gets one
        // space, while the bytes follow the system encoding.
        QTest::newRow("non-ASCII in the system encoding") << oneColumn << QList<Row>{{{u"Größe 東京"_s}}}
                                                          << QByteArray("Results \t\r\nGr\xc3\xb6\xc3\x9f"
                                                                        "e \xe6\x9d\xb1\xe4\xba\xac\t\r\n");
#endif
        // Tab and CR inside a value are neither escaped nor treated specially: 5 characters padded
        // to 7.
        QTest::newRow("tab and CR written unchanged")
            << oneColumn << QList<Row>{{{u"a\tb\rc"_s}}} << QByteArray("Results\t\r\na\tb\rc  \t\r\n");
    }
    void textFile()
    {
        QFETCH(QStringList, captions);
        QFETCH(QList<Row>, rows);
        QFETCH(QByteArray, bytes);
        ReportListModel list;
        fill(list, captions, rows);
        QCOMPARE(written([&](QIODevice &device) { SaveList::WriteResultsAsText(list, device); }), bytes);
    }

    // Widths taken while the text was short stay in force: the grown value is written whole,
    // neither cut nor padded, ahead of its tab.
    void valueLongerThanItsColumn()
    {
        ReportListModel list;
        fill(list, oneColumn, {{{u"short"_s}}});
        const std::vector<int> widths = ResultColumnWidths(list, true);
        list.setText(1, u"grown much longer"_s);
        QCOMPARE(written([&](QIODevice &device) { SaveList::WriteTextLines(list, widths, device); }),
                 QByteArray("Results\t\r\ngrown much longer\t\r\n"));
    }

    void commaFile_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<Row>>("rows");
        QTest::addColumn<QByteArray>("bytes");
        // One column writes no caption line, and each line but the last ends in a comma before CR
        // LF.
        QTest::newRow("one column, three rows")
            << oneColumn << QList<Row>{{{u"a"_s}}, {{u"b"_s}}, {{u"c"_s}}} << QByteArray("a,\r\nb,\r\nc\r\n");
        QTest::newRow("one column, one row") << oneColumn << QList<Row>{{{u"a"_s}}} << QByteArray("a\r\n");
        // With two columns the caption line comes first and ends in a comma, while the data lines
        // have none.
        QTest::newRow("two columns") << twoColumns << QList<Row>{{{u"/a.odt"_s, u"x"_s}}, {{u"/b.odt"_s, u"y"_s}}}
                                     << QByteArray("Source Filename,Extraction Results,\r\n/a.odt,x\r\n/b.odt,y\r\n");
        // No rows and one column give no bytes at all; with two columns only the caption line is
        // written.
        QTest::newRow("empty one column") << oneColumn << QList<Row>{} << QByteArray();
        QTest::newRow("empty two columns")
            << twoColumns << QList<Row>{} << QByteArray("Source Filename,Extraction Results,\r\n");
        // Commas and quotes in values go out unquoted, and unlike the text file unchecked rows are
        // written.
        QTest::newRow("no quoting, unchecked written")
            << oneColumn << QList<Row>{{{u"a,\"b\""_s}, false}, {{u"c"_s}}} << QByteArray("a,\"b\",\r\nc\r\n");
#ifdef Q_OS_WIN
        if (GetACP() == 1252)
            QTest::newRow("non-ASCII") << oneColumn << QList<Row>{{{u"é"_s}}} << QByteArray("\xe9\r\n");
#else
        QTest::newRow("non-ASCII") << oneColumn << QList<Row>{{{u"é"_s}}} << QByteArray("\xc3\xa9\r\n");
#endif
    }
    void commaFile()
    {
        QFETCH(QStringList, captions);
        QFETCH(QList<Row>, rows);
        QFETCH(QByteArray, bytes);
        ReportListModel list;
        fill(list, captions, rows);
        QCOMPARE(written([&](QIODevice &device) { SaveComma::WriteResultsCommaDelimited(list, device); }), bytes);
    }

    void clipboardText_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<Row>>("rows");
        QTest::addColumn<QString>("text");
        // No caption line; the padding of the last column is trimmed, so only its value and CR LF
        // remain.
        QTest::newRow("one column: padding removed again")
            << oneColumn << QList<Row>{{{u"ab"_s}}, {{u"abcdef"_s}}} << u"ab\r\nabcdef\r\n"_s;
        // Inner columns keep padding to their widest value, 4 from "abcd", then a tab; the last
        // column has no tab after it.
        QTest::newRow("two columns") << twoColumns << QList<Row>{{{u"a"_s, u"b"_s}}, {{u"abcd"_s, u"ef"_s}}}
                                     << u"a   \tb\r\nabcd\tef\r\n"_s;
        QTest::newRow("trailing spaces of the last column lost")
            << oneColumn << QList<Row>{{{u"word   "_s}}} << u"word\r\n"_s;
        QTest::newRow("tab in a value kept") << oneColumn << QList<Row>{{{u"a\tb"_s}}} << u"a\tb\r\n"_s;
        QTest::newRow("unchecked rows left out")
            << oneColumn << QList<Row>{{{u"x"_s}, false}, {{u"y"_s}}} << u"y\r\n"_s;
        // With every row unchecked the text is empty.
        QTest::newRow("all unchecked") << oneColumn << QList<Row>{{{u"x"_s}, false}} << QString();
    }
    void clipboardText()
    {
        QFETCH(QStringList, captions);
        QFETCH(QList<Row>, rows);
        QFETCH(QString, text);
        ReportListModel list;
        fill(list, captions, rows);
        QCOMPARE(ResultsClipboardText(list), text);
    }

    // The real clipboard under the offscreen platform.
    void copyToTheClipboard()
    {
        QtClipboard clipboard;
        QGuiApplication::clipboard()->setText(u"before"_s);
        ReportListModel list;
        fill(list, oneColumn, {});
        // A list with no rows leaves the clipboard as it was.
        CopyResultsToClipboard(list, clipboard);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"before"_s);
        list.append(u"ab"_s);
        list.append(u"abcdef"_s);
        CopyResultsToClipboard(list, clipboard);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"ab\r\nabcdef\r\n"_s);
    }

    void failedWriteKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"results.txt"_s);
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old content");
        old.close();
        ReportListModel list;
        fill(list, oneColumn, {{{u"new"_s}}});
        // The callback writes through the device SaveFileSafely hands it, then sends the results
        // into a FullDevice with room for only 4 bytes; the test expects this to end in a Failure
        // out of SaveFileSafely.
        QVERIFY_THROWS_EXCEPTION(Failure, SaveFileSafely(path, [&](QIODevice &device) {
                                     WriteAll(device, "partial");
                                     FullDevice full(4);
                                     SaveList::WriteResultsAsText(list, full);
                                 }));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old content"));
        // Only the original file remains in the folder, so nothing partial is left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"results.txt"_s});
    }
};

// Builds a GUI application object, which the clipboard test needs.
QTEST_MAIN(TestWriters)
#include "tst_writers.moc"
