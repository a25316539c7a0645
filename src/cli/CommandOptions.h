#pragma once

#include "cli/CommandStreams.h"
#include "cli/DocumentInputs.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QIODevice;

// A command line that cannot be run: the message says which word was not understood.
struct UsageError
{
    QString message;
};

// What every command takes besides its own arguments.
struct CommonOptions
{
    QString source = QStringLiteral("embedded"); // embedded, auto or office
    QString outputPath;                          // -o; empty for standard output
    QStringList paths;                           // FILE and FOLDER arguments, in order
    QStringList include;                         // what a FOLDER is walked for
    QString filesFrom;                           // a list file, "-" for standard input
    bool filesFromNul = false;
    int jobs = 1;
    bool quiet = false;

    // A progress line only where a person watches it, and not over output shown there too.
    bool progressWanted(const CommandStreams &streams) const;
    // Output goes to a terminal, where control characters are shown as escapes.
    bool outputToTerminal(const CommandStreams &streams) const;
};

// One command's parser: Qt's, with the options every command shares, and errors that name the
// word not understood and suggest the option that was meant.
// The kinds of document the commands read, for their help.
QString DocumentKindsRead();
// Examples of patterns, lists of documents and counts, for the help.
QString SearchExamples();

class CommandParser
{
public:
    CommandParser(const QString &command, const QString &description);

    void addOption(const QCommandLineOption &option);
    void addPositionalArgument(const QString &name, const QString &description, const QString &syntax = {});

    // Returns false when help was asked for. Throws UsageError.
    bool parse(const QStringList &arguments);
    // The shared options, with `positional` (what is left after the command's own words) as
    // the documents. Throws UsageError.
    CommonOptions common(const QStringList &positional) const;

    const QCommandLineParser &parsed() const { return m_parser; }
    // The help: the options, the documents read, any examples, and the exit status.
    QString helpText(const QString &examples = {}) const;

private:
    QString m_command;
    QCommandLineParser m_parser;
    QStringList m_longOptions; // for suggestions
    QStringList m_shortOptions;
};

// Prints a usage error as every command does and returns the exit status for it (2).
int ReportUsageError(const QString &command, const QString &message, std::FILE *err);

// The frame of every command's run: gathers the documents (arguments first, then the list
// file), notes each folder that holds none, and has `produce` write to standard output or to the
// -o file, which is replaced whole or not at all. `produce` returns whether every document was
// read. Returns the exit status: 0 when every document was read, 1 when any failed, when none
// was found, or when the output could not be written; 2 when the list file cannot be read.
int RunOverDocuments(const CommonOptions &options, const CommandStreams &streams,
                     const std::function<bool(const std::vector<DocumentInput> &, QIODevice &)> &produce);
