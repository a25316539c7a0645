#include "extraction/SeenResults.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestSeenResults : public QObject
{
    Q_OBJECT

private slots:
    // Many keys, through several growths of the table: each is new once, then known; a piece
    // is told apart from the same piece from a source, and sources from each other.
    void remembersExactly()
    {
        SeenResults seen;
        constexpr int count = 100000;
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < count; ++i)
                QCOMPARE(seen.insert(QString::number(i)), round == 0);
        }
        QVERIFY(seen.insert(u"7"_s, u"a.odt"_s));
        QVERIFY(seen.insert(u"7"_s, u"b.odt"_s));
        QVERIFY(!seen.insert(u"7"_s, u"a.odt"_s));
        QVERIFY(seen.insert(QString(), u"a.odt"_s));
        QVERIFY(seen.insert(QString()));
        QVERIFY(!seen.insert(u""_s));
        QVERIFY(seen.insert(u"Ünï 😀\\r\\0x"_s));
        QVERIFY(!seen.insert(u"Ünï 😀\\r\\0x"_s));
        QVERIFY(seen.insert(u"ünï 😀\\r\\0x"_s));
        QCOMPARE(seen.size(), std::size_t(count + 6));
    }

    // A piece longer than a block of the store is kept whole.
    void longPieces()
    {
        SeenResults seen;
        const QString large(5 << 20, u'x');
        QVERIFY(seen.insert(u"short"_s));
        QVERIFY(seen.insert(large));
        QVERIFY(seen.insert(QString(large + u'y')));
        QVERIFY(!seen.insert(large));
        QVERIFY(!seen.insert(u"short"_s));
    }
};

QTEST_GUILESS_MAIN(TestSeenResults)
#include "tst_seenresults.moc"
