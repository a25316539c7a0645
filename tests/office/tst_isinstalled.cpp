#include "app/AppTitle.h"
#include "app/BuildSettings.h"
#include "office/IsInstalled.h"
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
        IsInstalled::CheckOpenOfficeInstalled(source, prompts, shell, [&] { ++ended; });
        QVERIFY(prompts.shown.isEmpty());
        QCOMPARE(ended, 0);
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
        prompts.answers.enqueue(answer);
        ScriptedShell shell;
        int ended = 0;
        IsInstalled::CheckOpenOfficeInstalled(source, prompts, shell, [&] { ++ended; });
        QCOMPARE(prompts.shown.size(), 1);
        const Prompts::Message &box = prompts.shown.front();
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
        QCOMPARE(ended, 1);
    }
};

QTEST_GUILESS_MAIN(TestIsInstalled)
#include "tst_isinstalled.moc"
