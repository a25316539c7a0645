/*
 * Checks SettingsStore, which keeps values by application, section and key in a file under the
 * folder it is given: defaults for missing keys, empty values that still count as present, values
 * read back by a fresh store, every character code from 1 to 255, and a Failure when the folder
 * cannot be written.
 */
#include "platform/Failure.h"
#include "platform/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestSettingsStore : public QObject
{
    Q_OBJECT

    const QString app = u"Kestrova"_s;
    const QString section = u"Quillery"_s;

private slots:
    void missingKeyGivesTheDefault()
    {
        QTemporaryDir dir;
        const SettingsStore store(dir.path());
        // A key never written reads as the default passed in.
        QCOMPARE(store.read(app, section, u"LastFolder"_s, u"fallback"_s), u"fallback"_s);
    }

    void emptyValueExistsAfterWriting()
    {
        QTemporaryDir dir;
        SettingsStore store(dir.path());
        store.write(app, section, u"Snapshot"_s, QString());
        // A written empty value is present, so the default is not returned.
        QCOMPARE(store.read(app, section, u"Snapshot"_s, u"missing"_s), QString());
    }

    // What one store writes, another store on the same folder reads: a later start of the program.
    void valueSurvivesARestartInTheApplicationsFile()
    {
        QTemporaryDir dir;
        SettingsStore(dir.path()).write(app, section, u"LastFolder"_s, u"/home/ann/Reports 2021"_s);
        QCOMPARE(SettingsStore(dir.path()).read(app, section, u"LastFolder"_s, {}), u"/home/ann/Reports 2021"_s);
        // The value lands in a file named after the application plus .ini; another application or
        // section reads nothing of it.
        QVERIFY(QFile::exists(dir.filePath(u"Kestrova.ini"_s)));
        QCOMPARE(SettingsStore(dir.path()).read(u"Other"_s, section, u"LastFolder"_s, {}), QString());
        QCOMPARE(SettingsStore(dir.path()).read(app, u"Other"_s, u"LastFolder"_s, {}), QString());
    }

    // The encoded sample list may hold any character code from 1 to 255.
    void everyCharacterCodeRoundTrips()
    {
        QTemporaryDir dir;
        QString all;
        for (int code = 1; code <= 255; ++code)
            all += QChar(code);
        // 510 characters, each code from 1 to 255 twice, must read back unchanged.
        SettingsStore(dir.path()).write(app, section, u"Snapshot"_s, all + all);
        QCOMPARE(SettingsStore(dir.path()).read(app, section, u"Snapshot"_s, {}), all + all);
    }

    void unwritableStoreFails()
    {
        QTemporaryDir dir;
        const QString blocked = dir.filePath(u"file-not-folder"_s);
        QFile file(blocked);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The store's folder is an ordinary file, so writing must throw a Failure.
        SettingsStore store(blocked);
        QVERIFY_THROWS_EXCEPTION(Failure, store.write(app, section, u"LastFolder"_s, u"x"_s));
    }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
