#include "app/Form1.h"
#include "office/OfficeInstall.h"
#include "office/OfficeTextSource.h"
#include "office/TextSourceChoice.h"
#include "platform/Failure.h"
#include "platform/ReportList.h"
#include "support/Processes.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <csignal>
#endif

using namespace Qt::StringLiterals;

namespace {
const QString reference = QStringLiteral(QUILLERY_TEST_DATA "/odt-reference/");
const QString documents = QStringLiteral(QUILLERY_TEST_DATA "/documents/");
const QString plugin = QStringLiteral(QUILLERY_RUNTIME_DIR "/quillery_office_uno.so");

QString expectedText(const QString &name)
{
    QFile file(reference + u"expected/" + name + u".txt");
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

QString failureOf(TextSource &source, const QString &path)
{
    try {
        source.documentText(path);
    } catch (const Failure &failure) {
        return failure.description();
    }
    return {};
}

} // namespace

#ifdef Q_OS_WIN
constexpr const char *noSuiteHere = "the Windows build cannot drive the office suite";
#else
constexpr const char *noSuiteHere = "the office suite or its plugin is not installed here";
#endif

// These tests drive the installed office suite; without it (or without the plugin, which is
// built only with the suite's SDK) they are skipped, and say so.
class TestOfficeSource : public QObject
{
    Q_OBJECT

    std::unique_ptr<OfficeTextSource> m_suite;

    OfficeTextSource &suite()
    {
        if (!m_suite) {
            m_suite = std::make_unique<OfficeTextSource>(plugin, FindOfficeProgramFolder());
            m_suite->setSettleMilliseconds(0);
        }
        return *m_suite;
    }

    bool haveSuite() const { return QFile::exists(plugin) && FindOfficeProgramFolder().has_value(); }

private slots:
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }
    void cleanupTestCase() { m_suite.reset(); }

    // The suite gives the reference texts, but where it differs on purpose: it leaves out
    // tables and a hidden section that open the body, and it reports a clearing line break as
    // a paragraph end (what it reports for the break cannot be told from one).
    void conformance_data()
    {
        QTest::addColumn<QString>("name");
        const QStringList names = QDir(reference + u"documents").entryList({u"*.odt"_s}, QDir::Files, QDir::Name);
        for (const QString &file : names) {
            // With a view, this version of the suite fails to load a document with a comment.
            if (file != u"annotation.odt"_s)
                QTest::newRow(qPrintable(file)) << file.chopped(4);
        }
    }
    void conformance()
    {
        if (!haveSuite())
            QSKIP(noSuiteHere);
        QFETCH(QString, name);
        const QString text = suite().documentText(reference + u"documents/" + name + u".odt");
        QString expected = expectedText(name);
        static const QStringList leading{u"table_first_in_doc"_s, u"table_two_leading"_s, u"table_only"_s,
                                         u"table_in_section_first"_s, u"section_hidden_first"_s};
        if (leading.contains(name)) {
            QVERIFY(text != expected);
            QVERIFY2(expected.endsWith(text), qPrintable(text));
            return;
        }
        if (name == u"line_break"_s)
            expected.replace(u"clearing\nbreak"_s, u"clearing\r\nbreak"_s);
        QCOMPARE(text, expected);
    }

    void awkwardNames_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : {u"with space.odt"_s, u"hash#1.odt"_s, u"per%20cent.odt"_s, u"percent%.odt"_s,
                                    u"a?b.odt"_s, u"Grüße ñ 日本.odt"_s})
            QTest::newRow(qPrintable(name)) << name;
    }
    void awkwardNames()
    {
        if (!haveSuite())
            QSKIP(noSuiteHere);
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(QFile::copy(documents + u"letters.odt", dir.filePath(name)));
        QCOMPARE(suite().documentText(dir.filePath(name)), u"A\r\nB\r\nC\r\nD\r\nE\r\nF\r\nG"_s);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        QTest::newRow("password") << reference + u"containers/password.odt" << u"cannot be read"_s;
        QTest::newRow("spreadsheet") << reference + u"containers/spreadsheet.ods" << u"cannot be read"_s;
        QTest::newRow("missing") << documents + u"missing.odt" << u"does not exist"_s;
    }
    void failures()
    {
        if (!haveSuite())
            QSKIP(noSuiteHere);
        QFETCH(QString, path);
        QFETCH(QString, reason);
        const QString description = failureOf(suite(), path);
        QVERIFY2(description.contains(reason), qPrintable(description));
        QVERIFY2(description.contains(QFileInfo(path).fileName()), qPrintable(description));
    }

    void killedSuiteIsStartedAgain()
    {
        if (!haveSuite())
            QSKIP(noSuiteHere);
        QVERIFY(suite().isAvailable());
        const qint64 first = suite().suiteProcessId();
        QVERIFY(ProcessExists(first));
#ifdef Q_OS_WIN
        QSKIP("The office suite is not driven on Windows");
#else
        ::kill(-pid_t(first), SIGKILL);
#endif
        QCOMPARE(suite().documentText(documents + u"letters.odt"), u"A\r\nB\r\nC\r\nD\r\nE\r\nF\r\nG"_s);
        QVERIFY(suite().suiteProcessId() != first);
    }

    // With a timeout no real document can meet, the read fails naming the file and the time,
    // the suite is ended, and with a sensible timeout the next document is read by a new one.
    void watchdogEndsTheRealSuite()
    {
        if (!haveSuite())
            QSKIP(noSuiteHere);
        QVERIFY(suite().isAvailable());
        const qint64 first = suite().suiteProcessId();
        suite().setTimeoutMilliseconds(1);
        const QString description = failureOf(suite(), documents + u"letters.odt");
        suite().setTimeoutMilliseconds(60000);
        QVERIFY2(description.contains(u"letters.odt"_s) && description.contains(u"1 milliseconds"_s),
                 qPrintable(description));
        QTRY_VERIFY(!ProcessExists(first));
        QCOMPARE(suite().documentText(documents + u"letters.odt"), u"A\r\nB\r\nC\r\nD\r\nE\r\nF\r\nG"_s);
        QVERIFY(suite().suiteProcessId() != first);
    }

    // Under "auto", OpenDocument text goes to our reader and other files to the suite.
    void otherFormatsUnderAuto()
    {
        if (!haveSuite())
            QSKIP(noSuiteHere);
        QTemporaryDir dir;
        const QString text = dir.filePath(u"notes.txt"_s);
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("first line\nsecond line\n");
        file.close();
        std::unique_ptr<TextSource> source = MakeTextSource(u"auto"_s, plugin);
        QCOMPARE(source->documentText(documents + u"letters.docx"), u"A\r\nB\r\nC\r\nD\r\nE\r\nF\r\nG"_s);
        QVERIFY(source->documentText(text).startsWith(u"first line\r\nsecond line"_s));
        QCOMPARE(source->documentText(documents + u"trailing.odt"), u"A\r\n\r\nB\r\n"_s);
    }

    void noSuiteProcessLeftBehind()
    {
        if (!haveSuite())
            QSKIP(noSuiteHere);
        qint64 pid = 0;
        {
            OfficeTextSource source(plugin, FindOfficeProgramFolder());
            QVERIFY(source.isAvailable());
            pid = source.suiteProcessId();
            QVERIFY(ProcessExists(pid));
        }
        QTRY_VERIFY(!ProcessExists(pid));
    }

    // A program that crashes takes its suite with it.
    void noSuiteLeftBehindByACrash()
    {
        if (!haveSuite())
            QSKIP(noSuiteHere);
        QProcess child;
        child.start(QStringLiteral(OFFICE_CRASH_CHILD), {plugin});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const qint64 pid = child.readAllStandardOutput().trimmed().toLongLong();
        QVERIFY(pid > 0);
        QTRY_VERIFY_WITH_TIMEOUT(!ProcessExists(pid), 10000);
    }

    // A document the suite cannot read gives one error box in a run, which goes on.
    void failuresInAnExtractionRun()
    {
        if (!haveSuite())
            QSKIP(noSuiteHere);
        TestServices test;
        auto source = std::make_unique<OfficeTextSource>(plugin, FindOfficeProgramFolder());
        source->setSettleMilliseconds(0);
        test.textSource = std::move(source);
        Form1 form(test.take());
        form.Form_Load();
        for (const QString &path : QStringList{documents + u"letters.odt", reference + u"containers/password.odt",
                                               documents + u"missing.odt", documents + u"trailing.odt"})
            form.ListView1->append(path);
        form.PushButton7->click();
        QCOMPARE(ColumnValues(form.ListView2->rows()).size(), 9);
        QCOMPARE(test.prompts->shown.size(), 3);
        QVERIFY(test.prompts->shown[0].text.contains(u"password.odt"_s));
        QVERIFY(test.prompts->shown[1].text.contains(u"missing.odt"_s));
        QVERIFY(test.prompts->shown[1].text.contains(u"PushButton7_Click at line 128"_s));
        QCOMPARE(test.prompts->shown[2].text, u"Done."_s);
    }

    // Start-up with every document going through a suite that cannot be found: the message,
    // and the end of the program.
    void startUpWithTheSuiteMissing()
    {
        QProcessEnvironment nowhere;
        nowhere.insert(u"PATH"_s, u"/nonexistent"_s);
        QVERIFY(!FindOfficeProgramFolder(nowhere));
        TestServices test;
        test.textSource = std::make_unique<OfficeTextSource>(plugin, FindOfficeProgramFolder(nowhere));
        test.prompts->answers.enqueue(Prompts::Answer::No);
        Form1 form(test.take());
        form.Form_Load();
        QCOMPARE(test.prompts->shown.size(), 1);
        QVERIFY(test.prompts->shown[0].text.startsWith(
            u"Error 214878392\r\n\r\nOpenOffice is required to run this software. It is not installed on this computer."_s));
        QVERIFY(test.shell->opened.isEmpty());
        QCOMPARE(test.endRequests, 1);
    }
};

QTEST_MAIN(TestOfficeSource)
#include "tst_officesource.moc"
