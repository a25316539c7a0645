#include "cli/TextCommand.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
const QString documents = QStringLiteral(QUILLERY_TEST_DATA "/odt-reference/documents/");

struct Run
{
    int exitCode;
    QByteArray out;
    QByteArray err;
};

Run runCli(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(QUILLERY_CLI), arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}
} // namespace

class TestTextCommand : public QObject
{
    Q_OBJECT

private slots:
    // Every code point comes back from the JSON line as it went in: controls, quotes and
    // backslashes escaped, everything else (non-BMP included) as UTF-8.
    void jsonLineRoundTripsEveryCodePoint()
    {
        QString all;
        for (char32_t c = 1; c <= 0x10FFFF; ++c) {
            if (c < 0xD800 || c > 0xDFFF)
                all += QString::fromUcs4(&c, 1);
        }
        const QByteArray line = TextJsonLine(u"a\"b.odt"_s, "text", all);
        QVERIFY(line.endsWith("}\n"));
        QCOMPARE(line.count('\n'), 1);
        const QJsonObject object = QJsonDocument::fromJson(line).object();
        QCOMPARE(object.value(u"path"_s).toString(), u"a\"b.odt"_s);
        QCOMPARE(object.value(u"text"_s).toString(), all);
        QVERIFY(line.contains("\\u0001\\u0002"));
        QVERIFY(line.contains("\"a\\\"b.odt\""));
        QVERIFY(line.contains("\xF0\x9F\x98\x80")); // U+1F600 as four bytes of UTF-8
    }

    void forPeopleEachParagraphOnALineAndAFormFeedAfterEachDocument()
    {
        const Run run = runCli({u"text"_s, documents + u"paragraphs.odt", documents + u"empty_document.odt"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("First paragraph\nSecond paragraph\nThird paragraph\n\f\n\f\n"));
    }

    // The JSON form gives the exact string; a failing file does not stop the others, and the
    // output keeps the order of the arguments even though documents are read in parallel.
    void jsonKeepsOrderAndReportsFailures()
    {
        const QStringList names = QDir(documents).entryList({u"*.odt"_s}, QDir::Files, QDir::Name);
        QStringList arguments{u"text"_s, u"--json"_s};
        for (const QString &name : names)
            arguments << documents + name;
        arguments.insert(5, documents + u"missing.odt");
        const Run run = runCli(arguments);
        QCOMPARE(run.exitCode, 1);
        const QList<QByteArray> lines = run.out.trimmed().split('\n');
        QCOMPARE(lines.size(), arguments.size() - 2);
        for (int i = 0; i < lines.size(); ++i) {
            const QJsonObject object = QJsonDocument::fromJson(lines[i]).object();
            QCOMPARE(object.value(u"path"_s).toString(), arguments[i + 2]);
            QCOMPARE(object.contains(u"error"_s), arguments[i + 2].endsWith(u"missing.odt"_s));
        }
        const auto mixed = std::find_if(lines.begin(), lines.end(),
                                        [](const QByteArray &line) { return line.contains("mixed_realistic.odt"); });
        QVERIFY(mixed != lines.end());
        QCOMPARE(QJsonDocument::fromJson(*mixed).object().value(u"text"_s).toString(),
                 u"Intro\rPara with span, tab, breakand footnote1.\ritem\rc1\rc2\rEnd"_s);
    }

    void usage()
    {
        QCOMPARE(runCli({u"text"_s}).exitCode, 2);
        QCOMPARE(runCli({u"frobnicate"_s}).exitCode, 2);
    }
};

QTEST_GUILESS_MAIN(TestTextCommand)
#include "tst_textcommand.moc"
