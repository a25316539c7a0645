#include "office/Writer.h"
#include "office/odf/OdtReader.h"
#include "office/package/DocumentUtf8.h"
#include "platform/Failure.h"
#include "support/TestDoubles.h"
#include "support/TestHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <string>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
const QString reference = QStringLiteral(QUILLERY_TEST_DATA "/odt-reference");
const QString openOffice1Reference = QStringLiteral(QUILLERY_TEST_DATA "/sxw-reference");

QString expectedText(const QString &set, const QString &name)
{
    QFile file(set + u"/expected/" + name + u".txt");
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing expected text for %s", qPrintable(name));
    return DecodeDocumentUtf8(file.readAll()); // a byte-order mark at the start is text too
}

} // namespace

class TestOdtReader : public QObject
{
    Q_OBJECT

private slots:
    // Every conformance document gives its expected text byte for byte, as a package and as
    // the flat XML it was made from.
    void conformance_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        // The constructed cases, those found in published documents, and those found by comparing
        // generated documents with the suite.
        for (const QString &set :
             {reference, QString(reference + u"/real-world"), QString(reference + u"/generated")}) {
            const QDir documents(set + u"/documents");
            const QStringList names = documents.entryList({u"*.odt"_s}, QDir::Files, QDir::Name);
            QVERIFY(!names.isEmpty());
            for (const QString &fileName : names) {
                const QString name = fileName.chopped(4);
                QTest::newRow(qPrintable(fileName)) << documents.filePath(fileName) << expectedText(set, name);
                const QString flat = set + u"/sources/" + name + u".fodt";
                QTest::newRow(qPrintable(name + u".fodt")) << flat << expectedText(set, name);
            }
        }
        // The same documents saved by the suite in the OpenOffice.org 1.x format.
        const QDir earlier(openOffice1Reference + u"/documents");
        const QStringList names = earlier.entryList({u"*.sxw"_s, u"*.stw"_s}, QDir::Files, QDir::Name);
        QVERIFY(names.size() > 80);
        for (const QString &fileName : names)
            QTest::newRow(qPrintable(fileName))
                << earlier.filePath(fileName) << expectedText(openOffice1Reference, fileName.chopped(4));
    }
    void conformance()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        // The suite shows a hidden-text field's stored text. This flat source stores "shown" in
        // a field that its package, saved by the suite, stores empty, so the two cannot agree.
        QEXPECT_FAIL("fields_variables.fodt", "the flat source stores hidden text its package does not", Abort);
        const QString text = ReadOdtText(path);
        QCOMPARE(VisibleBreaks(text), VisibleBreaks(expected));
        QCOMPARE(text, expected);
        // Leaving line feeds and tabs out while reading gives what removing them afterwards gives.
        QCOMPARE(ReadOdtText(path, {}, TextForm::WithoutLineFeedsAndTabs), Writer::RemoveLineFeedsAndTabs(expected));
    }

    // Where we depart from the suite on purpose, our text differs from the suite's only there:
    // cells beyond a row's declared columns are kept, and a reference whose target is missing
    // or whose format the suite leaves empty keeps its stored text.
    void departuresFromTheSuite_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("suiteParts"); // what the suite gives where we give ours
        QTest::addColumn<QStringList>("ourParts");
        QTest::newRow("table_row_width") << u"table_row_width"_s
                                         << QStringList{u"Cell C4\r\nCell A5\r\nCell B5\r\nAfter"_s}
                                         << QStringList{
                                                u"Cell C4\r\nCell D4\r\nCell A5\r\nCell B5\r\nCell D5\r\nAfter"_s};
        const QString error = u"Error: Reference source not found"_s;
        QTest::newRow("refs_missing_target")
            << u"refs_missing_target"_s
            << QStringList{u"page ."_s, u"See "_s + error + u" and "_s + error, u"Forward "_s + error}
            << QStringList{u"page 1."_s, u"See Figure 9 and Figure 8"_s, u"Forward Figure   1 .1"_s};
    }

    void departuresFromTheSuite()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, suiteParts);
        QFETCH(QStringList, ourParts);
        const QString set = reference + u"/real-world"_s;
        QFile suiteFile(set + u"/informational/"_s + name + u".suite.txt"_s);
        QVERIFY(suiteFile.open(QIODevice::ReadOnly));
        QString expected = DecodeDocumentUtf8(suiteFile.readAll());
        for (qsizetype i = 0; i < suiteParts.size(); ++i) {
            QVERIFY2(expected.contains(suiteParts[i]), qPrintable(suiteParts[i]));
            expected.replace(suiteParts[i], ourParts[i]);
        }
        const QString package = QFile::exists(set + u"/documents/"_s + name + u".odt"_s)
                                    ? set + u"/documents/"_s + name + u".odt"_s
                                    : set + u"/informational/"_s + name + u".odt"_s;
        QCOMPARE(VisibleBreaks(ReadOdtText(package)), VisibleBreaks(expected));
    }

    void containers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("template") << u"template.ott"_s << u"Container test\r\nsecond paragraph\nafter break"_s;
        QTest::newRow("plain document") << u"plain.odt"_s << u"Container test\r\nsecond paragraph\nafter break"_s;
    }
    void containers()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(ReadOdtText(reference + u"/containers/" + name), expected);
    }

    // Documents that cannot be read fail with a description that names the file and the reason.
    void failures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        const QString containers = reference + u"/containers/";
        QTest::newRow("password") << containers + u"password.odt" << u"password-protected"_s;
        QTest::newRow("spreadsheet") << containers + u"spreadsheet.ods" << u"not a text document"_s;
        QTest::newRow("spreadsheet named .odt") << containers + u"spreadsheet_named.odt" << u"not a text document"_s;
        QTest::newRow("mimetype says spreadsheet") << containers + u"text_mimetype_ods.odt" << u"not a text document"_s;
        QTest::newRow("mimetype and manifest say spreadsheet")
            << containers + u"text_mimetype_manifest_ods.odt" << u"not a text document"_s;
        QTest::newRow("flat spreadsheet") << containers + u"spreadsheet.fods" << u"not a text document"_s;
        QTest::newRow("OpenOffice.org 1.x spreadsheet")
            << openOffice1Reference + u"/documents/spreadsheet.sxc"
            << u"is not a text document: it is an OpenOffice.org 1.x spreadsheet document."_s;
        QTest::newRow("missing file") << reference + u"/no such file.odt" << u"does not exist"_s;
        QTest::newRow("folder") << reference << u"is a folder"_s;
    }
    void failures()
    {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        const QString description = ReaderFailureOf(path);
        QVERIFY2(description.contains(reason), qPrintable(description));
        QVERIFY2(description.contains(QFileInfo(path).fileName()), qPrintable(description));
    }

    void unreadableFile()
    {
#ifdef Q_OS_WIN
        QSKIP("Permissions cannot take reading away from a file's owner on Windows");
#else
        if (geteuid() == 0)
            QSKIP("root reads every file");
        QTemporaryDir dir;
        const QString path = dir.filePath(u"locked.odt"_s);
        QVERIFY(QFile::copy(reference + u"/documents/paragraphs.odt", path));
        QFile::setPermissions(path, QFileDevice::WriteOwner);
        QVERIFY(ReaderFailureOf(path).contains(u"cannot be read"_s));
#endif
    }

    // Constructs the reference leaves to us: a body that ends in a table gets the paragraph the
    // suite keeps after it even when a hand-made file has none; covered cells of a block that
    // spans rows and columns give one empty paragraph per covered row.
    void handMadeFlatDocuments_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("table ends the body") << QByteArray("<text:p>A</text:p><table:table><table:table-row>"
                                                           "<table:table-cell><text:p>c</text:p></table:table-cell>"
                                                           "</table:table-row></table:table>")
                                             << u"A\r\nc\r\n"_s;
        QTest::newRow("block spanning two rows and two columns")
            << QByteArray("<text:p>A</text:p><table:table><table:table-row>"
                          "<table:table-cell table:number-columns-spanned=\"2\" table:number-rows-spanned=\"2\">"
                          "<text:p>big</text:p></table:table-cell><table:covered-table-cell/>"
                          "<table:table-cell><text:p>x</text:p></table:table-cell></table:table-row>"
                          "<table:table-row><table:covered-table-cell/><table:covered-table-cell/>"
                          "<table:table-cell><text:p>y</text:p></table:table-cell></table:table-row>"
                          "</table:table><text:p>B</text:p>")
            << u"A\r\nbig\r\nx\r\n\r\ny\r\nB"_s;
        QTest::newRow("repeated cells copy their content")
            << QByteArray("<text:p>A</text:p><table:table><table:table-row>"
                          "<table:table-cell table:number-columns-repeated=\"3\"><text:p>r</text:p></table:table-cell>"
                          "</table:table-row></table:table><text:p>B</text:p>")
            << u"A\r\nr\r\nr\r\nr\r\nB"_s;
        QTest::newRow("white space collapses across sixteen-byte blocks")
            << QByteArray(
                   "<text:p> 0123456789abcdef  g\th\ni\r\n j</text:p><text:p>k <text:span> l</text:span> </text:p>")
            << u"0123456789abcdef g h i j\r\nk l "_s;
        QTest::newRow("other prefixes for the same namespaces") << QByteArray("<t:p>x<t:tab/>y</t:p>") << u"x\ty"_s;
        QTest::newRow("a default namespace declared below the root")
            << QByteArray("<text:p>a</text:p><p xmlns=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\">x<tab/>y</p>")
            << u"a\r\nx\ty"_s;
    }
    void handMadeFlatDocuments()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"hand.fodt"_s);
        WriteFlatDocument(path, body);
        QCOMPARE(VisibleBreaks(ReadOdtText(path)), VisibleBreaks(expected));
    }
};

QTEST_GUILESS_MAIN(TestOdtReader)
#include "tst_odtreader.moc"
