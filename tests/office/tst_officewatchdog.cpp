// The watchdog over the office suite, with a stand-in for the suite whose session never answers
// for some documents: a sleeping process in the suite's place, and a session that waits until
// it is aborted.
#include "app/Form1.h"
#include "app/Settings.h"
#include "office/OfficeSession.h"
#include "office/OfficeTextSource.h"
#include "platform/Failure.h"
#include "platform/ReportList.h"
#include "platform/SettingsStore.h"
#include "support/Processes.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <condition_variable>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {
// Answers at once, except for a document named "hang...", for which it never answers.
class HangingSession final : public OfficeSession
{
public:
    bool connect(const QString &) override
    {
        std::lock_guard lock(m_mutex);
        m_aborted = false;
        return true;
    }
    Outcome documentText(const QString &url, int, QString &text) override
    {
        const QString name = QFileInfo(QUrl(url).toLocalFile()).completeBaseName();
        if (!name.startsWith(u"hang")) {
            text = u"Text of " + name;
            return Outcome::Text;
        }
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_aborted; });
        text = QStringLiteral("the connection is gone");
        return Outcome::ConnectionLost;
    }
    void disconnect() override {}
    void abort() override
    {
        std::lock_guard lock(m_mutex);
        m_aborted = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_aborted = false;
};

std::unique_ptr<OfficeTextSource> hangingSuite(int timeoutMs)
{
    auto source = std::make_unique<OfficeTextSource>(OfficeTextSource::StandIn{
        [] { return std::make_unique<HangingSession>(); }, QStringLiteral(SLEEPING_CHILD), {}});
    source->setSettleMilliseconds(0);
    source->setTimeoutMilliseconds(timeoutMs);
    return source;
}

} // namespace

class TestOfficeWatchdog : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }

    // "OfficeTimeout" in seconds, the window's and the command line's; 60 unless it is a whole
    // number of at least one.
    void timeoutSetting_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("seconds");
        QTest::newRow("missing") << QString() << 60;
        QTest::newRow("set") << u"5"_s << 5;
        QTest::newRow("spaces") << u" 7 "_s << 7;
        QTest::newRow("zero") << u"0"_s << 60;
        QTest::newRow("negative") << u"-3"_s << 60;
        QTest::newRow("not a number") << u"soon"_s << 60;
    }
    void timeoutSetting()
    {
        QFETCH(QString, value);
        QFETCH(int, seconds);
        QTemporaryDir dir;
        SettingsStore store(dir.path());
        if (!value.isNull())
            Settings::Write(store, Settings::OfficeTimeout, value);
        QCOMPARE(Settings::OfficeTimeoutSeconds(store), seconds);
    }

    void hangingDocumentFailsAndTheNextIsRead()
    {
        QTemporaryDir dir;
        TouchFile(dir.filePath(u"hang.odt"_s));
        TouchFile(dir.filePath(u"fine.odt"_s));
        const auto source = hangingSuite(1000);
        QVERIFY(source->isAvailable());
        const qint64 first = source->suiteProcessId();
        QElapsedTimer clock;
        clock.start();
        QString description;
        try {
            source->documentText(dir.filePath(u"hang.odt"_s));
        } catch (const Failure &failure) {
            description = failure.description();
        }
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(description.contains(u"hang.odt"_s) && description.contains(u"1 second"_s), qPrintable(description));
        QTRY_VERIFY(!ProcessExists(first));
        QCOMPARE(source->documentText(dir.filePath(u"fine.odt"_s)), u"Text of fine"_s);
        QVERIFY(ProcessExists(source->suiteProcessId()));
        QVERIFY(source->suiteProcessId() != first);
    }

    // A program that crashes takes the suite's process with it: here a process group told of
    // its parent's death, on Windows a job object whose last handle closes.
    void suiteEndsWithACrashedProgram()
    {
        QProcess child;
        child.start(QStringLiteral(OFFICE_CRASH_CHILD), {u"--stand-in"_s, QStringLiteral(SLEEPING_CHILD)});
        QVERIFY(child.waitForFinished(30000));
        QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);
        const qint64 pid = child.readAllStandardOutput().trimmed().toLongLong();
        QVERIFY(pid > 0);
        QTRY_VERIFY_WITH_TIMEOUT(!ProcessExists(pid), 10000);
    }

    // In a run, the hanging document gives its error box at the fetch step and the run goes on.
    void runGoesOnAfterAHangingDocument()
    {
        QTemporaryDir dir;
        for (const QString &name : {u"one.odt"_s, u"hang.odt"_s, u"two.odt"_s})
            TouchFile(dir.filePath(name));
        TestServices test;
        test.textSource = hangingSuite(1000);
        Form1 form(test.take());
        form.Form_Load();
        for (const QString &name : {u"one.odt"_s, u"hang.odt"_s, u"two.odt"_s})
            form.ListView1->append(dir.filePath(name));
        QElapsedTimer clock;
        clock.start();
        form.PushButton7->click();
        QVERIFY(clock.elapsed() < 2000);
        QCOMPARE(ColumnValues(form.ListView2->rows()), (QStringList{u"Text of one"_s, u"Text of two"_s}));
        const QStringList shown = MessageTexts(*test.prompts);
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown[0].contains(u"hang.odt"_s) && shown[0].contains(u"at line 128"_s));
        QCOMPARE(shown[1], u"Done."_s);
    }
};

QTEST_MAIN(TestOfficeWatchdog)
#include "tst_officewatchdog.moc"
