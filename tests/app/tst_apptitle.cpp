/*
 * Tests that TitleFromProductName keeps names of at most 40 characters whole and drops whole last
 * words from longer ones until they fit. With no space to cut at, it cuts hard at 40. Also checks
 * that SetAppTitle makes the application title the product name.
 */
#include "app/AppTitle.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestAppTitle : public QObject
{
    Q_OBJECT

private slots:
    void cut_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("product name") << u"Quillery"_s << u"Quillery"_s;
        QTest::newRow("exactly 40") << QString(40, u'x') << QString(40, u'x');
        QTest::newRow("41 loses its last word")
            << u"Quillery the extractor of words from texts"_s << u"Quillery the extractor of words from"_s;
        // Dropping only the last word still leaves more than 40 characters, so a second word goes
        // too, leaving 38.
        QTest::newRow("cut until it fits") << u"Quillery text extraction tool for many OpenDocument files"_s
                                           << u"Quillery text extraction tool for many"_s;
        // The space sits just past the 40th character, so cutting there leaves exactly the 40
        // letters before it.
        QTest::newRow("space at position 41") << QString(40, u'a') + u" b"_s << QString(40, u'a');
        QTest::newRow("no space to cut at") << QString(45, u'z') << QString(40, u'z');
        QTest::newRow("empty") << QString() << QString();
    }
    void cut()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QCOMPARE(TitleFromProductName(name), title);
    }

    void setAppTitleUsesTheProductName()
    {
        SetAppTitle();
        QCOMPARE(ApplicationTitle(), u"Quillery"_s);
    }
};

QTEST_GUILESS_MAIN(TestAppTitle)
#include "tst_apptitle.moc"
