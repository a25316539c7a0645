#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#ifndef Q_OS_WIN
#include <cerrno>
#include <cstring>

#include <pty.h>
#include <termios.h>
#include <unistd.h>
#endif

// What a run of quillery-cli gave.
struct CliRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs quillery-cli with the arguments, in a working folder when one is given, with bytes on
// its standard input.
inline CliRun RunQuilleryCli(const QStringList &arguments, const QString &workingFolder = {},
                             const QByteArray &input = {})
{
    QProcess process;
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(QStringLiteral(QUILLERY_CLI), arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

#ifndef Q_OS_WIN
// Runs quillery-cli with its standard output on a pseudo-terminal, as a shell in a terminal
// window gives it; standard error stays a pipe. The terminal passes bytes as they are (raw
// mode), so what comes back is what the program wrote.
inline CliRun RunQuilleryCliOnTerminal(const QStringList &arguments, const QString &workingFolder = {})
{
    int master = -1;
    int slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        qFatal("no pseudo-terminal: %s", std::strerror(errno));
    termios mode{};
    ::tcgetattr(slave, &mode);
    ::cfmakeraw(&mode);
    ::tcsetattr(slave, TCSANOW, &mode);
    QProcess process;
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.setChildProcessModifier([slave] { ::dup2(slave, STDOUT_FILENO); });
    process.start(QStringLiteral(QUILLERY_CLI), arguments);
    process.closeWriteChannel();
    process.waitForStarted();
    ::close(slave);
    // The terminal reports an error once the program, its last writer, has ended.
    QByteArray out;
    char buffer[4096];
    for (ssize_t got; (got = ::read(master, buffer, sizeof buffer)) > 0;)
        out.append(buffer, got);
    ::close(master);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, out,
            process.readAllStandardError()};
}
#endif
