#include "office/DocumentReaders.h"
#include "office/odf/OdfPackage.h"
#include "office/package/DocumentUtf8.h"
#include "platform/Failure.h"

#include "support/ReferenceCases.h"
#include "support/TestDoubles.h"
#include "support/TestHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
const QString reference = QStringLiteral(QUILLERY_TEST_DATA "/doc-reference");
const QString pieced = QStringLiteral(QUILLERY_TEST_DATA "/doc-pieces");
const QString hostile = QStringLiteral(QUILLERY_TEST_DATA "/hostile");
const QString documents = QStringLiteral(QUILLERY_TEST_DATA "/documents");

} // namespace

class TestDocReader : public QObject
{
    Q_OBJECT

private slots:
    // Every reference document gives the expected text byte for byte: the constructed cases,
    // those found by comparing generated documents with the suite (bench/suite_compare.py
    // --doc), each saved by the suite with its text beside it, and those reduced from real
    // documents (where we depart from the suite, our answer for the document in informational/).
    void conformance_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        const QString generated = QStringLiteral(QUILLERY_TEST_DATA "/doc-generated");
        const QString realWorld = reference + u"/real-world"_s;
        const std::pair<QString, QString> sets[] = {{reference + u"/documents"_s, reference + u"/expected"_s},
                                                    {generated + u"/documents"_s, generated + u"/expected"_s},
                                                    {realWorld + u"/documents"_s, realWorld + u"/expected"_s},
                                                    {realWorld + u"/informational"_s, realWorld + u"/expected"_s}};
        for (const auto &[folder, texts] : sets) {
            for (const ReferenceCase &item : ReferenceCases(folder, texts, {u"*.doc"_s, u"*.dot"_s})) {
                if (item.expected) // else a document the suite does not load: see passwordProtected()
                    QTest::newRow(qPrintable(item.name)) << item.path << *item.expected;
            }
        }
    }
    void conformance()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        const QString text = ReadDocumentText(path);
        QCOMPARE(VisibleBreaks(text), VisibleBreaks(expected));
        QCOMPARE(text, expected);
    }

    // The text without line feeds and tabs, as the extraction commands read it.
    void linesForm()
    {
        const QString text =
            ReadDocumentText(reference + u"/documents/br_textwrapping.doc"_s, {}, TextForm::WithoutLineFeedsAndTabs);
        QFile expected(reference + u"/expected/br_textwrapping.txt"_s);
        QVERIFY(expected.open(QIODevice::ReadOnly));
        QString lines = DecodeDocumentUtf8(expected.readAll()).replace(u"\r\n"_s, u"\r"_s);
        lines.remove(u'\n').remove(u'\t');
        QCOMPARE(VisibleBreaks(text), VisibleBreaks(lines));
    }

    // An encrypted document is named as protected, not read as empty.
    void passwordProtected()
    {
        const QStringList protectedDocuments{reference + u"/documents/password_protected.doc"_s,
                                             hostile + u"/doc-word6-encrypted.doc"_s};
        for (const QString &path : protectedDocuments) {
            const QString description = ReaderFailureOf(path);
            QVERIFY2(description.contains(QFileInfo(path).fileName() + u"\" is password-protected"_s),
                     qPrintable(description));
        }
    }

    // Reference documents stored as Word stores text: many pieces out of file order (a fast
    // save), 8-bit and UTF-16, cut mid-paragraph and mid-field, with property modifiers before
    // the piece table (made by bench/doc_maker.py repiece); and every byte of an 8-bit piece
    // that Windows-1252 maps or leaves undefined. Each reads as the suite reads it (NAME.txt).
    void fastSavedPieces_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        const QDir folder(pieced);
        for (const QString &fileName : folder.entryList({u"*.doc"_s}, QDir::Files, QDir::Name)) {
            QFile expected(folder.filePath(QFileInfo(fileName).completeBaseName() + u".txt"_s));
            QVERIFY(expected.open(QIODevice::ReadOnly));
            QTest::newRow(qPrintable(fileName)) << folder.filePath(fileName) << DecodeDocumentUtf8(expected.readAll());
        }
    }
    void fastSavedPieces()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(VisibleBreaks(ReadDocumentText(path)), VisibleBreaks(expected));
    }

    // Damaged and hostile compound files and Word streams fail cleanly, naming what is wrong
    // (made by bench/doc_maker.py hostile, and the Word 6 ones by bench/word6_maker.py cases).
    void damaged_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("allocation chain loops") << u"fat-cycle"_s << u"a stream's sectors loop"_s;
        QTest::newRow("allocation list loops") << u"difat-loop"_s << u"allocation table's list loops"_s;
        QTest::newRow("sector out of range") << u"sector-out-of-range"_s << u"sectors lie outside the file"_s;
        QTest::newRow("directory loops") << u"directory-cycle"_s << u"its directory loops"_s;
        QTest::newRow("stream claims 2 GB") << u"stream-claims-2gb"_s << u"states a size larger than the file"_s;
        QTest::newRow("piece past its stream") << u"piece-past-stream"_s << u"piece table is damaged"_s;
        QTest::newRow("overlapping pieces") << u"overlapping-pieces"_s << u"piece table is damaged"_s;
        QTest::newRow("truncated") << u"truncated"_s << u"is damaged"_s;
        // Word 6 documents (made by bench/word6_maker.py cases).
        QTest::newRow("Word 6 text past its stream") << u"word6-text-past-stream"_s << u"text lies past the end"_s;
        QTest::newRow("Word 6 piece past its stream") << u"word6-pieces-past-stream"_s << u"piece table is damaged"_s;
    }
    void damaged()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        const QString description = ReaderFailureOf(hostile + u"/doc-"_s + name + u".doc"_s);
        QVERIFY2(description.contains(u"doc-"_s + name + u".doc\" is damaged"_s), qPrintable(description));
        QVERIFY2(description.contains(reason), qPrintable(description));
    }

    // A compound file damaged where the text is not (the small streams' area outside the file, a
    // directory entry naming a sibling past the directory's end) still gives its text (made by
    // bench/doc_maker.py recoverable from plain_paragraphs.doc).
    void damagedButReadable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("small streams outside the file") << u"small-streams-outside"_s;
        QTest::newRow("sibling outside the directory") << u"sibling-outside"_s;
    }
    void damagedButReadable()
    {
        QFETCH(QString, name);
        QFile expected(reference + u"/expected/plain_paragraphs.txt"_s);
        QVERIFY(expected.open(QIODevice::ReadOnly));
        QCOMPARE(ReadDocumentText(hostile + u"/doc-"_s + name + u".doc"_s), DecodeDocumentUtf8(expected.readAll()));
    }

    // A document beyond the reader's limits fails instead of growing without bound: fields
    // nested deeper than the limit (the TOC here holds a hyperlink field), streams larger.
    void beyondTheLimits_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<qsizetype>("bytes");
        QTest::addColumn<QString>("description");
        const ReaderLimits defaults;
        QTest::newRow("fields") << 1 << qsizetype(defaults.maximumXmlBytes)
                                << u"is damaged: its fields nest too deeply."_s;
        QTest::newRow("streams") << defaults.maximumDepth << qsizetype(4096)
                                 << u"is too large: its text content is over 0 MB."_s;
    }
    void beyondTheLimits()
    {
        QFETCH(int, depth);
        QFETCH(qsizetype, bytes);
        QFETCH(QString, description);
        ReaderLimits limits;
        limits.maximumDepth = depth;
        limits.maximumXmlBytes = std::size_t(bytes);
        try {
            ReadDocumentText(reference + u"/documents/fields_binary.doc"_s, limits);
            QFAIL("read");
        } catch (const Failure &failure) {
            QVERIFY2(failure.description().endsWith(description), qPrintable(failure.description()));
        }
    }

    // Every cut of a document fails cleanly or reads; none crashes or hangs.
    void everyTruncation()
    {
        QFile whole(reference + u"/documents/table_nested.doc"_s);
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        QTemporaryDir dir;
        const QString path = dir.filePath(u"cut.doc"_s);
        for (qsizetype length = 0; length < bytes.size(); length += 97) {
            QFile cut(path);
            QVERIFY(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
            cut.write(bytes.left(length));
            cut.close();
            ReaderFailureOf(path);
        }
    }

    // A file that no reader takes is named for what it is; one that another text source may
    // read is told apart, so that the suite can be asked.
    void namedForWhatItIs_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("anotherFormat");
        QTest::newRow("PDF") << QByteArray("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj") << u"is a PDF document"_s << true;
        QTest::newRow("HTML") << QByteArray("\xEF\xBB\xBF\n<!DOCTYPE html><html><p>Hi</p></html>")
                              << u"is an HTML file"_s << true;
        QTest::newRow("HTML without a doctype")
            << QByteArray("<HTML><BODY>Hi</BODY></HTML>") << u"is an HTML file"_s << true;
        QTest::newRow("empty") << QByteArray() << u"is an empty file"_s << false;
        QTest::newRow("binary") << QByteArray("\x7F"
                                              "ELF\x02\x01\x01\0",
                                              8)
                                << u"is not a document Quillery reads"_s << true;
    }
    void namedForWhatItIs()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, description);
        QFETCH(bool, anotherFormat);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"letter.doc"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        try {
            ReadDocumentText(path);
            QFAIL("read");
        } catch (const OtherKindOfFile &failure) {
            QVERIFY(anotherFormat);
            QVERIFY2(failure.description().startsWith(u'"' + QDir::toNativeSeparators(path) + u"\" "_s + description),
                     qPrintable(failure.description()));
        } catch (const Failure &failure) {
            QVERIFY(!anotherFormat);
            QVERIFY2(failure.description().contains(description), qPrintable(failure.description()));
        }
    }

    // Other documents of the older Office formats, made by the office suite, are named too.
    void olderOfficeFormats_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("workbook") << u"workbook.xls"_s << u"is an Excel 97-2003 workbook"_s;
        QTest::newRow("presentation") << u"presentation.ppt"_s << u"is a PowerPoint 97-2003 presentation"_s;
    }
    void olderOfficeFormats()
    {
        QFETCH(QString, name);
        QFETCH(QString, description);
        QVERIFY2(ReaderFailureOf(documents + u'/' + name).contains(description),
                 qPrintable(ReaderFailureOf(documents + u'/' + name)));
    }

    // A missing file and a folder say so.
    void notAFile()
    {
        QVERIFY(ReaderFailureOf(reference + u"/no such.doc"_s).endsWith(u"no such.doc\" does not exist."_s));
        QVERIFY(ReaderFailureOf(reference).endsWith(u"\" is a folder, not a document."_s));
    }
};

QTEST_GUILESS_MAIN(TestDocReader)
#include "tst_docreader.moc"
