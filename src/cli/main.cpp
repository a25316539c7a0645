#include "cli/CommandOptions.h"
#include "cli/ExtractCommand.h"
#include "cli/NearestWord.h"
#include "cli/TextCommand.h"

#include <QCoreApplication>

#include <cstdio>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace {
QByteArray programHelp()
{
    return (u"Usage: quillery-cli COMMAND [OPTIONS] [ARGUMENTS] FILE|FOLDER...\n\n"
            u"Pulls text out of OpenDocument text documents (.odt, and OpenOffice.org 1.x .sxw), Word\n"
            u"documents (.docx, .doc), RTF documents and plain text, as Quillery's window does.\n\n"
            u"Commands:\n" +
            QStringLiteral("  %1%2\n")
                .arg(QStringLiteral("text").leftJustified(24), QStringLiteral("each document's whole text")) +
            ExtractCommandSummaries() + u'\n' + DocumentKindsRead() + u'\n' + SearchExamples() +
            u"\n'quillery-cli COMMAND --help' tells more of each command.\n"
            u"Exit status: 0 when every document was read, 1 when any failed, 2 for a usage error.\n")
        .toUtf8();
}
} // namespace

int main(int argc, char *argv[])
{
#ifdef __GLIBC__
    // Each document's inflated XML and parse tree are large blocks freed a moment later. By
    // default glibc maps and unmaps them from the system each time, and the kernel clears every
    // page again; kept in the heap they are reused, which halves the page faults of a long run.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
#ifdef Q_OS_WIN
    // The bytes written are the bytes out: no CR put before each LF of a row, a CSV line or a
    // JSON line, and a list of names on standard input read as it is.
    for (std::FILE *stream : {stdin, stdout, stderr})
        _setmode(_fileno(stream), _O_BINARY);
#endif
    const QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillery-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILLERY_VERSION));
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString command = arguments.isEmpty() ? QString() : arguments.takeFirst();
    if (command == u"--help" || command == u"-h" || command == u"help") {
        std::fputs(programHelp().constData(), stdout);
        return 0;
    }
    if (command == u"--version" || command == u"-V") {
        std::puts("quillery-cli " QUILLERY_VERSION);
        return 0;
    }
    if (command == u"text")
        return RunTextCommand(arguments, {});
    if (IsExtractCommandName(command))
        return RunExtractCommand(command, arguments, {});
    if (command.isEmpty()) {
        std::fputs(programHelp().constData(), stderr);
        return 2;
    }
    const bool option = command.startsWith(u'-');
    const QString meant =
        NearestWord(command, option ? QStringList{QStringLiteral("--help"), QStringLiteral("--version")}
                                    : QStringList{QStringLiteral("text")} + ExtractCommandNames());
    const QString what = option ? QStringLiteral("option") : QStringLiteral("command");
    std::fputs(qUtf8Printable(u"quillery-cli: unknown " + what + u" \"" + command + u'"' +
                              (meant.isEmpty() ? QString() : u"; did you mean \"" + meant + u"\"?") +
                              u"\nTry 'quillery-cli --help'.\n"),
               stderr);
    return 2;
}
