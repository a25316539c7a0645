#include "office/DocumentReaders.h"
#include "office/package/DocumentUtf8.h"
#include "platform/Failure.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
const QString reference = QStringLiteral(QUILLERY_TEST_DATA "/doc-reference");

// Shows a comparison's first difference readably.
QString visible(QString text)
{
    return text.replace(u"\r\n"_s, u"<P>"_s)
        .replace(u'\n', u"<LF>"_s)
        .replace(u'\t', u"<TAB>"_s)
        .replace(u'\r', u"<CR>"_s);
}

// Why reading a document fails.
QString failureOf(const QString &path)
{
    try {
        ReadDocumentText(path);
    } catch (const Failure &failure) {
        return failure.description();
    }
    return {};
}

} // namespace

class TestDocReader : public QObject
{
    Q_OBJECT

private slots:
    // Every reference document gives the expected text byte for byte.
    void conformance_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        const QDir documents(reference + u"/documents"_s);
        for (const QString &fileName : documents.entryList(QDir::Files, QDir::Name)) {
            const QString name = QFileInfo(fileName).completeBaseName();
            QFile expected(reference + u"/expected/"_s + name + u".txt"_s);
            if (!expected.open(QIODevice::ReadOnly))
                continue; // a document the suite does not load: see errors()
            QTest::newRow(qPrintable(name)) << documents.filePath(fileName) << DecodeDocumentUtf8(expected.readAll());
        }
    }
    void conformance()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        if (file.peek(5) == "{\\rtf")
            QSKIP("RTF documents are not read by our own readers yet");
        const QString text = ReadDocumentText(path);
        QCOMPARE(visible(text), visible(expected));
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
        QCOMPARE(visible(text), visible(lines));
    }

    // An encrypted document is named as protected, not read as empty.
    void passwordProtected()
    {
        const QString description = failureOf(reference + u"/documents/password_protected.doc"_s);
        QVERIFY2(description.contains(u"password_protected.doc\" is password-protected"_s), qPrintable(description));
    }
};

QTEST_GUILESS_MAIN(TestDocReader)
#include "tst_docreader.moc"
