/*
 * Tests the results list's text save, comma save, overwrite question, write failure and clipboard
 * copy. Window starts a Form1 with the two rows "ab" and "thirteen char" already in the results
 * and a temporary folder for output. It also records the pointer mode at the moment any prompt
 * appears. Dialog and prompt answers are queued before each click, and saved files are read back
 * as raw bytes, so padding, line ends and any leading byte-order mark are compared exactly.
 */
#include "app/Form1.h"
#include "platform/ReportList.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {
// An unreadable file gives "<missing>" rather than empty bytes, so a failed comparison shows that
// nothing was written.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// qFatal stops the whole test program, as a setup that cannot write its input file has nothing to
// test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
}

// Makes a folder refuse new files, for root too; false where that cannot be done here.
bool makeUnwritable(const QString &folder, bool unwritable)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
    Q_UNUSED(unwritable);
    // Returning false makes the caller skip its test.
    return false; // a folder's read-only flag does not keep new files out on Windows
#else
    // For a normal user, dropping the owner's write bit blocks new files. Root ignores permission
    // bits, so the immutable attribute is set through chattr instead, and success depends on
    // chattr exiting with 0.
    if (::geteuid() != 0)
        return QFile::setPermissions(folder, unwritable ? QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                        : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                              QFileDevice::ExeOwner);
    return QProcess::execute(u"chattr"_s, {unwritable ? u"+i"_s : u"-i"_s, folder}) == 0;
#endif
}

struct Window
{
    TestServices test;
    std::unique_ptr<Form1> form;
    QTemporaryDir dir;
    // Stays -1 until a prompt is shown; each prompt then overwrites it with the pointer mode of
    // that moment.
    int pointerAtQuestion = -1;

    Window()
    {
        form = std::make_unique<Form1>(test.take());
        form->Form_Load();
        form->ListView2->append(u"ab"_s);
        form->ListView2->append(u"thirteen char"_s);
        // The callback reads form through this, so it is valid only while this Window lives.
        test.prompts->whenShown = [this](const Prompts::Message &) { pointerAtQuestion = form->pointerMode(); };
    }
    QString file(const QString &name) const { return dir.filePath(name); }
};
} // namespace

class TestForm1Output : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }

    void saveAsText()
    {
        Window window;
        const QString path = window.file(u"results.txt"_s);
        // The first answer is empty, so the first click is a cancelled dialog and must write
        // nothing.
        window.test.fileDialogs->answers << QString() << path;
        window.form->PushButton6->click(); // cancelled
        QVERIFY(!QFile::exists(path));
        window.form->PushButton6->click();
        // The text save pads each cell to the longest entry, "thirteen char" at 13 characters, so
        // "Results" gets six spaces. Each row, header included, then ends with a tab and CRLF.
        QCOMPARE(contentOf(path), QByteArray("Results      \t\r\nab           \t\r\nthirteen char\t\r\n"));
        QCOMPARE(window.test.fileDialogs->shown[0].title, u"Save"_s);
        QCOMPARE(window.test.fileDialogs->shown[0].filterOrStart, u"Text Files (*.txt)|*.txt|All Files (*.*)|*.*|"_s);
        QVERIFY(window.test.prompts->shown.isEmpty());
        QCOMPARE(window.form->pointerMode(), int(PointerArrow));
    }

    // The text save asks before the busy pointer, the comma save after it; No keeps the old file.
    void overwriteQuestion_data()
    {
        // The first answer is No, which must keep the old file; the second click answers Yes and
        // writes. Either way, the pointer is back to the arrow afterwards.
        QTest::addColumn<bool>("comma");
        QTest::addColumn<int>("pointerAtQuestion");
        QTest::newRow("text") << false << int(PointerArrow);
        QTest::newRow("comma-delimited") << true << int(PointerBusy);
    }
    void overwriteQuestion()
    {
        QFETCH(bool, comma);
        QFETCH(int, pointerAtQuestion);
        Window window;
        const QString path = window.file(u"old.txt"_s);
        writeFile(path, "old content");
        window.test.fileDialogs->answers << path << path;
        window.test.prompts->answers << Prompts::Answer::No << Prompts::Answer::Yes;
        QPushButton *button = comma ? window.form->PushButton10 : window.form->PushButton6;
        button->click();
        QCOMPARE(contentOf(path), QByteArray("old content"));
        QCOMPARE(window.test.prompts->shown[0].text, u"Are you sure you wish to overwrite "_s + path + u" ?"_s);
        QCOMPARE(window.test.prompts->shown[0].buttons, Prompts::Buttons::YesNo);
        QCOMPARE(window.pointerAtQuestion, pointerAtQuestion);
        QCOMPARE(window.form->pointerMode(), int(PointerArrow));
        button->click();
        QCOMPARE(contentOf(path), comma ? QByteArray("ab,\r\nthirteen char\r\n")
                                        : QByteArray("Results      \t\r\nab           \t\r\nthirteen char\t\r\n"));
    }

    // The comma save's dialog offers quoted CSV after its two entries; the text save's does not.
    void commaSaveOffersCsvForSpreadsheets()
    {
        Window window;
        window.form->ListView2->append(u"say \"hi\", then\rgo"_s);
        const QString path = window.file(u"results.csv"_s);
        window.test.fileDialogs->answers << path;
        // Filter index 2 picks the CSV entry, the third in the list.
        window.test.fileDialogs->filterAnswers << 2;
        window.form->PushButton10->click();
        QCOMPARE(window.test.fileDialogs->shown[0].filterOrStart,
                 u"Text Files (*.txt)|*.txt|All Files (*.*)|*.*|CSV for spreadsheets (*.csv)|*.csv|"_s);
        // The CSV starts with the UTF-8 byte-order mark and has no padding. A field holding
        // quotes, a comma or CR is wrapped in quotes, with each inner quote doubled.
        QCOMPARE(contentOf(path),
                 QByteArray("\xEF\xBB\xBFResults\r\nab\r\nthirteen char\r\n\"say \"\"hi\"\", then\rgo\"\r\n"));
        QVERIFY(window.test.prompts->shown.isEmpty());
        QCOMPARE(window.form->pointerMode(), int(PointerArrow));
    }

    // A save to a named pipe writes through it, as the shell's ">" does, and leaves it a pipe.
    void saveToANamedPipe()
    {
#ifdef Q_OS_WIN
        QSKIP("A named pipe made in a temporary folder is a POSIX thing");
#else
        Window window;
        const QString pipe = window.file(u"pipe"_s);
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        // The reader is opened without blocking before the save, so the pipe has a reader when the
        // form opens it for writing.
        const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        window.test.fileDialogs->answers << pipe;
        window.test.prompts->answers << Prompts::Answer::Yes; // it exists: overwrite
        window.form->PushButton10->click();
        char got[64] = {};
        const ssize_t size = ::read(reader, got, sizeof got);
        ::close(reader);
        // A failed read returns -1, which is clamped to 0 so the comparison reports empty bytes
        // instead.
        QCOMPARE(QByteArray(got, int(std::max<ssize_t>(size, 0))), QByteArray("ab,\r\nthirteen char\r\n"));
        // After the save the path is still there and still not a regular file, so it was not
        // replaced.
        QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
        QCOMPARE(window.test.prompts->shown.size(), 1);
#endif
    }

    void writeFailureShowsTheBoxAndKeepsTheOldFile()
    {
        Window window;
        const QString folder = window.file(u"locked"_s);
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + u"/results.txt";
        writeFile(path, "old content");
        if (!makeUnwritable(folder, true))
            QSKIP("this machine cannot make a folder refuse new files");
        window.test.fileDialogs->answers << path;
        window.test.prompts->answers << Prompts::Answer::Yes;
        window.form->PushButton6->click();
        // Write access is restored before any check, so a failing comparison does not leave a
        // folder the temporary directory cannot remove.
        makeUnwritable(folder, false);
        QCOMPARE(contentOf(path), QByteArray("old content"));
        // First the overwrite question, then the error box naming the file and the handler
        // location.
        QCOMPARE(window.test.prompts->shown.size(), 2);
        QCOMPARE(window.test.prompts->shown[1].caption, u"Application Error"_s);
        QVERIFY(window.test.prompts->shown[1].text.contains(u"results.txt"_s));
        QVERIFY(window.test.prompts->shown[1].text.contains(
            u"in Fernwick2021/08/31.Form1.PushButton6_Click at line 108"_s));
        QCOMPARE(window.form->pointerMode(), int(PointerArrow));
    }

    void copyResults()
    {
        Window window;
        window.test.clipboard->contents = u"before"_s;
        // Row 1, "ab", is unchecked, so the copy holds only "thirteen char", with CRLF and no
        // header.
        window.form->ListView2->rows().setChecked(1, false);
        window.form->PushButton13->click();
        QCOMPARE(window.test.clipboard->contents, u"thirteen char\r\n"_s);
        // After the results are cleared, a copy leaves the clipboard as it was.
        window.form->PushButton9->click();
        window.test.clipboard->contents = u"kept"_s;
        window.form->PushButton13->click();
        QCOMPARE(window.test.clipboard->contents, u"kept"_s);
    }
};

QTEST_MAIN(TestForm1Output)
#include "tst_form1_output.moc"
