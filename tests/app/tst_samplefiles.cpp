/*
 * Tests a byte-shift encoding of strings under a repeating key, and the recording and loading of
 * the documents in a program folder's Samples subfolder. The encoding checks run over every
 * single-byte code and key, then over a path list. The sample checks record once into a settings
 * store, then change the folder and load into a report list through scripted prompts and shell.
 */
#include "app/SampleFiles.h"
#include "app/Settings.h"
#include "app/ShiftEncoding.h"
#include "platform/ReportListModel.h"
#include "platform/SettingsStore.h"
#include "support/ScriptedPlatform.h"
#include "support/TestHelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestSampleFiles : public QObject
{
    Q_OBJECT

private slots:
    void everyCodePairRoundTrips()
    {
        // Code zero is left out of both key and text: encoding maps 1..255 onto 1..255, so no
        // encoded byte is zero and decoding with the same key gives the byte back.
        for (int m = 1; m <= 255; ++m) {
            const QByteArray key(1, char(m));
            for (int c = 1; c <= 255; ++c) {
                const QByteArray encoded = Globals::ShiftCodes(QByteArray(1, char(c)), key, true);
                QVERIFY(encoded[0] != 0);
                QCOMPARE(Globals::ShiftCodes(encoded, key, false), QByteArray(1, char(c)));
            }
        }
    }

    void encodingUsesTheKeyInTurnAndKeepsTheLength()
    {
        // "a" (97) + "m" (109) = 206; "b" (98) + "a" (97) = 195; "~" (126) + "r" (114) = 240 ...
        QCOMPARE(Globals::ShiftCodes("ab~", "mar", true), QByteArray("\xce\xc3\xf0"));
        // A sum past 255 still lands inside 1..255: here 255 + 2 comes out as 2.
        QCOMPARE(Globals::ShiftCodes("\xff", "\x02", true), QByteArray("\x02"));
#ifdef Q_OS_WIN
        // The bytes are those of the ANSI code page, which has no Han characters in the West.
        const QString path = u"C:\\Users\\zoë\\Samples\\Ünïcode.odt|D:\\b.odt"_s;
#else
        const QString path = u"/home/zoë/Samples/Ünïcode 東京.odt|/tmp/b.odt"_s;
#endif
        const QString encoded = Globals::ShiftEncode(path, u"marigold"_s);
        // One encoded character per byte of the path in the local 8-bit encoding, so the length
        // counts those bytes, not the path's characters.
        QCOMPARE(encoded.size(), path.toLocal8Bit().size());
        QCOMPARE(Globals::ShiftDecode(encoded, u"marigold"_s), path);
    }

    // Recorded once at the first start that finds samples; loaded without duplicates; a deleted
    // sample is skipped; a file added to the folder later is not loaded.
    void recordedOnceAndLoaded()
    {
        QTemporaryDir dir;
        const QString program = dir.filePath(u"program"_s);
        const QString samples = QDir::toNativeSeparators(program + u"/Samples");
        const QChar separator = QDir::separator();
        QDir().mkpath(samples);
        for (const char *name : {"letter.odt", "report.odt", ".hidden.odt"})
            TouchFile(samples + u'/' + QString::fromLatin1(name));
        SettingsStore settings(dir.filePath(u"settings"_s));
        Main::RecordSampleFiles(settings, program);
        // The record holds full native paths sorted by name, including the file whose name starts
        // with a dot.
        QCOMPARE(Main::RecordedSampleFiles(settings),
                 (QStringList{samples + separator + u".hidden.odt", samples + separator + u"letter.odt",
                              samples + separator + u"report.odt"}));

        TouchFile(samples + u"/later.odt");
        QFile::remove(samples + u"/letter.odt");
        ReportListModel list;
        // The upper-case entry is not treated as the same file as the lower-case recorded path,
        // which is still added.
        list.append(samples.toUpper() + separator + u"REPORT.ODT");
        ScriptedPrompts prompts;
        ScriptedShell shell;
        Main::LoadSampleFiles(list, settings, prompts, shell, program);
        // The second load adds nothing, but the question about opening the folder is asked on each
        // load, hence two prompts.
        Main::LoadSampleFiles(list, settings, prompts, shell, program);
        QCOMPARE(ColumnValues(list), (QStringList{samples.toUpper() + separator + u"REPORT.ODT",
                                                  samples + separator + u".hidden.odt", samples + separator + u"report.odt"}));
        QCOMPARE(prompts.shown.size(), 2);
        QCOMPARE(prompts.shown[0].text, u"Would you like this software to open the folder where these sample files "
                                        "are stored (so that you can view them before working with them)?"_s);
        QCOMPARE(prompts.shown[0].buttons, Prompts::Buttons::YesNo);
        QCOMPARE(prompts.shown[0].icon, Prompts::Icon::None);
        // With no answer queued, the folder is not opened.
        QVERIFY(shell.opened.isEmpty());

        prompts.answers.enqueue(Prompts::Answer::Yes);
        Main::LoadSampleFiles(list, settings, prompts, shell, program);
        // A Yes opens the Samples folder itself, in native form.
        QCOMPARE(shell.opened, QStringList{samples});
    }

    void missingSamplesFolderRecordsNothing()
    {
        QTemporaryDir dir;
        SettingsStore settings(dir.path());
        // The program folder does not exist, so there is no Samples folder to list.
        Main::RecordSampleFiles(settings, dir.filePath(u"nowhere"_s));
        QVERIFY(Main::RecordedSampleFiles(settings).isEmpty());
        QCOMPARE(settings.read(Settings::Application, Settings::Section, Settings::Snapshot, u"missing"_s), QString());
    }
};

QTEST_GUILESS_MAIN(TestSampleFiles)
#include "tst_samplefiles.moc"
