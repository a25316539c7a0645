/*
 * Checks Main::NormalizePath against a table of paths, each given with the separator it should
 * join and the result expected. The rows show doubled separators joined pair by pair from the
 * left, with a leading run handled apart: with a backslash it comes out as exactly two, the start
 * of a network path, and with a slash as one. normalize_data fills the table and normalize runs
 * once per row.
 */
#include "filelist/NormalizePath.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestNormalizePath : public QObject
{
    Q_OBJECT

private slots:
    void normalize_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("expected");
        const QChar backslash(u'\\');
        const QChar slash(u'/');
        QTest::newRow("drive root join") << u"C:\\\\a.odt"_s << backslash << u"C:\\a.odt"_s;
        // Joined pair by pair, a run of three leaves one from the pair plus the odd one over, and
        // a run of four leaves one from each pair: two either way.
        QTest::newRow("three become two") << u"C:\\x\\\\\\a.odt"_s << backslash << u"C:\\x\\\\a.odt"_s;
        QTest::newRow("four become two") << u"C:\\x\\\\\\\\a.odt"_s << backslash << u"C:\\x\\\\a.odt"_s;
        QTest::newRow("network path keeps two")
            << u"\\\\server\\share\\\\a.odt"_s << backslash << u"\\\\server\\share\\a.odt"_s;
        QTest::newRow("three leading become two") << u"\\\\\\server\\a.odt"_s << backslash << u"\\\\server\\a.odt"_s;
        // For each leading run shown here, from one to four backslashes, the result starts with
        // exactly two.
        QTest::newRow("one leading gains one") << u"\\folder\\a.odt"_s << backslash << u"\\\\folder\\a.odt"_s;
        QTest::newRow("only backslashes") << u"\\\\\\\\"_s << backslash << u"\\\\"_s;
        // Only the named separator is joined: doubled forward slashes stay as they are when the
        // separator is a backslash.
        QTest::newRow("slashes untouched on Windows") << u"C:\\a//b.odt"_s << backslash << u"C:\\a//b.odt"_s;
        QTest::newRow("POSIX root join") << u"//a.odt"_s << slash << u"/a.odt"_s;
        QTest::newRow("POSIX doubled inside") << u"/home/ann//docs/a.odt"_s << slash << u"/home/ann/docs/a.odt"_s;
        QTest::newRow("POSIX three become two") << u"/x///a.odt"_s << slash << u"/x//a.odt"_s;
        QTest::newRow("POSIX leading run becomes one") << u"///home/a.odt"_s << slash << u"/home/a.odt"_s;
        QTest::newRow("POSIX relative") << u"docs//a.odt"_s << slash << u"docs/a.odt"_s;
        QTest::newRow("empty") << QString() << slash << QString();
    }
    void normalize()
    {
        QFETCH(QString, path);
        QFETCH(QChar, separator);
        QFETCH(QString, expected);
        QCOMPARE(Main::NormalizePath(path, separator), expected);
    }

    // Without a separator named, the platform's rule holds: network paths and drive letters on
    // Windows, one root on POSIX.
    void platformRuleByDefault()
    {
#ifdef Q_OS_WIN
        QCOMPARE(Main::NormalizePath(u"\\\\\\server\\share\\\\a.odt"_s), u"\\\\server\\share\\a.odt"_s);
        QCOMPARE(Main::NormalizePath(u"D:\\\\docs\\a.odt"_s), u"D:\\docs\\a.odt"_s);
#else
        QCOMPARE(Main::NormalizePath(u"///home//a.odt"_s), u"/home/a.odt"_s);
#endif
    }
};

QTEST_GUILESS_MAIN(TestNormalizePath)
#include "tst_normalizepath.moc"
