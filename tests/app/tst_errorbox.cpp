/*
 * Tests the text ErrorBoxText builds from a description, a location tag and a step number, and
 * that ErrorBox shows it once as a warning with only an OK button and the caption "Application
 * Error". The text is the description, CR LF, "in" the tag "at line" the step, then two carriage
 * returns and a request naming the support address.
 */
#include "app/BuildSettings.h"
#include "app/ErrorBox.h"
#include "support/ScriptedPlatform.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestErrorBox : public QObject
{
    Q_OBJECT

private slots:
    void text_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("expected");
        // The request is built from BuildSettings, so the expected text follows whatever support
        // address the build is configured with.
        const QString request = u"\r\rPlease email screenshot of this message to "_s + BuildSettings::supportEmail();
        QTest::newRow("extract all lines, step 112")
            << u"File not found"_s << u"Fernwick2021/08/31.Form1.PushButton7_Click"_s << 112
            << u"File not found\r\nin Fernwick2021/08/31.Form1.PushButton7_Click at line 112"_s + request;
        QTest::newRow("first step") << u"Permission denied"_s << u"Fernwick2021/08/31.Form1.Form_Load"_s << 100
                                    << u"Permission denied\r\nin Fernwick2021/08/31.Form1.Form_Load at line 100"_s +
                                           request;
        QTest::newRow("folder scan's own tag")
            << u"Path not found"_s << u"Brindlecote2021/08/31.AddFolder.GetSubDirectories2016"_s << 104
            << u"Path not found\r\nin Brindlecote2021/08/31.AddFolder.GetSubDirectories2016 at line 104"_s + request;
        // An empty description still yields the line break and the location line; nothing else is
        // dropped.
        QTest::newRow("empty description") << QString() << u"Fernwick2021/08/31.Form2.Form_Load"_s << 102
                                           << u"\r\nin Fernwick2021/08/31.Form2.Form_Load at line 102"_s + request;
    }
    void text()
    {
        QFETCH(QString, description);
        QFETCH(QString, tag);
        QFETCH(int, step);
        QFETCH(QString, expected);
        QCOMPARE(ErrorBoxText(description, tag, step), expected);
    }

    void shownAsWarningWithOkOnly()
    {
        // ScriptedPrompts records each box instead of showing it, so the test can read back what
        // would have been shown.
        ScriptedPrompts prompts;
        ErrorBox(prompts, u"Disk full"_s, u"Fernwick2021/08/31.Form1.PushButton6_Click"_s, 104);
        QCOMPARE(prompts.shown.size(), 1);
        const Prompts::Message &box = prompts.shown.front();
        QCOMPARE(box.caption, u"Application Error"_s);
        QCOMPARE(box.buttons, Prompts::Buttons::Ok);
        QCOMPARE(box.icon, Prompts::Icon::Warning);
        // The shown text must be exactly what ErrorBoxText gives for the same arguments, so the
        // two cannot drift apart.
        QCOMPARE(box.text, ErrorBoxText(u"Disk full"_s, u"Fernwick2021/08/31.Form1.PushButton6_Click"_s, 104));
    }
};

QTEST_GUILESS_MAIN(TestErrorBox)
#include "tst_errorbox.moc"
