#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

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
