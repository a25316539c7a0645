/*
 * Tests the start-up check IsInstalled::CheckOpenOfficeInstalled, which takes a text source,
 * scripted prompts, a scripted shell and an end callback. The tests count the boxes shown, the
 * pages opened and the end requests. A present source stays silent. A missing source shows one
 * Yes/No box, whose answer decides whether the download page opens, and asks the program to end
 * either way.
 */
#include "app/AppTitle.h"
#include "app/BuildSettings.h"
#include "office/IsInstalled.h"
#include "office/TextSourceChoice.h"
#include "support/ScriptedPlatform.h"
#include "support/TestDoubles.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestIsInstalled : public QObject
{
    Q_OBJECT

private slots:
    void embeddedReaderPasses()
    {
        EmbeddedTextSource source;
        ScriptedPrompts prompts;
        ScriptedShell shell;
        int ended = 0;
        // The lambda counts end requests; zero here means start-up goes on.
        IsInstalled::CheckOpenOfficeInstalled(source, prompts, shell, [&] { ++ended; });
        QVERIFY(prompts.shown.isEmpty());
        QCOMPARE(ended, 0);
    }

    // A build that cannot drive the suite says so once when the setting asks for it, and reads
    // every document itself whatever the setting.
    void buildWithoutTheSuite()
    {
        ScriptedPrompts prompts;
        TellWhenOfficeSourceIsMissing(u"auto"_s, prompts);
        TellWhenOfficeSourceIsMissing(u"office"_s, prompts);
        // A build that can drive the suite shows nothing for either setting, so the checks below
        // apply only to builds without it.
        if (CanDriveOfficeSuite()) {
            QVERIFY(prompts.shown.isEmpty());
            return;
        }
        QCOMPARE(prompts.shown.size(), 1);
        QCOMPARE(prompts.shown[0].text, NoOfficeSuiteInThisBuild());
        QCOMPARE(prompts.shown[0].caption, ApplicationTitle());
        // An empty plugin path still gives an available source, since such a build reads documents
        // itself.
        const auto source = MakeTextSource(u"office"_s, QString());
        QVERIFY(source->isAvailable());
        QCOMPARE(source->documentText(QStringLiteral(QUILLERY_TEST_DATA "/documents/letters.odt")).left(3), u"A\r\n"_s);
    }

    void missingSuite_data()
    {
        QTest::addColumn<Prompts::Answer>("answer");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("Yes opens the download page")
            << Prompts::Answer::Yes << QStringList{BuildSettings::officeDownloadPage()};
        QTest::newRow("No opens nothing") << Prompts::Answer::No << QStringList();
    }
    void missingSuite()
    {
        QFETCH(Prompts::Answer, answer);
        QFETCH(QStringList, opened);
        MissingTextSource source;
        ScriptedPrompts prompts;
        // One queued answer is enough because only one box is expected.
        prompts.answers.enqueue(answer);
        ScriptedShell shell;
        int ended = 0;
        IsInstalled::CheckOpenOfficeInstalled(source, prompts, shell, [&] { ++ended; });
        QCOMPARE(prompts.shown.size(), 1);
        const Prompts::Message &box = prompts.shown.front();
        // The text is compared character for character, so any change to the message must be made
        // here too.
        QCOMPARE(box.text,
                 u"Error 214878392\r\n\r\nOpenOffice is required to run this software. It is not installed on "
                 "this computer.\r\rWoud you like to open this site now?\r\n\r\n(If you think this error is a "
                 "mistake and you have OpenOffice installed, please email a screenshot of this error message and "
                 "a screenshot of the OpenOffice 'About' window to "_s +
                     BuildSettings::supportEmail() + u')');
        QCOMPARE(box.buttons, Prompts::Buttons::YesNo);
        QCOMPARE(box.icon, Prompts::Icon::None);
        QCOMPARE(box.caption, ApplicationTitle());
        QCOMPARE(shell.opened, opened);
        // The end is requested once for both answers, so declining the download still ends the
        // program.
        QCOMPARE(ended, 1);
    }
};

QTEST_GUILESS_MAIN(TestIsInstalled)
#include "tst_isinstalled.moc"
