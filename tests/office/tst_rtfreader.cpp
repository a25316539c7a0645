#include "office/DocumentReaders.h"
#include "office/package/DocumentUtf8.h"

#include "support/TestDoubles.h"
#include "support/TestHelpers.h"

#include <QDir>
#include <QFile>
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
    // does not load it (NAME.error).
    void conformance_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("fails");
        const QDir documents(reference + u"/documents"_s);
        for (const QString &fileName : documents.entryList(QDir::Files, QDir::Name)) {
            const QString name = QFileInfo(fileName).completeBaseName();
            QFile expected(reference + u"/expected/"_s + name + u".txt"_s);
            const bool fails = !expected.open(QIODevice::ReadOnly);
            QTest::newRow(qPrintable(name)) << documents.filePath(fileName)
                                            << (fails ? QString() : DecodeDocumentUtf8(expected.readAll())) << fails;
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
};

QTEST_GUILESS_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
