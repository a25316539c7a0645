/*
 * Checks that a file holding text is read as a document whatever its name, and that a file that is
 * not text fails with an OtherKindOfFile naming what it is. Each data row is written to a
 * temporary file with a .doc name and passed to ReadDocumentText. Every line end in the input,
 * whether LF, CR or CR LF, comes back as CR LF between paragraphs, and only the file's final line
 * end is dropped. linesForm checks the extraction form, which drops tabs and line feeds.
 */
#include "office/DocumentReaders.h"
#include "office/ReadingFailures.h"

#include "support/TestDoubles.h"
#include "support/TestHelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestPlainText : public QObject
{
    Q_OBJECT

private slots:
    // A file whose content is text is a document, whatever its name: each line a paragraph, in
    // the encoding its byte-order mark names, or UTF-8, or the 8-bit encoding it is in.
    void read_data()
    {
        // Each row pairs the raw bytes of a file with the exact text the reader must return.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        QTest::newRow("UTF-8, LF, a blank line")
            << QByteArray("First  line.\n\nThird line.\n") << u"First  line.\r\n\r\nThird line."_s;
        QTest::newRow("UTF-8 with a byte-order mark, CR LF") << QByteArray("\xEF\xBB\xBF"
                                                                           "caf\xC3\xA9\r\nnext\r\n")
                                                             << u"café\r\nnext"_s;
        // Worked: "a\rb\r\r" holds three CRs. Only the last is dropped, so a, b and an empty
        // paragraph remain and the text ends in CR LF.
        QTest::newRow("CR lines, blank lines at the end") << QByteArray("a\rb\r\r") << u"a\r\nb\r\n"_s;
        QTest::newRow("tabs and form feeds stay") << QByteArray("a\tb\fc") << u"a\tb\fc"_s;
        // The length 12 is passed explicitly because the bytes hold NULs, which would otherwise
        // end the literal early; the big-endian row below passes 10 for the same reason.
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE"
                                                 "D\0\xE9\0\n\0\x3D\xD8\x00\xDE",
                                                 12)
                                   << u"Dé\r\n😀"_s;
        // CR LF stored as two big-endian code units reads as one paragraph break, not two.
        QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF\0a\0\r\0\n\0b", 10) << u"a\r\nb"_s;
        // These bytes carry no byte-order mark and are not valid UTF-8, so the reader must fall
        // back to an 8-bit encoding.
        QTest::newRow("Windows-1252") << QByteArray("Caf\xE9 cr\xE8me, d\xE9j\xE0 vu \x96 na\xEFve \x93quote\x94.\n")
                                      << u"Café crème, déjà vu – naïve “quote”."_s;
        // This row and the next expect the same text from different bytes, so the reader has to
        // choose between the two 8-bit encodings by content rather than use one fixed code page.
        QTest::newRow("Windows-1251")
            << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0! \xDD\xF2\xEE \xF2\xE5\xEA\xF1\xF2 \xED\xE0 "
                          "\xF0\xF3\xF1\xF1\xEA\xEE\xEC \xFF\xE7\xFB\xEA\xE5.")
            << u"Привет, мир! Это текст на русском языке."_s;
        QTest::newRow("KOI8-R")
            << QByteArray("\xF0\xD2\xC9\xD7\xC5\xD4, \xCD\xC9\xD2! \xFC\xD4\xCF \xD4\xC5\xCB\xD3\xD4 \xCE\xC1 "
                          "\xD2\xD5\xD3\xD3\xCB\xCF\xCD \xD1\xDA\xD9\xCB\xC5.")
            << u"Привет, мир! Это текст на русском языке."_s;
    }
    void read()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        // The .doc name shows that the reader's choice rests on the bytes and not on the file's
        // extension.
        const QString text = ReadDocumentText(WrittenFile(dir, u"notes.doc"_s, content));
        QCOMPARE(VisibleBreaks(text), VisibleBreaks(expected));
        QCOMPARE(text, expected);
    }

    // The text the extraction commands cut into lines leaves tabs out, as for every document.
    void linesForm()
    {
        QTemporaryDir dir;
        const QString path = WrittenFile(dir, u"notes.txt"_s, "a\tb\nc\n");
        // Worked: in "a\tb\nc\n" the tab goes, the paragraph break becomes a single CR and the
        // final line end is dropped, giving "ab\rc".
        QCOMPARE(ReadDocumentText(path, {}, TextForm::WithoutLineFeedsAndTabs), u"ab\rc"_s);
    }

    // A file that is not text, and XML that is no OpenDocument, are named for what they are.
    void namedForWhatItIs_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("description");
        // Control bytes in the content mark the file as not text, even though the rest is
        // readable.
        QTest::newRow("control bytes") << QByteArray("Text\x01\x02 and more") << u"is not a document Quillery reads"_s;
        // Six bytes: a little-endian byte-order mark, 'a', then a NUL code unit. The NUL alone
        // makes the file not text.
        QTest::newRow("UTF-16 with a NUL") << QByteArray("\xFF\xFE"
                                                         "a\0\0\0",
                                                         6)
                                           << u"is not a document Quillery reads"_s;
        QTest::newRow("Word 2003 XML")
            << QByteArray("<?xml version=\"1.0\"?>\n<?mso-application progid=\"Word.Document\"?>\n<w:wordDocument "
                          "xmlns:w=\"http://schemas.microsoft.com/office/word/2003/wordml\"><w:body/></w:wordDocument>")
            << u"is a Word 2003 XML document, which Quillery does not read."_s;
        QTest::newRow("XHTML")
            << QByteArray("<?xml version=\"1.0\"?>\n<!-- saved -->\n<html xmlns=\"http://www.w3.org/1999/xhtml\">"
                          "<body><p>Hi</p></body></html>")
            << u"is an HTML file, not a text document Quillery reads."_s;
        QTest::newRow("other XML") << QByteArray("<?xml version=\"1.0\"?><catalog><book/></catalog>")
                                   << u"is an XML file, not a text document Quillery reads."_s;
    }
    void namedForWhatItIs()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, description);
        QTemporaryDir dir;
        // The file is named letter.doc, so the failure has to come from its content and not from
        // its name.
        const QString path = WrittenFile(dir, u"letter.doc"_s, content);
        try {
            ReadDocumentText(path);
            // Reaching this line means the file was read as text, which fails the row; any
            // exception other than OtherKindOfFile propagates and also fails it.
            QFAIL("read");
        } catch (const OtherKindOfFile &failure) {
            // The description must begin with the path in native separators inside double quotes,
            // then a space, then the row's phrase.
            QVERIFY2(failure.description().startsWith(u'"' + QDir::toNativeSeparators(path) + u"\" "_s + description),
                     qPrintable(failure.description()));
        }
    }
};

QTEST_GUILESS_MAIN(TestPlainText)
#include "tst_plaintext.moc"
