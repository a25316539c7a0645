#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>

// The standard streams a command uses; tests can hand it others.
struct CommandStreams
{
    std::FILE *in = stdin;
    std::FILE *out = stdout;
    std::FILE *err = stderr;
};

// Writes bytes to a stream as they are.
inline void WriteBytes(std::FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}

// The extraction commands of the main window as subcommands: "lines", "containing",
// "not-containing", "numbers", "between" and "sets".
bool IsExtractCommandName(const QString &name);

// Runs one of them with its arguments (the words after its name). Returns the exit status: 0
// when every document was read, 1 when any failed (or the results could not be written), 2 for
// a usage error.
int RunExtractCommand(const QString &name, const QStringList &arguments, const CommandStreams &streams);

// One line per subcommand, for the program's own help.
QString ExtractCommandSummaries();
