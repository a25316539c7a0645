/*
 * Checks the search helpers behind the extraction dialogs. They find the pieces between a start
 * and an end marker, split a text set into pieces by lines or by paragraphs, shorten runs of
 * paragraph breaks, and lower letters while keeping each in its place. It also checks the two help
 * texts. Each _data function fills QTest columns that its slot fetches row by row. The help tests
 * split the help text at '\r' and run the samples it quotes through the same code, so the text
 * cannot drift from the behaviour.
 */
#include "extraction/BetweenSearch.h"
#include "extraction/HelpTexts.h"
#include "extraction/TextSets.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// FindPiecesBetween hands each piece to the callback, and collecting them in call order lets a row
// give the expected pieces as one list.
QStringList between(const QString &text, const QString &start, const QString &end)
{
    QStringList pieces;
    FindPiecesBetween(text, start, end, [&](const QString &piece) { pieces << piece; });
    return pieces;
}
} // namespace

class TestDialogSearch : public QObject
{
    Q_OBJECT

private slots:
    void piecesBetween_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("pieces");
        // Each "p" with an "n" after it yields the letters between them: "sp|ai|n" gives "ai" and
        // "p|lai|n" gives "lai".
        QTest::newRow("help sample") << u"The rain in spain falls mainly on the plain."_s << u"p"_s << u"n"_s
                                     << QStringList{u"ai"_s, u"lai"_s};
        QTest::newRow("letter case ignored, letters kept")
            << u"start X end, Start Y END"_s << u"START"_s << u"end"_s << QStringList{u" X "_s, u" Y "_s};
        // Each start pairs with the first end after it, and the next start is sought inside the
        // previous piece rather than after its end, so pieces may overlap.
        QTest::newRow("nesting") << u"[a[b]c]"_s << u"["_s << u"]"_s << QStringList{u"a[b"_s, u"b"_s};
        QTest::newRow("one end closes two starts") << u"(x (y)"_s << u"("_s << u")"_s << QStringList{u"x (y"_s, u"y"_s};
        // With one marker for both, the end of one piece starts the next. The bars at places 1, 3
        // and 5 give "b" and "c", and the last bar has no end behind it.
        QTest::newRow("same start and end") << u"a|b|c|d"_s << u"|"_s << u"|"_s << QStringList{u"b"_s, u"c"_s};
        QTest::newRow("adjacent markers give nothing") << u"[]"_s << u"["_s << u"]"_s << QStringList();
        QTest::newRow("start without end after it") << u"[a] [b"_s << u"["_s << u"]"_s << QStringList{u"a"_s};
        // The end is sought only after the whole start marker, so the space inside "Name: " cannot
        // close the piece at once.
        QTest::newRow("end sought only behind the start")
            << u"Name: John Smith"_s << u"Name: "_s << u" "_s << QStringList{u"John"_s};
        QTest::newRow("across paragraph ends") << u"<one\rtwo>"_s << u"<"_s << u">"_s << QStringList{u"one\rtwo"_s};
        QTest::newRow("end only before start") << u"] ["_s << u"["_s << u"]"_s << QStringList();
        // QString::toLower turns "İ" into two units. If that were used, places found in the
        // lowered copy would cut the original one unit off, so the piece must still come out as
        // "ab".
        QTest::newRow("lowering keeps places") << u"İx<ab>"_s << u"<"_s << u">"_s << QStringList{u"ab"_s};
        QTest::newRow("multi-character markers")
            << u"<b>bold</b> and <b>more</B>"_s << u"<b>"_s << u"</b>"_s << QStringList{u"bold"_s, u"more"_s};
    }
    void piecesBetween()
    {
        QFETCH(QString, text);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, pieces);
        QCOMPARE(between(text, start, end), pieces);
    }

    // Every run of 2 to 16 paragraph ends separates two pieces; 17 leaves three (the next piece
    // begins with one), 29 leaves four (an empty piece between).
    void paragraphRuns_data()
    {
        QTest::addColumn<int>("run");
        QTest::addColumn<QStringList>("pieces");
        for (int run = 2; run <= 16; ++run)
            QTest::addRow("%d", run) << run << QStringList{u"a"_s, u"b"_s};
        // Traced through the four replace passes modelled in shorteningEqualsTheFourPasses, 17
        // breaks become 2+2+5 = 9 after the six-break pass, then 2+4 = 6, 2+2 = 4 and 2+1 = 3.
        QTest::newRow("17") << 17 << QStringList{u"a"_s, u"\rb"_s};
        // Likewise 29 breaks become 4×2+5 = 13, then 7, 5 and 4, which is two pairs with nothing
        // between them.
        QTest::newRow("29") << 29 << QStringList{u"a"_s, QString(), u"b"_s};
        QTest::newRow("1 joins") << 1 << QStringList{u"a\rb"_s};
    }
    void paragraphRuns()
    {
        QFETCH(int, run);
        QFETCH(QStringList, pieces);
        QCOMPARE(TextSetPieces(u"a"_s + QString(run, u'\r') + u"b"_s, true), pieces);
    }

    // The one-sweep shortening gives what the four replace passes give, for runs of any length
    // anywhere in the text.
    void shorteningEqualsTheFourPasses()
    {
        QString text;
        // Runs of every length from 0 to 120, each followed by its number so that no two runs
        // merge.
        for (int run = 0; run <= 120; ++run)
            text += QString(run, u'\r') + QString::number(run);
        text += QString(7, u'\r');
        QString passes = text;
        for (const int run : {6, 5, 4, 3})
            passes.replace(QString(run, u'\r'), QStringLiteral("\r\r"));
        QCOMPARE(ShortenParagraphBreaks(text), passes);
        QCOMPARE(ShortenParagraphBreaks(u"no breaks"_s), u"no breaks"_s);
    }

    // Every UTF-16 unit is lowered on its own, as QChar lowers it, so places stay.
    void lowerKeepingPlaces()
    {
        QString all;
        // Covers every unit from 1 to 0xFFFF, lone surrogates included; the unit wraps to 0 after
        // 0xFFFF, which ends the loop.
        for (char16_t unit = 1; unit != 0; ++unit)
            all += QChar(unit);
        QString expected = all;
        for (QChar &c : expected)
            c = c.toLower();
        QCOMPARE(LowerKeepingPlaces(all), expected);
    }

    void linePieces()
    {
        // In line mode each '\r' ends a piece, so "\r\r" leaves an empty piece; in paragraph mode
        // only the pair splits, and a lone '\r' stays inside.
        QCOMPARE(TextSetPieces(u"a\rb\r\rc"_s, false), (QStringList{u"a"_s, u"b"_s, QString(), u"c"_s}));
        QCOMPARE(TextSetPieces(u"a\rb\r\rc"_s, true), (QStringList{u"a\rb"_s, u"c"_s}));
        QVERIFY(TextSetPieces(QString(), true).isEmpty());
        QVERIFY(PieceContains(u"Concatenate"_s, u"cat"_s));
        QVERIFY(!PieceContains(u"dog"_s, u"cat"_s));
    }

    void betweenHelp()
    {
        const QStringList lines = Writer::BetweenHelpText().split(u'\r');
        QCOMPARE(lines.size(), 28);
        QCOMPARE(lines.mid(0, 17), (QStringList{u"If one of the files has this for content:"_s,
                                                {},
                                                u"The rain in spain falls mainly on the plain."_s,
                                                {},
                                                u"and your input is: "_s,
                                                u"p"_s,
                                                u"n"_s,
                                                {},
                                                u"then "_s,
                                                {},
                                                u"ai"_s,
                                                u"lai"_s,
                                                {},
                                                u"will be extracted."_s,
                                                {},
                                                u"If one of the files has this for content:"_s,
                                                {}}));
        QCOMPARE(lines.mid(19, 7),
                 (QStringList{u"and your input is: "_s, u"remove="_s, u" target"_s, {}, u"then "_s, {}, lines[25]}));
        // The second sample does what the help says it does.
        QCOMPARE(between(lines[17], lines[20], lines[21]), QStringList{lines[25]});
        QCOMPARE(lines.mid(26), (QStringList{{}, u"will be extracted."_s}));
    }

    void textSetHelp()
    {
        const QStringList lines = Writer::TextSetHelpText().split(u'\r');
        QCOMPARE(lines.size(), 33);
        QCOMPARE(lines[2], u"Add what you want to search for into the set by selecting \"Add Text\""_s);
        QCOMPARE(lines.mid(20, 8),
                 (QStringList{u"Containing Text:"_s, {}, u"i"_s, u"width"_s, u"misery"_s, {}, u"Results:"_s, {}}));
        // The results are the poem's lines that hold an entry of the set, without their indent.
        QStringList expected;
        for (const QString &line : lines.mid(8, 9)) {
            for (const QString &entry : {u"i"_s, u"width"_s, u"misery"_s}) {
                if (PieceContains(line, entry)) {
                    expected << line.trimmed();
                    break;
                }
            }
        }
        QCOMPARE(lines.mid(28), expected);
        QVERIFY(lines[18].startsWith(u"- "_s));
        QVERIFY(lines[9].startsWith(u"   "_s) && lines[11].startsWith(u"   "_s));
    }
};

QTEST_GUILESS_MAIN(TestDialogSearch)
#include "tst_dialogsearch.moc"
