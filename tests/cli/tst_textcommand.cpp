#include "cli/TextCommand.h"
#include "cli/ValidUtf8.h"
#include "support/CliRun.h"
#include "support/TestHelpers.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <string>

using namespace Qt::StringLiterals;

namespace {
const QString documents = QStringLiteral(QUILLERY_TEST_DATA "/odt-reference/documents/");
const QString fixtures = QStringLiteral(QUILLERY_TEST_DATA "/documents/");

// layout.odt, made by the office suite: a tab, and a line break in each of two paragraphs.
const QByteArray layoutText = "Name:\tMarta Linden\n14 Weir Lane\nAshcombe\nTab\tthen\nbreak";
// The same in the extraction commands' form: line breaks and tabs removed, paragraph ends CR.
const QByteArray layoutLines = "Name:Marta Linden\r14 Weir LaneAshcombe\rTabthenbreak";
// lines.odt as plain text output.
const QByteArray linesText = "Apple pie\nPINEAPPLE\n\npie crust\n   \nBanana split\n\n\f\n";

void copyFixture(const QString &name, const QString &to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    QVERIFY(QFile::copy(fixtures + name, to));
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
        const CliRun run = RunQuilleryCli({u"text"_s, documents + u"paragraphs.odt", documents + u"empty_document.odt"});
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
        const CliRun run = RunQuilleryCli(arguments);
        QCOMPARE(run.exitCode, 1);
        const QList<QByteArray> lines = run.out.trimmed().split('\n');
        QCOMPARE(lines.size(), arguments.size() - 2);
        for (int i = 0; i < lines.size(); ++i) {
            const QJsonObject object = QJsonDocument::fromJson(lines[i]).object();
            QCOMPARE(object.value(u"path"_s).toString(), NativePath(arguments[i + 2]));
            QCOMPARE(object.contains(u"error"_s), arguments[i + 2].endsWith(u"missing.odt"_s));
        }
        const auto mixed = std::find_if(lines.begin(), lines.end(),
                                        [](const QByteArray &line) { return line.contains("mixed_realistic.odt"); });
        QVERIFY(mixed != lines.end());
        QCOMPARE(QJsonDocument::fromJson(*mixed).object().value(u"text"_s).toString(),
                 u"Intro\nPara with span, tab\t, break\nand footnote1.\nitem\nc1\nc2\nEnd"_s);
    }

    // The text as people read it keeps the tab and the line breaks the office suite wrote; the
    // lines form is the text the extraction commands cut into lines, as it always was.
    void textAsPeopleReadItAndTheLinesForm_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("text, plain") << QStringList{} << layoutText + "\n\f\n";
        QTest::newRow("text, named") << QStringList{u"--form"_s, u"text"_s} << layoutText + "\n\f\n";
        QTest::newRow("text, jsonl") << QStringList{u"--format"_s, u"jsonl"_s}
                                     << "{\"path\":\"layout.odt\",\"text\":\"" + QByteArray(layoutText).replace('\n', "\\n").replace('\t', "\\t") +
                                            "\"}\n";
        QTest::newRow("lines, plain") << QStringList{u"--form"_s, u"lines"_s}
                                      << QByteArray(layoutLines).replace('\r', '\n') + "\n\f\n";
        QTest::newRow("lines, json") << QStringList{u"--form"_s, u"lines"_s, u"--json"_s}
                                     << "{\"path\":\"layout.odt\",\"text\":\"" + QByteArray(layoutLines).replace('\r', "\\r") + "\"}\n";
    }

    void textAsPeopleReadItAndTheLinesForm()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, expected);
        const CliRun run = RunQuilleryCli(QStringList{u"text"_s} + options + QStringList{u"layout.odt"_s}, fixtures);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, expected);
    }

    // text takes the documents and options of the extraction commands, and no option is ever
    // taken for a file name.
    void sharedDocumentsAndOptions()
    {
        QTemporaryDir dir;
        copyFixture(u"lines.odt"_s, dir.filePath(u"folder/sub/lines.odt"_s));
        copyFixture(u"letters.docx"_s, dir.filePath(u"folder/letters.docx"_s));
        const QByteArray list = QFile::encodeName(fixtures + u"layout.odt") + '\0' +
                                QFile::encodeName(dir.filePath(u"folder"_s)) + '\0';
        const QString output = dir.filePath(u"out.txt"_s);
        const CliRun run = RunQuilleryCli({u"text"_s, u"--quiet"_s, u"--jobs"_s, u"2"_s, u"--source"_s, u"embedded"_s,
                                           u"--format"_s, u"plain"_s, u"-o"_s, output, u"--files-from"_s, u"-"_s,
                                           u"-0"_s, u"lines.odt"_s},
                                          fixtures, list);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray());
        QFile file(output);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The folder gives its Word document, then the document in its subfolder.
        QCOMPARE(file.readAll(), linesText + layoutText + "\n\f\nA\nB\nC\nD\nE\nF\nG\n\f\n" + linesText);

        const CliRun json = RunQuilleryCli({u"text"_s, u"--json"_s, u"-q"_s, u"--files-from"_s, u"-"_s}, fixtures,
                                           "lines.odt\n");
        QCOMPARE(json.exitCode, 0);
        QVERIFY(json.out.startsWith("{\"path\":\"lines.odt\",\"text\":\"Apple pie\\n"));

        for (const QStringList &usage : {QStringList{u"text"_s, u"--format"_s, u"csv"_s, u"lines.odt"_s},
                                         QStringList{u"text"_s, u"--form"_s, u"words"_s, u"lines.odt"_s},
                                         QStringList{u"text"_s, u"--jobs"_s, u"none"_s, u"lines.odt"_s},
                                         QStringList{u"text"_s, u"--frobnicate"_s, u"lines.odt"_s},
                                         QStringList{u"text"_s, u"--format"_s}}) {
            const CliRun refused = RunQuilleryCli(usage, fixtures);
            QCOMPARE(refused.exitCode, 2);
            QCOMPARE(refused.out, QByteArray());
            QVERIFY2(!refused.err.contains("does not exist"), refused.err.constData());
        }
        // After "--", a name that looks like an option is a document.
        QVERIFY(QFile::copy(fixtures + u"lines.odt", dir.filePath(u"-q.odt"_s)));
        const CliRun named = RunQuilleryCli({u"text"_s, u"--"_s, u"-q.odt"_s}, dir.path());
        QCOMPARE(named.exitCode, 0);
        QCOMPARE(named.out, linesText);
    }

    // On a terminal, control characters of the text are shown as escapes, the lines and the
    // form feed line stay; through a pipe the bytes are as they are.
    void terminalShowsControlCharacters()
    {
#ifdef Q_OS_WIN
        QSKIP("The terminal here is a POSIX pseudo-terminal; Wine gives its programs no console to test with");
#else
        QTemporaryDir dir;
        const QString path = dir.filePath(u"controls.fodt"_s);
        WriteFlatDocument(path, "<text:p>a\ab\x1B[31mc</text:p><text:p>next</text:p>");
        const CliRun terminal = RunQuilleryCliOnTerminal({u"text"_s, path});
        QCOMPARE(terminal.exitCode, 0);
        QCOMPARE(terminal.out, QByteArray("a\\ab\\x1B[31mc\nnext\n\f\n"));
        const CliRun pipe = RunQuilleryCli({u"text"_s, path});
        QCOMPARE(pipe.out, QByteArray("a\ab\x1B[31mc\nnext\n\f\n"));
#endif
    }

    // The UTF-8 check that lets a document's bytes out without a round trip through UTF-16
    // passes exactly what that round trip leaves unchanged: every code point, and the broken,
    // overlong, surrogate and out-of-range forms, at every place in the sixteen-byte blocks.
    void utf8CheckAgreesWithQt()
    {
        const auto roundTrips = [](const std::string &bytes) {
            return QString::fromStdString(bytes).toStdString() == bytes;
        };
        for (char32_t c = 0; c <= 0x10FFFF; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            const std::string one = QString::fromUcs4(&c, 1).toStdString();
            const std::string text = std::string(c % 17, 'a') + one + "z";
            if (!IsValidUtf8(text))
                QFAIL(qPrintable(u"U+"_s + QString::number(quint32(c), 16)));
        }
        const std::string broken[] = {"\x80", "\xBF", "\xC0\x80", "\xC1\xBF", "\xC2", "\xC2\x41", "\xE0\x80\x80",
                                      "\xE0\x9F\xBF", "\xE1\x80", "\xED\xA0\x80", "\xED\xBF\xBF", "\xEF\xBF",
                                      "\xF0\x80\x80\x80", "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80",
                                      "\xF5\x80\x80\x80", "\xF8\x88\x80\x80\x80", "\xFE", "\xFF", "\xF1\x80\x80"};
        for (const std::string &bad : broken) {
            for (std::size_t at = 0; at <= 33; ++at) {
                const std::string text = std::string(at, 'a') + bad + std::string(at % 5, 'z');
                QVERIFY(!roundTrips(text));
                QVERIFY2(!IsValidUtf8(text), text.c_str());
            }
        }
        // Text of mixed sequences with one byte changed, so that breaks fall on every side of a
        // block boundary and after runs of ASCII blocks.
        QRandomGenerator random(20261213);
        const char32_t samples[] = {U'a', U' ', U'\u00E9', U'\u0416', U'\u20AC', U'\uFFFD', U'\U0001F600', U'\U0010FFFF'};
        for (int round = 0; round < 20000; ++round) {
            QString text;
            const int length = int(random.bounded(1, 60));
            for (int i = 0; i < length; ++i) {
                const bool asciiRun = random.bounded(4) == 0;
                for (int k = asciiRun ? 17 : 1; k > 0; --k)
                    text += QString::fromUcs4(&samples[asciiRun ? 0 : random.bounded(8)], 1);
            }
            std::string bytes = text.toStdString();
            bytes[random.bounded(quint32(bytes.size()))] = char(random.bounded(256));
            if (random.bounded(3) == 0)
                bytes.resize(random.bounded(quint32(bytes.size())));
            QCOMPARE(IsValidUtf8(bytes), roundTrips(bytes));
        }
        for (unsigned first = 0x80; first <= 0xFF; ++first) {
            for (unsigned second = 0; second <= 0xFF; ++second) {
                const std::string pair{char(first), char(second), 'x'};
                QCOMPARE(IsValidUtf8(pair), roundTrips(pair));
            }
        }
    }

    // A document that holds bytes that are not UTF-8 comes out as the window shows it, with a
    // replacement character for each broken sequence.
    void bytesThatAreNotUtf8AreReplaced()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"latin1.fodt"_s);
        WriteFlatDocument(path, "<text:p>caf\xE9 \xC3\xA9t\xC3</text:p>");
        const CliRun run = RunQuilleryCli({u"text"_s, path});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("caf\xEF\xBF\xBD \xC3\xA9t\xEF\xBF\xBD\n\f\n"));
        const CliRun json = RunQuilleryCli({u"text"_s, u"--json"_s, path});
        QCOMPARE(QJsonDocument::fromJson(json.out).object().value(u"text"_s).toString(), u"caf\uFFFD \u00E9t\uFFFD"_s);
    }

    void usage()
    {
        QCOMPARE(RunQuilleryCli({u"text"_s}).exitCode, 2);
    }
};

QTEST_GUILESS_MAIN(TestTextCommand)
#include "tst_textcommand.moc"
