#include "office/DocumentReaders.h"
#include "office/package/DocumentUtf8.h"

#include "support/ReferenceCases.h"
#include "support/TestDoubles.h"
#include "support/TestHelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
const QString reference = QStringLiteral(QUILLERY_TEST_DATA "/rtf-reference");
} // namespace

class TestRtfReader : public QObject
{
    Q_OBJECT

private slots:
    // Every reference document gives the expected text byte for byte, or fails where the suite
    // does not load it (NAME.error): the constructed cases, those found by comparing documents
    // with the suite, each with the suite's text beside it (a clearing line break reads as a
    // line break, as in Word documents), and those reduced from real files.
    void conformance_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("fails");
        for (const QString &set : {reference, QStringLiteral(QUILLERY_TEST_DATA "/rtf-generated")}) {
            for (const ReferenceCase &item : ReferenceCases(set + u"/documents"_s, set + u"/expected"_s)) {
                QTest::newRow(qPrintable(item.name))
                    << item.path << item.expected.value_or(QString()) << !item.expected;
            }
        }
        // Those reduced from real files; where we depart from the suite, our answer for the
        // document in informational/ (the others there depend on the layout: no answer).
        const QString realWorld = reference + u"/real-world"_s;
        const QStringList folders{realWorld + u"/documents"_s, realWorld + u"/informational"_s};
        for (const QString &folder : folders) {
            for (const ReferenceCase &item : ReferenceCases(folder, realWorld + u"/expected"_s, {u"*.rtf"_s})) {
                if (item.expected)
                    QTest::newRow(qPrintable(item.name)) << item.path << *item.expected << false;
            }
        }
    }
    void conformance()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QFETCH(bool, fails);
        if (fails) {
            const QString description = ReaderFailureOf(path);
            QVERIFY2(description.contains(u"is damaged"_s), qPrintable(description));
            return;
        }
        const QString text = ReadDocumentText(path);
        QCOMPARE(VisibleBreaks(text), VisibleBreaks(expected));
        QCOMPARE(text, expected);
    }

    // The text without line feeds and tabs, as the extraction commands read it.
    void linesForm()
    {
        const QString text =
            ReadDocumentText(reference + u"/documents/table_simple.rtf"_s, {}, TextForm::WithoutLineFeedsAndTabs);
        QFile expected(reference + u"/expected/table_simple.txt"_s);
        QVERIFY(expected.open(QIODevice::ReadOnly));
        QString lines = DecodeDocumentUtf8(expected.readAll()).replace(u"\r\n"_s, u"\r"_s);
        lines.remove(u'\n').remove(u'\t');
        QCOMPARE(VisibleBreaks(text), VisibleBreaks(lines));
    }

    // Hostile and cut-short files fail cleanly, naming what is wrong, or read within the limits.
    void hostile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("outcome"); // the failure's reason, or the text
        QTest::addColumn<bool>("fails");
        QTest::newRow("a million group starts") << QByteArray("{\\rtf1 ") + QByteArray(1'000'000, '{')
                                                << u"is nested too deeply: over 1000 levels"_s << true;
        QTest::newRow("deep in a skipped group")
            << QByteArray("{\\rtf1 {\\*\\x ") + QByteArray(5000, '{') + QByteArray(5000, '}') + "}}"
            << u"is nested too deeply"_s << true;
        QTest::newRow("binary data past the end")
            << QByteArray("{\\rtf1 {\\pict\\bin2000000000 abc}}") << u"binary data runs past the end"_s << true;
        QTest::newRow("number of 20 digits")
            << QByteArray("{\\rtf1 a\\fs12345678901234567890 b\\u99999999999999999999?c\\uc-99999999999999999999 d}")
            << u"ab\uFFFFcd"_s << false;
        QTest::newRow("cut in a hex byte") << QByteArray("{\\rtf1 caf\\'e") << u"groups are not all closed"_s << true;
        QTest::newRow("cut in a unicode character")
            << QByteArray("{\\rtf1 caf\\u23") << u"groups are not all closed"_s << true;
        QTest::newRow("cut after a backslash") << QByteArray("{\\rtf1 a\\") << u"groups are not all closed"_s << true;
        QTest::newRow("a picture that closes the document")
            << QByteArray("{\\rtf1 a\\pict 0101}b{\\par c") << u"a"_s << false;
        QTest::newRow("a hex byte without digits") << QByteArray("{\\rtf1 a\\'zz\\'4}") << u"azz4"_s << false;
    }
    void hostile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, outcome);
        QFETCH(bool, fails);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"hostile.rtf"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        if (fails) {
            const QString description = ReaderFailureOf(path);
            QVERIFY2(description.contains(outcome), qPrintable(description));
        } else {
            QCOMPARE(ReadDocumentText(path), outcome);
        }
    }

    // A file is read for what it holds: RTF named .doc is read as RTF, a plain-text file named
    // .rtf as plain text.
    void readByContent()
    {
        QCOMPARE(ReadDocumentText(QStringLiteral(QUILLERY_TEST_DATA "/doc-reference/documents/rtf_named_doc.doc")),
                 DecodeDocumentUtf8([] {
                     QFile expected(QStringLiteral(QUILLERY_TEST_DATA "/doc-reference/expected/rtf_named_doc.txt"));
                     return expected.open(QIODevice::ReadOnly) ? expected.readAll() : QByteArray();
                 }()));
        QCOMPARE(ReadDocumentText(reference + u"/informational/not_rtf_plain_text.rtf"_s),
                 u"Plain text in a file named .rtf.\r\nSecond line."_s);
    }
};

QTEST_GUILESS_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
