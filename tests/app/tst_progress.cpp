// Progress and stop for long work: extraction runs and folder scans.
#include "app/Form1.h"
#include "app/WorkProgress.h"
#include "extraction/Form2.h"
#include "platform/ProgressStrip.h"
#include "platform/ReportList.h"
#include "platform/Yield.h"
#include "support/HookedWindow.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
const QString documents = QStringLiteral(QUILLERY_TEST_DATA "/documents/");

// A started main window with a document (two lines: A, B) many times in its file list; each
// document read moves the clock on by 100 ms and then runs the test's hook.
struct Window : HookedWindow
{
    std::function<void(int call)> duringRead;

    explicit Window(int copies) : HookedWindow(QStringList(copies, documents + u"trailing.odt"))
    {
        source->beforeRead = [this](int call) {
            test.now += 100;
            if (duringRead)
                duringRead(call);
        };
    }
    ProgressStrip &strip() { return *form->resultsStrip(); }
};
} // namespace

class TestProgress : public QObject
{
    Q_OBJECT

private slots:
    void init() { setYieldAlwaysProcesses(true); }
    void cleanup() { QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty()); }

    // Nothing for half a second, then at most ten updates a second, nothing after the end.
    void delayAndPace()
    {
        qint64 now = 0;
        QStringList shown;
        int hidden = 0;
        WorkProgress progress({[&](const WorkProgress::Status &status) { shown << status.text; }, [&] { ++hidden; }},
                              [&] { return now; });
        progress.requestStop();
        QVERIFY(!progress.stopRequested()); // nothing runs
        progress.begin();
        for (const qint64 at : {0, 499, 500, 550, 599, 600, 720}) {
            now = at;
            progress.report({0, 0, QString::number(at)});
        }
        QCOMPARE(shown, (QStringList{u"500"_s, u"600"_s, u"720"_s}));
        progress.requestStop();
        QVERIFY(progress.stopRequested());
        progress.end();
        QCOMPARE(hidden, 1);
        progress.begin();
        QVERIFY(!progress.stopRequested());
        progress.end();
        QCOMPARE(hidden, 1); // a short piece of work shows and hides nothing
    }

    void texts()
    {
        QCOMPARE(WorkProgress::RunText(120, 1000, 3412), u"Document 120 of 1,000 · 3,412 results"_s);
        QCOMPARE(WorkProgress::RunText(1, 1, 1), u"Document 1 of 1 · 1 result"_s);
        QCOMPARE(WorkProgress::ScanText(1204, 310), u"1,204 folders · 310 documents found"_s);
    }

    // The strip shows after the delay with the counts of the documents read, "Stop" ends the
    // run after the current document with its closing steps, and the window is ready again.
    void stopARun()
    {
        Window window(30);
        bool hiddenEarly = false;
        QString text;
        int barValue = -1;
        int barMaximum = -1;
        window.duringRead = [&](int call) {
            if (call == 4)
                hiddenEarly = !window.strip().isVisible();
            if (call == 10) {
                text = window.strip().label()->text();
                barValue = window.strip().bar()->value();
                barMaximum = window.strip().bar()->maximum();
            }
            if (call == 12)
                window.strip().stopButton()->click();
        };
        QVERIFY(!window.strip().isVisible());
        window.form->PushButton7->click();
        QVERIFY(hiddenEarly);
        QCOMPARE(text, u"Document 10 of 30 · 18 results"_s);
        QCOMPARE(barValue, 9);
        QCOMPARE(barMaximum, 30);
        QCOMPARE(window.form->ListView2->count(), 24); // twelve documents, two lines each
        QCOMPARE(MessageTexts(*window.test.prompts), QStringList{u"Done."_s});
        QCOMPARE(window.form->pointerMode(), int(PointerArrow));
        QVERIFY(!window.form->extractionBusy());
        QVERIFY(!window.strip().isVisible());

        window.duringRead = {};
        window.form->PushButton7->click();
        QCOMPARE(window.form->ListView2->count(), 24 + 60);
    }

    // Escape does the same, in the main window and in a dialog's run, which keeps its dialog.
    void escapeStops()
    {
        Window window(10);
        window.form->show();
        QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
        window.duringRead = [&](int call) {
            if (call == 3)
                QTest::keyClick(window.form->ListView1, Qt::Key_Escape);
        };
        window.form->PushButton7->click();
        QCOMPARE(window.form->ListView2->count(), 6);

        QTimer::singleShot(0, [] {
            if (QWidget *dialog = QApplication::activeModalWidget())
                dialog->hide();
        });
        window.form->PushButton3_Click();
        Form2 &dialog = *window.form->form2();
        dialog.Text3->setText(u"A"_s);
        dialog.Text4->setText(u"B"_s);
        window.form->ListView2->clear();
        int reads = 0;
        window.source->beforeRead = [&](int) {
            if (++reads == 2)
                QTest::keyClick(&dialog, Qt::Key_Escape);
        };
        window.form->Check1->setChecked(true);
        dialog.PushButton4_Click();
        QCOMPARE(window.form->ListView2->count(), 2);    // one piece from each of two documents
        QVERIFY(window.test.prompts->shown.size() == 1); // the first run's "Done."
        QVERIFY(!window.form->runProgress().running());
    }

    // A stopped scan adds the documents of the folders it listed, and nothing else.
    void stopAScan()
    {
        QTemporaryDir dir;
        for (int i = 0; i < 40; ++i)
            TouchFile(dir.path() + u"/f%1/d.odt"_s.arg(i, 2, 10, QChar(u'0')));
        Window window(0);
        window.test.fileDialogs->answers << dir.path();
        int reads = 0;
        window.form->services().clockMs = [&] {
            if (++reads == 12)
                window.form->requestStop();
            return qint64(reads) * 200;
        };
        window.form->PushButton4_Click();
        const int added = window.form->ListView1->count();
        QVERIFY2(added > 0 && added < 40, qPrintable(QString::number(added)));
        QVERIFY(!window.form->filesStrip()->isVisible());
        QCOMPARE(window.form->pointerMode(), int(PointerArrow));
        window.form->services().clockMs = [] { return qint64(0); };
        window.form->ListView1->clear();
        window.test.fileDialogs->answers << dir.path();
        window.form->PushButton4_Click();
        QCOMPARE(window.form->ListView1->count(), 40);

        // A drop of two folders stopped in the first adds part of it and nothing of the second.
        window.form->ListView1->clear();
        reads = 0;
        window.form->services().clockMs = [&] {
            if (++reads == 12)
                window.form->requestStop();
            return qint64(reads) * 200;
        };
        QMimeData drop;
        drop.setUrls({QUrl::fromLocalFile(dir.path()), QUrl::fromLocalFile(dir.path() + u"/f39"_s)});
        window.form->ListView1_OLEDragDrop(&drop);
        // The strip's timer reads the clock too when a slow machine lets it fire, so the count
        // may differ from the first scan's; what matters is that the second folder is left out.
        const QStringList dropped = ColumnValues(window.form->ListView1->rows());
        QVERIFY2(!dropped.isEmpty() && dropped.size() < 40, qPrintable(QString::number(dropped.size())));
        QVERIFY(!dropped.contains(NativePath(dir.path() + u"/f39/d.odt"_s)));
        QVERIFY(!window.form->filesStrip()->isVisible());
    }
};

QTEST_MAIN(TestProgress)
#include "tst_progress.moc"
