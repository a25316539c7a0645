/*
 * Tests a runner that executes the numbered steps of a handler, each under its own guard. Any
 * failure goes to a reporter with its message, the runner's tag and the step number, and the
 * runner then carries on with the next step. Conditional steps, steps that yield a value with a
 * fallback, and a stop that skips every later step are covered too.
 */
#include "app/Steps.h"
#include "platform/Failure.h"

#include <QTest>

#include <vector>

using namespace Qt::StringLiterals;

namespace {
// One call of the reporter, kept in order so a test can check how many failures were reported and
// for which steps.
struct Report
{
    QString description;
    QString tag;
    int step;
};

// A helper procedure with no box of its own: its failure belongs to the caller's step.
void helperThatFails()
{
    throw Failure(u"Helper failed"_s);
}
} // namespace

class TestSteps : public QObject
{
    Q_OBJECT

    std::vector<Report> reports;
    // A fresh runner with a fixed tag whose reporter appends to reports; init empties reports
    // before every test.
    Steps steps()
    {
        return Steps(u"Fernwick2021/08/31.Form1.PushButton7_Click"_s,
                     [this](const QString &description, const QString &tag, int step) {
                         reports.push_back({description, tag, step});
                     });
    }

private slots:
    void init() { reports.clear(); }

    void firstStepFailureReportsStep100AndTheHandlerGoesOn()
    {
        std::vector<int> ran;
        Steps step = steps();
        step(100, [&] { throw Failure(u"First"_s); });
        step(102, [&] { ran.push_back(102); });
        QCOMPARE(reports.size(), std::size_t(1));
        QCOMPARE(reports[0].step, 100);
        QCOMPARE(reports[0].description, u"First"_s);
        QCOMPARE(reports[0].tag, u"Fernwick2021/08/31.Form1.PushButton7_Click"_s);
        QCOMPARE(ran, std::vector<int>{102});
    }

    void twoFailingStepsGiveTwoBoxesAndTheHandlerFinishes()
    {
        std::vector<int> ran;
        Steps step = steps();
        step(100, [&] { ran.push_back(100); });
        step(102, [&] { throw Failure(u"Second"_s); });
        step(104, [&] { ran.push_back(104); });
        // A standard exception other than Failure is caught too, and its what() text becomes the
        // description.
        step(106, [&] { throw std::runtime_error("Fourth"); });
        step(108, [&] { ran.push_back(108); });
        QCOMPARE(reports.size(), std::size_t(2));
        QCOMPARE(reports[0].step, 102);
        QCOMPARE(reports[1].step, 106);
        QCOMPARE(reports[1].description, u"Fourth"_s);
        QCOMPARE(ran, (std::vector<int>{100, 104, 108}));
    }

    void failingStepKeepsWhatItHadDone()
    {
        QStringList list;
        Steps step = steps();
        // Work done before the throw stays done; nothing is undone, and the rest of this step does
        // not run.
        step(100, [&] {
            list << u"a"_s;
            throw Failure(u"Half way"_s);
            list << u"b"_s;
        });
        QCOMPARE(list, QStringList{u"a"_s});
    }

    void failingConditionRunsTheGuardedAction()
    {
        bool actionRan = false;
        Steps step = steps();
        // When the condition itself fails, the failure is reported under this step and the guarded
        // action still runs.
        step.when(
            104, [&]() -> bool { throw Failure(u"Conversion"_s); }, [&] { actionRan = true; });
        QVERIFY(actionRan);
        QCOMPARE(reports.size(), std::size_t(1));
        QCOMPARE(reports[0].step, 104);
    }

    void falseConditionSkipsTheAction()
    {
        bool actionRan = false;
        Steps step = steps();
        step.when(
            104, [&] { return false; }, [&] { actionRan = true; });
        QVERIFY(!actionRan);
        QVERIFY(reports.empty());
    }

    void helperFailureReportsTheCallersStep()
    {
        Steps step = steps();
        step(100, [&] {});
        step(102, [&] {});
        // The helper throws inside this step's body, so the report carries 104.
        step(104, [&] { helperThatFails(); });
        QCOMPARE(reports.size(), std::size_t(1));
        QCOMPARE(reports[0].step, 104);
        QCOMPARE(reports[0].description, u"Helper failed"_s);
    }

    void stepsInALoopGoOnWithTheNextPass()
    {
        std::vector<int> done;
        Steps step = steps();
        for (int file = 1; file <= 3; ++file) {
            // Step numbers repeat in a loop; a failure ends only that pass's step, so step 130
            // still runs for file 2.
            step(128, [&] {
                if (file == 2)
                    throw Failure(u"Unreadable"_s);
            });
            step(130, [&] { done.push_back(file); });
        }
        QCOMPARE(reports.size(), std::size_t(1));
        QCOMPARE(reports[0].step, 128);
        QCOMPARE(done, (std::vector<int>{1, 2, 3}));
    }

    void stopEndsTheHandler()
    {
        bool later = false;
        Steps step = steps();
        // stop() called inside a step keeps every later step from running its body, and stopped()
        // then reports true.
        step(100, [&] { step.stop(); });
        step(102, [&] { later = true; });
        QVERIFY(!later);
        QVERIFY(step.stopped());
    }

    void valueFallsBackWhenTheStepFails()
    {
        Steps step = steps();
        QCOMPARE(step.value(100, 5, [] { return 7; }), 7);
        // The failing step reports once and returns the fallback 5; the succeeding one returns 7
        // and reports nothing.
        QCOMPARE(step.value(102, 5, []() -> int { throw Failure(u"No"_s); }), 5);
        QCOMPARE(reports.size(), std::size_t(1));
    }
};

QTEST_GUILESS_MAIN(TestSteps)
#include "tst_steps.moc"
