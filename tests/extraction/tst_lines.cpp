/*
 * Checks how documents are cut into lines and how lines are picked. It covers splitting at '\r',
 * turning table cell marks into spaces, a case-ignoring containment test, and the comma-separated
 * line numbers a user types. The numbers pass through NumberEntries, which splits the text, then
 * through EntryValue for each entry, which throws Failure for anything that is not a whole number
 * in int range. One test scans every code point to confirm which characters lower into ASCII.
 */
#include "extraction/DocumentLines.h"
#include "extraction/HelpTexts.h"
#include "extraction/LineFilters.h"
#include "extraction/LineNumbers.h"
#include "platform/Failure.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestLines : public QObject
{
    Q_OBJECT

private slots:
    void documentLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty text has no lines") << QString() << QStringList();
        QTest::newRow("one line") << u"A"_s << QStringList{u"A"_s};
        // A trailing '\r' adds an empty last line, while an empty text has no line at all.
        QTest::newRow("empty lines kept") << u"A\r\rB\r"_s << QStringList{u"A"_s, {}, u"B"_s, {}};
        QTest::newRow("spaces kept") << u"  x  \r"_s << QStringList{u"  x  "_s, {}};
        // DocumentLines does not strip the BEL of a cell mark; CleanCellMarks does that
        // separately.
        QTest::newRow("BEL stays in the next line") << u"a\r\ab"_s << QStringList{u"a"_s, u"\ab"_s};
    }
    void documentLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(DocumentLines(text), lines);
    }

    void cellMarks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("CR BEL becomes one space") << u"cell\r\anext"_s << u"cell next"_s;
        QTest::newRow("lone CR stays") << u"a\rb"_s << u"a\rb"_s;
        QTest::newRow("lone BEL stays") << u"a\ab"_s << u"a\ab"_s;
        // Only the '\r' right before the BEL belongs to the mark, so the first '\r' stays.
        QTest::newRow("CR CR BEL") << u"a\r\r\ab"_s << u"a\r b"_s;
    }
    void cellMarks()
    {
        QFETCH(QString, text);
        QFETCH(QString, cleaned);
        QCOMPARE(CleanCellMarks(text), cleaned);
    }

    void lineContains_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("contains");
        QTest::newRow("Apple pie") << u"Apple pie"_s << u"apple"_s << true;
        QTest::newRow("PINEAPPLE") << u"PINEAPPLE"_s << u"apple"_s << true;
        // The search is not trimmed, so its leading space must be present in the line.
        QTest::newRow("not trimmed") << u"pie crust"_s << u" pie"_s << false;
        QTest::newRow("empty search") << u"x"_s << QString() << true;
        QTest::newRow("accents must match") << u"café"_s << u"cafe"_s << false;
        QTest::newRow("non-Latin case") << u"ÉCOLE"_s << u"école"_s << true;
        // Lower-casing can turn a letter beyond ASCII into ASCII, or one letter into two.
        QTest::newRow("Kelvin sign") << u"5 \u212A"_s << u"k"_s << true;
        // "İ" lowers to "i" plus a combining dot, so the dot stands between "i" and "stanbul".
        QTest::newRow("dotted capital I") << u"\u0130stanbul"_s << u"istanbul"_s << false;
        QTest::newRow("dotted capital I, dot kept") << u"\u0130stanbul"_s << u"i\u0307st"_s << true;
        QTest::newRow("ASCII line, search beyond") << u"Ecole"_s << u"É"_s << false;
        QTest::newRow("search in capitals") << u"a TEST line"_s << u"Test"_s << true;
        // The combining dot comes after the match ends, so "ti" is found.
        QTest::newRow("dotted I ends a match") << u"T\u0130"_s << u"ti"_s << true;
        // Here the dot falls between "i" and "x", which breaks the match.
        QTest::newRow("dotted I, then more") << u"\u0130x"_s << u"ix"_s << false;
        QTest::newRow("beyond ASCII between") << u"aéb"_s << u"ab"_s << false;
        QTest::newRow("non-BMP around") << u"\U0001F600The\U0001F600"_s << u"the"_s << true;
    }
    void lineContains()
    {
        QFETCH(QString, line);
        QFETCH(QString, search);
        QFETCH(bool, contains);
        QCOMPARE(LineContains(line, search), contains);
    }

    // The search in place relies on this: lower-casing a character beyond ASCII gives ASCII only
    // for the Kelvin sign ("k") and the capital I with a dot ("i" and a combining dot).
    void onlyTwoCharactersLowerIntoAscii()
    {
        QList<char32_t> intoAscii;
        for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            const QString lower = QString::fromUcs4(&c, 1).toLower();
            if (std::any_of(lower.begin(), lower.end(), [](QChar l) { return l.unicode() < 0x80; }))
                intoAscii << c;
        }
        QCOMPARE(intoAscii, (QList<char32_t>{0x130, 0x212A}));
        QCOMPARE(QString(QChar(0x130)).toLower(), u"i\u0307"_s);
    }

    void numberEntries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("plain") << u"1,3,4"_s << QStringList{u"1"_s, u"3"_s, u"4"_s};
        // Empty entries are kept, including the one after a trailing comma; EntryValue then
        // rejects them.
        QTest::newRow("empty entries") << u"1,,3,"_s << QStringList{u"1"_s, {}, u"3"_s, {}};
        QTest::newRow("range is one entry") << u"2-4"_s << QStringList{u"2-4"_s};
    }
    void numberEntries()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, entries);
        QCOMPARE(NumberEntries(text), entries);
    }

    void entryValues_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("value");
        QTest::newRow("digits") << u"4"_s << 4;
        QTest::newRow("spaces around") << u" 3 "_s << 3;
        // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
        QTest::newRow("2.5 to even") << u"2.5"_s << 2;
        QTest::newRow("3.5 to even") << u"3.5"_s << 4;
        QTest::newRow("2.6 up") << u"2.6"_s << 3;
        QTest::newRow("negative") << u"-1"_s << -1;
        // The int maximum is accepted, while one more, in the rows below, throws.
        QTest::newRow("largest") << u"2147483647"_s << 2147483647;
    }
    void entryValues()
    {
        QFETCH(QString, entry);
        QFETCH(int, value);
        QCOMPARE(EntryValue(entry), value);
    }

    void entriesThatAreNotNumbers_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("empty") << QString();
        QTest::newRow("spaces") << u"  "_s;
        // NumberEntries keeps "2-4" as one entry, but EntryValue does not take it as a number.
        QTest::newRow("range") << u"2-4"_s;
        QTest::newRow("word") << u"three"_s;
        QTest::newRow("too large") << u"2147483648"_s;
    }
    void entriesThatAreNotNumbers()
    {
        QFETCH(QString, entry);
        QVERIFY_THROWS_EXCEPTION(Failure, EntryValue(entry));
    }

    void linesByNumberHelp()
    {
        QCOMPARE(LinesByNumberHelpText(),
                 u"If one of the files has this for content:\r\rA\rB\rC\rD\rE\rF\rG\r\rand your input is: 1,3,4\r\r"
                 "then \r\rA\rC\rD\r\rwill be extracted.\r\rThe same lines will be extracted throughout all the "
                 "files you add to the list."_s);
    }
};

QTEST_GUILESS_MAIN(TestLines)
#include "tst_lines.moc"
