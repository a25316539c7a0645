#include "office/DocumentReaders.h"
#include "office/docx/DocxBody.h"
#include "office/docx/DocxSettings.h"
#include "office/package/DocumentUtf8.h"
#include "platform/Failure.h"

#include "office/odf/OdfPackage.h"

#include "support/ReferenceCases.h"
#include "support/TestDoubles.h"
#include "support/TestHelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {
const QString reference = QStringLiteral(QUILLERY_TEST_DATA "/docx-reference");

} // namespace

class TestDocxReader : public QObject
{
    Q_OBJECT

private slots:
    // Every reference document gives the expected text byte for byte.
    void conformance_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        // The constructed cases, those found by comparing generated documents with the suite, and
        // those reduced from real documents (where we depart from the suite, our answer for the
        // document in informational/). Each folder of documents with the folder of its texts.
        const QString realWorld = reference + u"/real-world"_s;
        const std::pair<QString, QString> sets[] = {
            {reference + u"/documents"_s, reference + u"/expected"_s},
            {reference + u"/generated/documents"_s, reference + u"/generated/expected"_s},
            {realWorld + u"/documents"_s, realWorld + u"/expected"_s},
            {realWorld + u"/informational"_s, realWorld + u"/expected"_s}};
        for (const auto &[folder, texts] : sets) {
            for (const ReferenceCase &item :
                 ReferenceCases(folder, texts, {u"*.docx"_s, u"*.docm"_s, u"*.dotx"_s, u"*.dotm"_s})) {
                if (item.expected) // else a document the suite does not load: see protectedAndDamaged()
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

    // Text that comes in pieces (references beside each other or beside text) is read whole.
    void referencesInText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("references side by side") << QByteArray("&lt;&gt;&#65;&#x42;") << u"<>AB"_s;
        QTest::newRow("text, references, text") << QByteArray("a&amp;b&lt;c") << u"a&b<c"_s;
        QTest::newRow("a reference, then text") << QByteArray("&quot;q") << u"\"q"_s;
    }
    void referencesInText()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, expected);
        const QByteArray xml = "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                               "<w:body><w:p><w:r><w:t>" +
                               text + "</w:t></w:r></w:p></w:body></w:document>";
        DocumentXml part;
        part.bytes.reset(AllocateBytes(std::size_t(xml.size())));
        std::memcpy(part.bytes.get(), xml.constData(), std::size_t(xml.size()));
        part.size = std::size_t(xml.size());
        QCOMPARE(QString::fromStdString(DocxBodyUtf8(u"hand.docx"_s, std::move(part), ReaderLimits(), TextForm::Full)),
                 expected);
    }

    // A Word document made by the office suite reads as the suite reads it.
    void suiteMadeDocument()
    {
        QCOMPARE(ReadDocumentText(QStringLiteral(QUILLERY_TEST_DATA "/documents/letters.docx")),
                 u"A\r\nB\r\nC\r\nD\r\nE\r\nF\r\nG"_s);
    }

    // Protected, damaged and truncated packages fail cleanly.
    void protectedAndDamaged()
    {
        const QString encrypted = reference + u"/documents/encrypted_password.docx"_s;
        QVERIFY(ReaderFailureOf(encrypted).contains(u"is password-protected"_s));
        QTemporaryDir dir;
        QFile whole(reference + u"/documents/plain_paragraphs.docx"_s);
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        for (const qsizetype length : {qsizetype(10), bytes.size() / 2, bytes.size() - 30}) {
            const QString path = dir.filePath(u"cut%1.docx"_s.arg(length));
            QFile cut(path);
            QVERIFY(cut.open(QIODevice::WriteOnly));
            cut.write(bytes.left(length));
            cut.close();
            const QString description = ReaderFailureOf(path);
            QVERIFY2(description.contains(u"cut"_s) && !description.isEmpty(), qPrintable(description));
        }
    }
};

QTEST_GUILESS_MAIN(TestDocxReader)
#include "tst_docxreader.moc"
