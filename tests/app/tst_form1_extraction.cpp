/*
 * Drives the main form's extraction commands and checks the rows they leave in the results list
 * and the prompts they show. Each test builds a Window from document names, clicks a command
 * button, then compares column values and the message texts recorded by the test services'
 * prompts. init makes every yield process pending events, so clicks and typing queued during a run
 * are handled mid-run. The source's beforeRead hook lets a test act between document reads.
 * cleanup requires every top-level widget to be gone, so each Window must tear down its form
 * before the test returns.
 */
#include "app/Form1.h"
#include "platform/ReportList.h"
#include "platform/Yield.h"
#include "support/HookedWindow.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Prefix for bare document names, fixed at build time from QUILLERY_TEST_DATA; it ends in a slash
// so a name can be appended directly.
const QString documents = QStringLiteral(QUILLERY_TEST_DATA "/documents/");

// A started main window with the given documents (file names here, or paths) in its file list.
struct Window : HookedWindow
{
    // The resolved paths go to HookedWindow, which starts the form with them already in its file
    // list.
    explicit Window(const QStringList &files) : HookedWindow(pathsOf(files)) {}

    // An entry containing a slash is kept as given, so "/nowhere/missing.odt" stays as it is while
    // "lines.odt" becomes documents + "lines.odt"; order and duplicates are kept.
    static QStringList pathsOf(const QStringList &files)
    {
        QStringList paths;
        for (const QString &file : files)
            paths << (file.contains(u'/') ? file : documents + file);
        return paths;
    }
};
} // namespace

class TestForm1Extraction : public QObject
{
    Q_OBJECT

private slots:
    // This runs before every test function, so each test starts with yields that process events;
    // the mid-run input tests depend on this.
    void init() { setYieldAlwaysProcesses(true); }
    // Fails the test if any top-level widget outlives it, which checks that the Window destroyed
    // the form it started.
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }

    // With an empty file list, the run stops at a single "No files added." prompt with no icon,
    // keeps the one "Results" column and leaves extraction not busy.
    void noFilesAdded()
    {
        Window window({});
        window.form->PushButton7->click();
        QCOMPARE(MessageTexts(*window.test.prompts), QStringList{u"No files added."_s});
        QCOMPARE(window.test.prompts->shown[0].icon, Prompts::Icon::None);
        QCOMPARE(window.form->ListView2->rows().columnCaption(1), u"Results"_s);
        QVERIFY(!window.form->extractionBusy());
    }

    // The rows follow the file list: trailing.odt's A and B come first, then lines.odt's five
    // lines. The line of three spaces is kept, so blank-looking lines are not dropped.
    void extractAllLines()
    {
        Window window({u"trailing.odt"_s, u"lines.odt"_s});
        window.form->PushButton7->click();
        QCOMPARE(
            ColumnValues(window.form->ListView2->rows(), 1),
            (QStringList{u"A"_s, u"B"_s, u"Apple pie"_s, u"PINEAPPLE"_s, u"pie crust"_s, u"   "_s, u"Banana split"_s}));
        QCOMPARE(MessageTexts(*window.test.prompts), QStringList{u"Done."_s});
        QCOMPARE(window.form->pointerMode(), int(PointerArrow));
        // A second run appends every line again.
        window.form->PushButton7->click();
        // 7 rows from the first run plus 7 from the second give 14, so a run never clears earlier
        // results.
        QCOMPARE(window.form->ListView2->count(), 14);
    }

    // Ticking Check14 switches the results to two columns, with the source path in column 1 and
    // the line in column 2. The row added before the run keeps its text in column 1 and gets an
    // empty column 2.
    void withTheSourceColumn()
    {
        Window window({u"trailing.odt"_s});
        window.form->ListView2->append(u"earlier"_s);
        window.form->Check14->setChecked(true);
        window.form->PushButton7->click();
        const ReportListModel &results = window.form->ListView2->rows();
        QCOMPARE(results.columns(), 2);
        QCOMPARE(results.columnCaption(1), u"Source Filename"_s);
        QCOMPARE(results.columnCaption(2), u"Extraction Results"_s);
        QCOMPARE(results.columnWidthTwips(1), 3000);
        QCOMPARE(results.columnWidthTwips(2), 4400);
        // Column 0 is outside the two captioned columns and is set to a fixed width of its own.
        QCOMPARE(window.form->ListView2->columnWidth(0), 200);
        QCOMPARE(ColumnValues(window.form->ListView2->rows(), 1),
                 (QStringList{u"earlier"_s, documents + u"trailing.odt", documents + u"trailing.odt"}));
        QCOMPARE(ColumnValues(window.form->ListView2->rows(), 2), (QStringList{QString(), u"A"_s, u"B"_s}));
    }

    // The missing file in the middle produces one error prompt naming it and the handler location,
    // and the run goes on. letters.odt's seven rows plus trailing.odt's two make nine.
    void unreadableFileReportsItsStepAndTheRunGoesOn()
    {
        Window window({u"letters.odt"_s, u"/nowhere/missing.odt"_s, u"trailing.odt"_s});
        window.form->PushButton7->click();
        QCOMPARE(window.test.prompts->shown.size(), 2);
        QVERIFY(window.test.prompts->shown[0].text.contains(u"missing.odt"_s));
        QVERIFY(window.test.prompts->shown[0].text.contains(
            u"\r\nin Fernwick2021/08/31.Form1.PushButton7_Click at line 128\r\r"_s));
        QCOMPARE(window.test.prompts->shown[1].text, u"Done."_s);
        QCOMPARE(window.form->ListView2->count(), 9);
    }

    // While the window waits for a document, a second click is ignored and the options can change.
    void inputDuringARun()
    {
        // beforeRead receives the read's sequence number; on the second read the hook clicks again
        // and ticks Check14. Only one "Done." shows that the second click started no run. The
        // first document's rows stay single-column, while the second's carry the source path, even
        // though column 1 keeps its "Results" caption.
        Window window({u"trailing.odt"_s, u"trailing.odt"_s});
        window.source->beforeRead = [&](int call) {
            if (call != 2)
                return;
            window.form->PushButton7->click();
            window.form->Check14->setChecked(true);
        };
        window.form->PushButton7->click();
        QCOMPARE(MessageTexts(*window.test.prompts), QStringList{u"Done."_s});
        QCOMPARE(window.form->ListView2->rows().columnCaption(1), u"Results"_s);
        QCOMPARE(ColumnValues(window.form->ListView2->rows(), 1),
                 (QStringList{u"A"_s, u"B"_s, documents + u"trailing.odt", documents + u"trailing.odt"}));
        QCOMPARE(ColumnValues(window.form->ListView2->rows(), 2), (QStringList{QString(), QString(), u"A"_s, u"B"_s}));
    }

    // "Containing" uses Text1 with PushButton5, "not containing" uses Text2 with PushButton8.
    // Matching ignores case, since "apple" finds "PINEAPPLE". An empty search keeps every line
    // when containing and none when not containing. " pie" is not trimmed, so "pie crust", which
    // begins with "pie", does not match.
    void lineFilters_data()
    {
        QTest::addColumn<bool>("containing");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("containing apple") << true << u"apple"_s << QStringList{u"Apple pie"_s, u"PINEAPPLE"_s};
        QTest::newRow("not containing apple")
            << false << u"apple"_s << QStringList{u"pie crust"_s, u"   "_s, u"Banana split"_s};
        QTest::newRow("containing nothing typed")
            << true << QString()
            << QStringList{u"Apple pie"_s, u"PINEAPPLE"_s, u"pie crust"_s, u"   "_s, u"Banana split"_s};
        QTest::newRow("not containing nothing typed") << false << QString() << QStringList();
        QTest::newRow("not trimmed") << true << u" pie"_s << QStringList{u"Apple pie"_s};
    }
    void lineFilters()
    {
        QFETCH(bool, containing);
        QFETCH(QString, search);
        QFETCH(QStringList, rows);
        Window window({u"lines.odt"_s});
        (containing ? window.form->Text1 : window.form->Text2)->setText(search);
        (containing ? window.form->PushButton5 : window.form->PushButton8)->click();
        QCOMPARE(ColumnValues(window.form->ListView2->rows(), 1), rows);
        QCOMPARE(MessageTexts(*window.test.prompts), QStringList{u"Done."_s});
    }

    // The search text is read again as the run goes. The first lines.odt is filtered by "apple";
    // once the hook changes it to "banana" before the second read, that document yields only
    // "Banana split".
    void searchTextEditedDuringARunAppliesToLaterLines()
    {
        Window window({u"lines.odt"_s, u"lines.odt"_s});
        window.form->Text1->setText(u"apple"_s);
        window.source->beforeRead = [&](int call) {
            if (call == 2)
                window.form->Text1->setText(u"banana"_s);
        };
        window.form->PushButton5->click();
        QCOMPARE(ColumnValues(window.form->ListView2->rows(), 1),
                 (QStringList{u"Apple pie"_s, u"PINEAPPLE"_s, u"Banana split"_s}));
    }

    // Text5 holds comma-separated line numbers for PushButton12, counted from 1. Order and repeats
    // are kept ("4,1,4" gives D, A, D) and a space after a comma is accepted. Fractions round half
    // to even: 2.5 gives 2 (B) and 3.5 gives 4 (D). Numbers outside the document are skipped
    // without a prompt. An empty entry raises one error box while the other numbers are still
    // extracted.
    void linesByNumber_data()
    {
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("errorBoxes");
        QTest::newRow("1,3,4") << u"1,3,4"_s << QStringList{u"A"_s, u"C"_s, u"D"_s} << 0;
        QTest::newRow("4,1,4") << u"4,1,4"_s << QStringList{u"D"_s, u"A"_s, u"D"_s} << 0;
        QTest::newRow("space after comma") << u"1, 3"_s << QStringList{u"A"_s, u"C"_s} << 0;
        QTest::newRow("halves to even") << u"2.5,3.5"_s << QStringList{u"B"_s, u"D"_s} << 0;
        QTest::newRow("outside the document") << u"0,-1,99"_s << QStringList() << 0;
        QTest::newRow("empty entry reported") << u"1,,3"_s << QStringList{u"A"_s, u"C"_s} << 1;
        QTest::newRow("nothing typed") << QString() << QStringList() << 0;
    }
    void linesByNumber()
    {
        QFETCH(QString, numbers);
        QFETCH(QStringList, rows);
        QFETCH(int, errorBoxes);
        Window window({u"letters.odt"_s});
        window.form->Text5->setText(numbers);
        window.form->PushButton12->click();
        QCOMPARE(ColumnValues(window.form->ListView2->rows(), 1), rows);
        // Every run ends with a "Done." prompt, so the expected count is the error boxes plus one.
        QCOMPARE(window.test.prompts->shown.size(), errorBoxes + 1);
        for (int i = 0; i < errorBoxes; ++i)
            QVERIFY(window.test.prompts->shown[i].text.contains(u"PushButton12_Click at line 144"_s));
        QCOMPARE(window.test.prompts->shown.last().text, u"Done."_s);
    }

    // The empty last line of a document that ends with a paragraph end can be named; the
    // empty entry is reported once per file.
    void linesByNumberEmptyLinesAndReportsPerFile()
    {
        // Each of the two files yields two empty rows for 4 and 2. Three prompts follow: one error
        // for the empty entry in each file, then "Done.".
        Window window({u"trailing.odt"_s, u"trailing.odt"_s});
        window.form->Text5->setText(u"4,,2"_s);
        window.form->PushButton12->click();
        QCOMPARE(ColumnValues(window.form->ListView2->rows(), 1),
                 (QStringList{QString(), QString(), QString(), QString()}));
        QCOMPARE(window.test.prompts->shown.size(), 3);
        // A failure that is not a document's read offers no check box.
        QCOMPARE(window.test.prompts->shown[0].caption, u"Application Error"_s);
        QCOMPARE(window.test.prompts->shown[0].checkBox, QString());
    }

    // Ten documents that cannot be read: ticked at the first box, the run goes on without boxes
    // and ends with one naming all ten; the next run, not ticked, shows a box for each as before.
    void unreadableDocumentsOneQuestion()
    {
        // One readable document, ten missing ones, then trailing.odt, so the run must keep going
        // past all ten failures.
        QStringList files{u"letters.odt"_s};
        for (int i = 1; i <= 10; ++i)
            files << u"/nowhere/missing%1.odt"_s.arg(i);
        files << u"trailing.odt"_s;
        Window window(files);
        const QList<Prompts::Message> &shown = window.test.prompts->shown;
        // Ticks the check box on the first error box only; later boxes take whatever the prompts
        // service does once this queue is empty.
        window.test.prompts->checkBoxAnswers << true;
        window.form->PushButton7->click();
        // Three prompts: the first error with its check box, one summary naming the ten failures,
        // and "Done.".
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[0].caption, u"Application Error"_s);
        QCOMPARE(shown[0].checkBox, u"Don't show this again during this run"_s);
        QVERIFY(shown[0].text.contains(u"missing1.odt\" does not exist.\r\nin Fernwick2021/08/31.Form1.PushButton7_Click at line 128"_s));
        QCOMPARE(shown[1].caption, u"Quillery"_s);
        QCOMPARE(shown[1].text, u"10 documents could not be read."_s);
        QCOMPARE(shown[1].checkBox, QString());
        // The details alternate a path and its error text, joined by CRLF, so ten documents split
        // into 20 pieces: 2*i-2 holds the path and 2*i-1 holds the error.
        const QStringList details = shown[1].details.split(u"\r\n"_s);
        QCOMPARE(details.size(), 20);
        for (int i = 1; i <= 10; ++i) {
            QCOMPARE(details[2 * i - 2], u"/nowhere/missing%1.odt"_s.arg(i));
            QVERIFY(details[2 * i - 1].contains(u"missing%1.odt\" does not exist."_s.arg(i)));
        }
        QCOMPARE(shown[2].text, u"Done."_s);
        QCOMPARE(window.form->ListView2->count(), 9);

        // shown is a reference to this same list, so clearing it here restarts the count for the
        // second run.
        window.test.prompts->shown.clear();
        window.form->PushButton7->click();
        // Without a tick, each of the ten failures shows its own box again, plus "Done.", for 11
        // prompts.
        QCOMPARE(shown.size(), 11);
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(shown[i].checkBox, u"Don't show this again during this run"_s);
            QVERIFY(shown[i].text.contains(u"missing%1.odt"_s.arg(i + 1)));
        }
        QCOMPARE(shown[10].text, u"Done."_s);
    }

    // The first row a run adds comes to the top of the view, or as near as the list can scroll;
    // a run that adds none leaves the view where it was.
    void newResultsComeIntoView()
    {
        // A flat document of 60 one-line paragraphs gives a run enough rows to test scrolling.
        QTemporaryDir dir;
        const QString sixty = dir.filePath(u"sixty.fodt"_s);
        QByteArray body;
        for (int line = 1; line <= 60; ++line)
            body += "<text:p>line " + QByteArray::number(line) + "</text:p>";
        WriteFlatDocument(sixty, body);
        Window window({sixty});
        window.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
        ReportList &results = *window.form->ListView2;
        for (int row = 0; row < 100; ++row)
            results.append(u"earlier %1"_s.arg(row));
        // The 100 earlier rows are announced so the view knows them before rowAt is checked.
        results.rows().announcePendingRows();
        QCOMPARE(results.rowAt(0), 0);
        // First run: 100 + 60 = 160 rows, and row 100, the first one added, is at the top. The
        // second run adds 60 more, and row 160 comes to the top.
        window.form->PushButton7->click();
        QCOMPARE(results.count(), 160);
        QCOMPARE(results.rowAt(0), 100);
        window.form->PushButton7->click();
        QCOMPARE(results.rowAt(0), 160);
        // The last rows of a list cannot come to the top: the list scrolls to its end.
        window.form->ListView1->clear();
        window.form->ListView1->append(documents + u"letters.odt");
        // letters.odt adds 7 rows: 220 + 7 = 227. The last row, 226, sits at the bottom of the
        // viewport and the top row lies past 160.
        window.form->PushButton7->click();
        QCOMPARE(results.count(), 227);
        QCOMPARE(results.rowAt(results.viewport()->height() - 1), 226);
        QVERIFY(results.rowAt(0) > 160);
        results.scrollToTop();
        // A search that matches nothing adds no rows, so the view stays where scrollToTop left it.
        window.form->Text1->setText(u"nothing like this"_s);
        window.form->PushButton5->click();
        QCOMPARE(results.count(), 227);
        QCOMPARE(results.rowAt(0), 0);
    }

    // PushButton11 shows a single "Quillery" prompt whose text opens with an example document of
    // lines A onward.
    void linesByNumberHelp()
    {
        Window window({});
        window.form->PushButton11->click();
        QCOMPARE(window.test.prompts->shown.size(), 1);
        QVERIFY(window.test.prompts->shown[0].text.startsWith(u"If one of the files has this for content:\r\rA\r"_s));
        QCOMPARE(window.test.prompts->shown[0].caption, u"Quillery"_s);
    }

    // letters.odt fills the results; row positions are counted from 1, so position 2 is B.
    void clearResultsAndRemoveARow()
    {
        Window window({u"letters.odt"_s});
        window.form->PushButton7->click();
        QCoreApplication::processEvents();
        window.form->ListView2->selectPosition(2);
        // While the pointer is busy, a double-click removes nothing and the count stays at 7. Back
        // at the arrow, it removes B, leaving A, C, D.
        window.form->setPointerMode(PointerBusy);
        window.form->ListView2_DblClick();
        QCOMPARE(window.form->ListView2->count(), 7);
        window.form->setPointerMode(PointerArrow);
        window.form->ListView2_DblClick();
        QCOMPARE(ColumnValues(window.form->ListView2->rows(), 1).mid(0, 3), (QStringList{u"A"_s, u"C"_s, u"D"_s}));
        window.form->setPointerMode(PointerBusy);
        window.form->PushButton9->click(); // clearing does not wait for the pointer
        // Clearing also restores the single "Results" column.
        QCOMPARE(window.form->ListView2->count(), 0);
        QCOMPARE(window.form->ListView2->rows().columnCaption(1), u"Results"_s);
    }
};

QTEST_MAIN(TestForm1Extraction)
#include "tst_form1_extraction.moc"
