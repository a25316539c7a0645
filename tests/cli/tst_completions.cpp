/*
 * Checks the shell completion scripts of the command-line tool. Bash completion runs for real in a
 * bash child process and is compared with expected offers and with the options each command's
 * --help lists. The zsh and fish scripts are only parsed, and their checks are skipped where the
 * shell is not installed.
 */
#include "support/CliRun.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
const QString completions = QStringLiteral(QUILLERY_SOURCE_DIR "/resources/completions/");

// What bash's completion offers for the words typed so far (the last one being completed), with
// the script sourced as bash-completion sources it.
QStringList bashCompletes(const QStringList &typed)
{
    QStringList quoted;
    for (const QString &word : typed)
        quoted.append(u'\'' + word + u'\'');
    // COMP_WORDS starts with the program name, so the count of typed words is also the index of
    // the last one, the word being completed; the function to call is read from the completion
    // registered for quillery-cli, and COMPREPLY is printed one entry per line.
    const QString script = u"source '"_s + completions + u"quillery-cli.bash'\n"_s + u"COMP_WORDS=(quillery-cli "_s +
                           quoted.join(u' ') + u")\n"_s + u"COMP_CWORD="_s + QString::number(typed.size()) + u"\n"_s +
                           u"$(complete -p quillery-cli | sed 's/.*-F \\([^ ]*\\).*/\\1/')\n"_s +
                           u"printf '%s\\n' \"${COMPREPLY[@]}\"\n"_s;
    QProcess bash;
    bash.start(u"bash"_s, {u"-c"_s, script});
    bash.waitForFinished();
    // Empty lines are dropped, so no offer at all gives an empty list.
    return QString::fromUtf8(bash.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// The options a command's help lists.
QSet<QString> optionsInHelp(const QString &command)
{
    const CliRun help = RunQuilleryCli({command, u"--help"_s});
    QSet<QString> options;
    // Matches help lines indented by two spaces with a short option, a long option or both: "  -r,
    // --regex" gives -r and --regex. Lines matching with neither group are skipped by the empty
    // check below.
    static const QRegularExpression option(u"^  (-\\w)?(?:, )?(--[\\w-]+)?"_s, QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch &found : option.globalMatch(QString::fromUtf8(help.out))) {
        for (int group : {1, 2}) {
            if (!found.captured(group).isEmpty())
                options.insert(found.captured(group));
        }
    }
    return options;
}
} // namespace

class TestCompletions : public QObject
{
    Q_OBJECT

private slots:
    void bashCompletesCommandsOptionsAndValues_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("a command") << QStringList{u"con"_s} << QStringList{u"containing"_s};
        QTest::newRow("an option") << QStringList{u"containing"_s, u"--reg"_s} << QStringList{u"--regex"_s};
        QTest::newRow("a --format value")
            << QStringList{u"lines"_s, u"--format"_s, u"c"_s} << QStringList{u"comma"_s, u"csv"_s};
        QTest::newRow("the text command's formats")
            << QStringList{u"text"_s, u"--format"_s, u""_s} << QStringList{u"plain"_s, u"jsonl"_s};
        QTest::newRow("a --source value") << QStringList{u"sets"_s, u"--source"_s, u"o"_s} << QStringList{u"office"_s};
        QTest::newRow("no regex where there is no text") << QStringList{u"between"_s, u"--reg"_s} << QStringList();
    }
    void bashCompletesCommandsOptionsAndValues()
    {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, offered);
        QCOMPARE(bashCompletes(typed), offered);
    }

    // Every option a command's help lists is completed, and nothing else, so that the script
    // keeps up with the program.
    void bashOffersEveryOptionOfEachCommand_data()
    {
        QTest::addColumn<QString>("command");
        for (const char *command : {"text", "lines", "containing", "not-containing", "numbers", "between", "sets"})
            QTest::newRow(command) << QString::fromLatin1(command);
    }
    void bashOffersEveryOptionOfEachCommand()
    {
        QFETCH(QString, command);
        const QSet<QString> listed = optionsInHelp(command);
        // Guards against help the pattern no longer reads, where an empty set would match an empty
        // offer.
        QVERIFY(listed.contains(u"--source"_s));
        const QStringList offered = bashCompletes({command, u"-"_s});
        // Compared as sets, so order and repeats are ignored.
        QCOMPARE(QSet<QString>(offered.begin(), offered.end()), listed);
    }

    // The zsh and fish scripts are at least valid for their shells, where those are installed.
    void otherShellsParseTheirScripts_data()
    {
        QTest::addColumn<QString>("shell");
        QTest::addColumn<QString>("script");
        QTest::newRow("zsh") << u"zsh"_s << u"_quillery-cli"_s;
        QTest::newRow("fish") << u"fish"_s << u"quillery-cli.fish"_s;
    }
    void otherShellsParseTheirScripts()
    {
        QFETCH(QString, shell);
        QFETCH(QString, script);
        QProcess check;
        // -n makes the shell read the script without running it; waitForStarted fails when the
        // shell cannot be found.
        check.start(shell, {u"-n"_s, completions + script});
        if (!check.waitForStarted())
            QSKIP("the shell is not installed");
        check.waitForFinished();
        QCOMPARE(check.exitCode(), 0);
        QCOMPARE(check.readAllStandardError(), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestCompletions)
#include "tst_completions.moc"
