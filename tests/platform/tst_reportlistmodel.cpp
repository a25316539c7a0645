/*
 * Checks that ReportListModel's one-based list operations agree with the zero-based rows views
 * see, that appended rows reach views in one deferred batch, that the optional text index answers
 * like a walk over the rows, and that check state appears only when the model is checkable.
 * QAbstractItemModelTester watches most models and fails the test on any inconsistent signal or
 * index.
 */
#include "platform/ReportListModel.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

class TestReportListModel : public QObject
{
    Q_OBJECT

private slots:
    void operationsCountFromOne()
    {
        ReportListModel model;
        // Reports any breach of the item-model rules through QtTest during every change below.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.addColumn(u"Results"_s);
        model.addColumn(u"Text"_s);
        model.append(u"a.odt"_s, {u"first"_s});
        model.append(u"b.odt"_s);
        QCOMPARE(model.count(), 2);
        QCOMPARE(model.text(1), u"a.odt"_s);
        // Row and column both count from one, and column 2 holds the first value passed to append;
        // a row appended without values answers empty.
        QCOMPARE(model.value(1, 2), u"first"_s);
        QCOMPARE(model.value(2, 2), QString());
        QCOMPARE(model.columnCaption(2), u"Text"_s);
        model.setText(2, u"c.odt"_s);
        // Removing position 1 moves the row set to "c.odt" up to position 1.
        model.removeAt(1);
        QCOMPARE(model.count(), 1);
        QCOMPARE(model.text(1), u"c.odt"_s);
        model.clear();
        QCOMPARE(model.count(), 0);
        model.clearColumns();
        QCOMPARE(model.columns(), 0);
    }

    // Rows are there at once for the commands; views hear of them in one batch.
    void appendedRowsAreAnnouncedInOneBatch()
    {
        ReportListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.addColumn(u"Results"_s);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        for (int i = 0; i < 1000; ++i)
            model.append(QString::number(i));
        QCOMPARE(model.count(), 1000);
        // The model counts the rows at once, but views see none until the event loop runs.
        QCOMPARE(model.rowCount(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(model.rowCount(), 1000);
        // All 1000 appends arrive as a single rowsInserted signal.
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(model.index(999, 0).data().toString(), u"999"_s);
    }

    void removePositionsKeepsTheOthersInOrder()
    {
        ReportListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.addColumn(u"Files"_s);
        for (const QString &text : {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s})
            model.append(text);
        // Positions refer to the numbering before removal: taking 1, 3 and 4 out of "1" to "5"
        // leaves "2" and "5".
        model.removePositions({1, 3, 4});
        QCOMPARE(model.count(), 2);
        QCOMPARE(model.text(1), u"2"_s);
        QCOMPARE(model.text(2), u"5"_s);
        QCOMPARE(model.rowCount(), 2);
    }

    // The index gives the answers of a walk over the rows, letter case included, after every kind of change.
    void indexAnswersAsTheRowsDo()
    {
        // One model keeps the text index, the other answers by walking its rows; both take the
        // same changes and check compares their answers.
        ReportListModel indexed;
        indexed.setTextIndexed(true);
        ReportListModel walked;
        const auto both = [&](const std::function<void(ReportListModel &)> &change) {
            change(indexed);
            change(walked);
        };
        both([](ReportListModel &m) {
            m.append(u"a"_s);
            m.append(u"/x.odt"_s, {u"piece"_s});
            m.append(u"A"_s);
            m.append(u"a"_s);
        });
        const auto check = [&] {
            for (const QString &text : {u"a"_s, u"A"_s, u"b"_s, u"/x.odt"_s, u"piece"_s}) {
                QCOMPARE(indexed.holdsText(text), walked.holdsText(text));
                QCOMPARE(indexed.holdsRow(u"/x.odt"_s, text), walked.holdsRow(u"/x.odt"_s, text));
            }
        };
        check();
        both([](ReportListModel &m) { m.removeAt(1); });
        check();
        QVERIFY(indexed.holdsText(u"a"_s)); // the second "a" is still there
        // After removeAt(1) the rows are "/x.odt", "A" and "a", so position 3 is the remaining
        // "a".
        both([](ReportListModel &m) { m.setText(3, u"b"_s); });
        check();
        both([](ReportListModel &m) { m.setValue(1, 2, u"other"_s); });
        check();
        // Setting column 2 of row 1 replaces "piece", so the row no longer matches it.
        QVERIFY(!indexed.holdsRow(u"/x.odt"_s, u"piece"_s));
        both([](ReportListModel &m) { m.removePositions({1, 2}); });
        check();
        both([](ReportListModel &m) { m.clear(); });
        check();
        QVERIFY(!indexed.holdsText(u"b"_s));
    }

    void checkStateOnlyWhenCheckable()
    {
        ReportListModel model;
        model.addColumn(u"Results"_s);
        model.append(u"x"_s);
        // Lets the appended row reach the view side so index(0, 0) is valid.
        QCoreApplication::processEvents();
        QVERIFY(!model.data(model.index(0, 0), Qt::CheckStateRole).isValid());
        model.setCheckable(true);
        // Turning checking on leaves existing rows checked.
        QVERIFY(model.isChecked(1));
        QVERIFY(model.setData(model.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
        QVERIFY(!model.isChecked(1));
        QCOMPARE(model.data(model.index(0, 0), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    }
};

// A core application without a GUI is enough here; it provides the event loop that processEvents
// runs.
QTEST_GUILESS_MAIN(TestReportListModel)
#include "tst_reportlistmodel.moc"
