/*
 * Tests Writer's text extraction and the WaitSeconds helper. RemoveLineFeedsAndTabs turns each CR
 * LF into a lone CR and drops other line feeds and tabs. GetDocumentText reads reference
 * OpenDocument files through an EmbeddedTextSource, and throws a Failure naming a missing file.
 * WaitSeconds is checked to keep timers firing while it waits.
 */
#include "office/TextSource.h"
#include "office/WaitSeconds.h"
#include "office/Writer.h"
#include "platform/Failure.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
const QString documents = QStringLiteral(QUILLERY_TEST_DATA "/odt-reference/documents/");

} // namespace

class TestWriter : public QObject
{
    Q_OBJECT

private slots:
    void removals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Only the LF is removed from a CR LF pair, so a paragraph end keeps its CR.
        QTest::newRow("paragraph end becomes a lone CR") << u"one\r\ntwo"_s << u"one\rtwo"_s;
        QTest::newRow("line break joins") << u"line\nbreak"_s << u"linebreak"_s;
        QTest::newRow("tab joins") << u"word\tword"_s << u"wordword"_s;
        QTest::newRow("lone CR stays") << u"a\rb"_s << u"a\rb"_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void removals()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(Writer::RemoveLineFeedsAndTabs(text), expected);
    }

    void documentTextOfARealDocument()
    {
        EmbeddedTextSource source;
        // Paragraphs, list items and table cells come out separated by lone CRs. The tab and line
        // break inside the second paragraph are removed, and the footnote number stays inline.
        QCOMPARE(Writer::GetDocumentText(source, documents + u"mixed_realistic.odt"),
                 u"Intro\rPara with span, tab, breakand footnote1.\ritem\rc1\rc2\rEnd"_s);
        QCOMPARE(Writer::GetDocumentText(source, documents + u"empty_document.odt"), QString());
    }

    void failureNamesTheFile()
    {
        EmbeddedTextSource source;
        try {
            Writer::GetDocumentText(source, documents + u"missing.odt");
            QFAIL("no failure");
        } catch (const Failure &failure) {
            QVERIFY(failure.description().contains(u"missing.odt"_s));
        }
    }

    // The wait keeps the window handling events.
    void waitKeepsEventsFlowing()
    {
        bool timerFired = false;
        // A 20 ms timer that fires during a 0.2 s wait shows that events are processed rather than
        // the thread just sleeping.
        QTimer::singleShot(20, this, [&] { timerFired = true; });
        QElapsedTimer clock;
        clock.start();
        WaitSeconds(0.2);
        // At least 200 ms must pass, so the wait does not return early when an event arrives.
        QVERIFY(clock.elapsed() >= 200);
        QVERIFY(timerFired);
    }

    // A zero wait must return at once instead of blocking.
    void waitSecondsOfZeroReturns() { WaitSeconds(0); }
};

QTEST_GUILESS_MAIN(TestWriter)
#include "tst_writer.moc"
