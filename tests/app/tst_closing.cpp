/*
 * Runs the closing child program once per mode, offscreen, and passes only if it ends normally
 * with status 0 within 30 seconds. The child returns 3 when its event loop ends without the
 * program being ended, so that outcome fails here.
 */
#include "support/TestPlatform.h"

#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

class TestClosing : public QObject
{
    Q_OBJECT

private slots:
    void closingTheMainWindowEndsTheProgram_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("idle") << u"idle"_s;
        QTest::newRow("inside a running command") << u"busy"_s;
        QTest::newRow("with an extraction dialog open") << u"dialog"_s;
    }
    void closingTheMainWindowEndsTheProgram()
    {
        QFETCH(QString, mode);
        QProcess child;
        child.start(QStringLiteral(CLOSING_CHILD), QStringList{mode} + OffscreenArguments());
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestClosing)
#include "tst_closing.moc"
