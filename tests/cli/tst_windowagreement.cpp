// The command line and the window give the same rows, and the same saved bytes, for the same
// documents and options.
#include "app/Form1.h"
#include "extraction/Form2.h"
#include "extraction/Form3.h"
#include "output/SaveComma.h"
#include "output/SaveList.h"
#include "platform/ReportList.h"
#include "platform/Yield.h"
#include "support/CliRun.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
// The samples, one of them twice, so that the duplicate rules have something to drop.
QStringList documentList()
{
    // The samples directory comes from a build-time macro, and entries are sorted by name, so the
    // order of documents, and so of rows, is the same on every run.
    const QString samples = QStringLiteral(QUILLERY_SOURCE_DIR "/samples/");
    QStringList paths;
    // Only .odt files directly inside the samples directory are listed here; the explicit paths
    // after the loop add the repeated sample and the documents from the test data tree.
    for (const QString &name : QDir(samples).entryList({u"*.odt"_s}, QDir::Files, QDir::Name))
        paths << samples + name;
    paths << samples + u"Text Set Example.odt" << QStringLiteral(QUILLERY_TEST_DATA "/documents/quoting.odt")
          // Its text begins with a byte-order mark, a character of the text like any other.
          << QStringLiteral(QUILLERY_TEST_DATA "/odt-reference/real-world/documents/feff_para_start.odt")
          // Word documents are read by our own reader in the window and on the command line alike.
          << QStringLiteral(QUILLERY_TEST_DATA "/documents/letters.docx")
          << QStringLiteral(QUILLERY_TEST_DATA "/docx-reference/documents/table_middle.docx")
          << QStringLiteral(QUILLERY_TEST_DATA "/doc-reference/documents/table_middle.doc")
          << QStringLiteral(QUILLERY_TEST_DATA "/doc-pieces/fields_binary_fast_saved.doc");
    // As the window's own ways of adding documents write them.
    for (QString &path : paths)
        path = QDir::toNativeSeparators(path);
    // The window and the command line both get this exact list in this order, since rows follow
    // document order and the outputs are compared byte for byte.
    return paths;
}

// Shows a dialog modally and leaves it at once, so that the test can then drive it.
void openModal(const std::function<void()> &show)
{
    // The zero timer fires only once an event loop runs, that is, inside the modal show; hiding
    // the active modal widget there lets show() return with the dialog still built and ready to be
    // driven.
    QTimer::singleShot(0, [] {
        if (QWidget *dialog = QApplication::activeModalWidget())
            dialog->hide();
    });
    show();
}

// Rows are addressed from 1 to count(), so there is no row 0; the search stops at the first match
// in the given column and gives false for an empty list.
bool columnHolds(const ReportListModel &list, const QString &value, int column)
{
    for (int position = 1; position <= list.count(); ++position) {
        if (list.value(position, column) == value)
            return true;
    }
    return false;
}

// The writer runs against an in-memory buffer, so the window's save code can be compared with the
// command line's standard output without touching disk.
QByteArray written(const std::function<void(QIODevice &)> &write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    write(buffer);
    return buffer.data();
}
} // namespace

class TestWindowAgreement : public QObject
{
    Q_OBJECT

private slots:
    void init() { setYieldAlwaysProcesses(false); }
    // Every window and dialog made by a test must be gone before the next test starts; QTRY_VERIFY
    // keeps polling while events are processed, so deferred deletions get time to finish.
    void cleanup() { QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty()); }

    // Each command is crossed with both values of both check boxes: the ten commands give 40 rows,
    // named for example "lines, source, keep".
    void sameRows_data()
    {
        QTest::addColumn<QStringList>("command"); // the command line's words before the options
        QTest::addColumn<bool>("showSource");
        QTest::addColumn<bool>("keepDuplicates");
        // The cases include an empty search text, a number list with a space and a zero in it, and
        // equal start and end markers, so the two sides must also agree at the edges.
        const QList<QStringList> commands{
            {u"lines"_s},
            {u"containing"_s, u"THE"_s},
            {u"containing"_s, QString()},
            {u"not-containing"_s, u"e"_s},
            {u"numbers"_s, u"3,1, 2,40,0"_s},
            {u"between"_s, u"<"_s, u">"_s},
            {u"between"_s, u"remove="_s, u" target"_s},
            {u"between"_s, u"e"_s, u"e"_s},
            {u"sets"_s, u"--text"_s, u"i"_s, u"--text"_s, u"width"_s, u"--text"_s, u"misery"_s},
            {u"sets"_s, u"--paragraphs"_s, u"--text"_s, u"the"_s, u"--text"_s, u"A"_s},
        };
        for (const QStringList &command : commands) {
            for (const bool showSource : {false, true}) {
                for (const bool keep : {false, true}) {
                    QTest::addRow("%s%s%s", qPrintable(command.join(u' ')), showSource ? ", source" : "",
                                  keep ? ", keep" : "")
                        << command << showSource << keep;
                }
            }
        }
    }

    void sameRows()
    {
        QFETCH(QStringList, command);
        QFETCH(bool, showSource);
        QFETCH(bool, keepDuplicates);
        const QStringList documents = documentList();

        TestServices test;
        Form1 form(test.take());
        form.Form_Load();
        for (const QString &path : documents)
            form.ListView1->append(path);
        // Check14 stands for --source-column and Check1 for --keep-duplicates, as the options
        // built below show.
        form.Check14->setChecked(showSource);
        form.Check1->setChecked(keepDuplicates);
        const QString name = command.front();
        if (name == u"lines") {
            form.PushButton7_Click();
        } else if (name == u"containing") {
            form.Text1->setText(command[1]);
            form.PushButton5_Click();
        } else if (name == u"not-containing") {
            form.Text2->setText(command[1]);
            form.PushButton8_Click();
        } else if (name == u"numbers") {
            form.Text5->setText(command[1]);
            form.PushButton12_Click();
        } else if (name == u"between") {
            // Only the opening goes through openModal; the fields are then filled in and the start
            // button clicked on the open dialog.
            openModal([&] { form.PushButton3_Click(); });
            form.form2()->Text3->setText(command[1]);
            form.form2()->Text4->setText(command[2]);
            form.form2()->PushButton4_Click();
        } else {
            openModal([&] { form.PushButton17_Click(); });
            Form3 &dialog = *form.form3();
            // Exactly one of the two options is checked: Option2 when the command has
            // --paragraphs, otherwise Option1.
            dialog.Option2->setChecked(command.contains(u"--paragraphs"_s));
            dialog.Option1->setChecked(!command.contains(u"--paragraphs"_s));
            for (qsizetype i = 1; i < command.size(); ++i) {
                if (command[i] == u"--text") {
                    // Each --text value is queued as the answer to the input prompt that
                    // PushButton2_Click asks, and ++i skips past that value; for example three
                    // --text words make three queued answers and three clicks.
                    test.prompts->inputAnswers.enqueue(command[++i]);
                    dialog.PushButton2_Click();
                }
            }
            openModal([&] { dialog.PushButton4_Click(); });
        }
        const ReportListModel &results = form.ListView2->rows();
        // An empty result would make the byte comparisons below pass with nothing in them, so
        // every case must produce rows.
        QVERIFY(results.count() > 0);
        // The byte-order mark must survive as part of the text; with the source shown it sits in
        // column 2, because column 1 then holds the file name.
        if (name == u"lines")
            QVERIFY(columnHolds(results, u"\uFEFFStarts with a BOM"_s, showSource ? 2 : 1));

        QStringList options;
        if (showSource)
            options << u"--source-column"_s;
        if (keepDuplicates)
            options << u"--keep-duplicates"_s;
        const auto run = [&](const QString &format) {
            // The "--" goes between the options and the paths, so every document path is read as a
            // file and never as an option.
            return RunQuilleryCli(command + options + QStringList{u"--format"_s, format, u"--"_s} + documents);
        };
        const CliRun text = run(u"text"_s);
        // Only the text run's exit code is checked; the comma run is judged by its output alone.
        QCOMPARE(text.exitCode, 0);
        QCOMPARE(text.out, written([&](QIODevice &device) { SaveList::WriteResultsAsText(results, device); }));
        const CliRun comma = run(u"comma"_s);
        QCOMPARE(comma.out,
                 written([&](QIODevice &device) { SaveComma::WriteResultsCommaDelimited(results, device); }));
    }
};

QTEST_MAIN(TestWindowAgreement)
#include "tst_windowagreement.moc"
