/*
 * Builds each command's parser on QCommandLineParser with the options every command shares, turns
 * its values into a checked CommonOptions, and frames a run. A command constructs a CommandParser,
 * adds its own options, calls parse() and then common() with the positional words left over. Every
 * rejected word comes out as a UsageError, which ReportUsageError prints with status 2.
 * RunOverDocuments gathers the paths from the arguments and the list file, expands folders, and
 * sends `produce` to standard output or to a file saved whole, mapping failures to exit statuses.
 */
#include "cli/CommandOptions.h"

#include "cli/DocumentReader.h"
#include "cli/NearestWord.h"
#include "cli/ProgressLine.h"
#include "filelist/FolderDocuments.h"
#include "office/TextSourceChoice.h"
#include "output/SafeSave.h"
#include "platform/Failure.h"

#include <QFile>

bool CommonOptions::progressWanted(const CommandStreams &streams) const
{
    // Progress goes to standard error only when that is a terminal and the results do not go to a
    // terminal too. For example, `quillery-cli lines dir > out.txt` shows progress, `quillery-cli
    // lines dir` does not, and -q never shows it.
    return !quiet && IsTerminal(streams.err) && (!outputPath.isEmpty() || !IsTerminal(streams.out));
}

bool CommonOptions::outputToTerminal(const CommandStreams &streams) const
{
    return outputPath.isEmpty() && IsTerminal(streams.out);
}

CommandParser::CommandParser(const QString &command, const QString &description) : m_command(command)
{
    m_parser.setApplicationDescription(description);
    // Our own help option: Qt's also lists --help-all, for options of Qt that a command line
    // program does not take.
    addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays help on this command.")});
    // The value is checked in common(), not by Qt.
    addOption({QStringLiteral("source"), QStringLiteral("Where text comes from: embedded (default), auto or office."),
               QStringLiteral("NAME")});
    addOption({QStringLiteral("files-from"),
               QStringLiteral("Read more documents from a list file, one path a line (- for standard input)."),
               QStringLiteral("PATH")});
    // That this flag is valid only with --files-from is enforced in common().
    addOption({QStringLiteral("0"), QStringLiteral("The list file's paths are separated by NUL characters.")});
    addOption({QStringLiteral("include"),
               QStringLiteral("Walk a FOLDER for the files whose names match GLOB instead of every kind of "
                              "document Quillery reads; repeat for more, e.g. --include '*.odt' --include '*.docx'."),
               QStringLiteral("GLOB")});
    addOption({{QStringLiteral("o"), QStringLiteral("output")},
               QStringLiteral("Write to a file, replaced whole or not at all."),
               QStringLiteral("PATH")});
    addOption({{QStringLiteral("j"), QStringLiteral("jobs")},
               QStringLiteral("Read this many documents at once (default: one per core, at most 8)."),
               QStringLiteral("N")});
    addOption({{QStringLiteral("q"), QStringLiteral("quiet")}, QStringLiteral("Show no progress line.")});
}

void CommandParser::addOption(const QCommandLineOption &option)
{
    m_parser.addOption(option);
    // Each name is recorded with its dashes for suggestions: a single letter as a short option,
    // anything longer as a long one. So {"o", "output"} adds "-o" and "--output".
    for (const QString &name : option.names()) {
        if (name.size() > 1)
            m_longOptions.append(u"--" + name);
        else
            m_shortOptions.append(u'-' + name);
    }
}

void CommandParser::addPositionalArgument(const QString &name, const QString &description, const QString &syntax)
{
    m_parser.addPositionalArgument(name, description, syntax);
}

bool CommandParser::parse(const QStringList &arguments)
{
    // Qt's parser takes the first element as the program name, so a word is put in front. A false
    // result tells the caller to print help.
    if (m_parser.parse(QStringList{QStringLiteral("quillery-cli")} + arguments))
        return !m_parser.isSet(QStringLiteral("help"));
    const QStringList unknown = m_parser.unknownOptionNames();
    // A failure with no unknown option, such as a missing value after --output, throws Qt's own
    // error text.
    if (unknown.isEmpty())
        throw UsageError{m_parser.errorText()};
    // Only the first unknown option is reported. Qt gives names without dashes, so the name's
    // length decides which dash form is put back.
    const bool shortOption = unknown.first().size() == 1;
    const QString option = (shortOption ? u"-" : u"--") + unknown.first();
    // A letter in the other case is what a short option's typo most likely is (-e for -E).
    QString meant;
    if (shortOption) {
        // If several known short options match case-insensitively, the last one wins.
        for (const QString &known : std::as_const(m_shortOptions)) {
            if (known.compare(option, Qt::CaseInsensitive) == 0)
                meant = known;
        }
    } else {
        // For a long option the suggestion is whatever NearestWord picks from the known long
        // options. An empty result means no "did you mean" is added.
        meant = NearestWord(option, m_longOptions);
    }
    throw UsageError{u"unknown option \"" + option + u'"' +
                     (meant.isEmpty() ? QString() : u"; did you mean \"" + meant + u"\"?")};
}

CommonOptions CommandParser::common(const QStringList &positional) const
{
    CommonOptions options;
    options.paths = positional;
    options.quiet = m_parser.isSet(QStringLiteral("quiet"));
    options.outputPath = m_parser.value(QStringLiteral("output"));
    options.filesFrom = m_parser.value(QStringLiteral("files-from"));
    options.filesFromNul = m_parser.isSet(QStringLiteral("0"));
    options.include = m_parser.values(QStringLiteral("include"));
    // Without --include, folders are walked for the patterns of every readable document kind.
    if (options.include.isEmpty())
        options.include = ReadableDocumentPatterns();
    for (const QString &glob : std::as_const(options.include)) {
        if (glob.isEmpty() || glob.contains(u'/'))
            throw UsageError{u"--include takes a file name pattern, such as *.docx, not \"" + glob + u'"'};
    }
    // Without --source, the "embedded" default from CommonOptions stays.
    if (m_parser.isSet(QStringLiteral("source")))
        options.source = m_parser.value(QStringLiteral("source"));
    if (!IsTextSourceName(options.source))
        throw UsageError{u"unknown source \"" + options.source + u"\": use embedded, auto or office"};
    // Only "office" needs a build that can drive the office suite. "auto" passes this check either
    // way.
    if (options.source == u"office" && !CanDriveOfficeSuite())
        throw UsageError{NoOfficeSuiteInThisBuild()};
    // An explicit --jobs must parse whole as an int of at least 1. "0", "-2" and "four" throw.
    options.jobs = DefaultJobs();
    if (m_parser.isSet(QStringLiteral("jobs"))) {
        bool isNumber = false;
        options.jobs = m_parser.value(QStringLiteral("jobs")).toInt(&isNumber);
        if (!isNumber || options.jobs < 1)
            throw UsageError{QStringLiteral("--jobs takes a whole number of at least 1")};
    }
    // The checks run in this order, and that order decides which error is reported when several
    // apply.
    if (options.filesFromNul && options.filesFrom.isEmpty())
        throw UsageError{QStringLiteral("-0 goes with --files-from only")};
    // A list file alone counts as documents given, even though it may turn out empty later.
    if (options.paths.isEmpty() && options.filesFrom.isEmpty())
        throw UsageError{QStringLiteral("no documents given")};
    return options;
}

QString DocumentKindsRead()
{
    return QStringLiteral("Documents read: OpenDocument text (.odt, .ott, .fodt) and OpenOffice.org 1.x Writer\n"
                          "(.sxw, .stw), Word (.docx, .docm, .dotx, .dotm, .doc, .dot), RTF (.rtf) and plain text,\n"
                          "each for what it holds, whatever its name.\n");
}

QString SearchExamples()
{
    return QStringLiteral(
        "Examples:\n"
        "  quillery-cli containing -E 'INV-\\d{4}-\\d+' letters/     lines with an invoice number\n"
        "  quillery-cli containing -l -E 'INV-\\d{4}-\\d+' letters/  the documents that hold one\n"
        "  quillery-cli containing -c invoice letters/             lines mentioning it, by document\n");
}

QString CommandParser::helpText(const QString &examples) const
{
    // Qt names the program by its path; the usage line names the command as typed.
    QString text = m_parser.helpText();
    // Qt's help starts with "Usage: " and then the program path before " [options]". That span
    // (from index 7) is swapped for the command: "Usage: /usr/bin/quillery-cli [options]" becomes
    // "Usage: quillery-cli containing [options]". Any other shape is left as it is.
    const qsizetype options = text.indexOf(QStringLiteral(" [options]"));
    if (text.startsWith(u"Usage: ") && options > 0)
        text.replace(7, options - 7, u"quillery-cli " + m_command);
    text += u'\n' + DocumentKindsRead();
    if (!examples.isEmpty())
        text += u'\n' + examples;
    return text + u"\nExit status: 0 when every document was read, 1 when any failed, 2 for a usage error.\n";
}

int ReportUsageError(const QString &command, const QString &message, std::FILE *err)
{
    // The output reads, for example, "quillery-cli containing: missing TEXT" followed by "Try
    // 'quillery-cli containing --help'.".
    WriteBytes(
        err,
        (u"quillery-cli " + command + u": " + message + u"\nTry 'quillery-cli " + command + u" --help'.\n").toUtf8());
    return 2;
}

int RunOverDocuments(const CommonOptions &options, const CommandStreams &streams,
                     const std::function<bool(const std::vector<DocumentInput> &, QIODevice &)> &produce)
{
    // Argument paths come first and list file paths after them, and the output follows that order.
    QStringList paths = options.paths;
    try {
        if (!options.filesFrom.isEmpty())
            paths += SplitFileList(ReadFileList(options.filesFrom, streams.in), options.filesFromNul);
    } catch (const Failure &failure) {
        WriteBytes(streams.err, "quillery-cli: " + failure.description().toUtf8() + '\n');
        return 2;
    }
    // A folder with neither documents nor problems gets a note such as `no documents (*.odt) in
    // the folder "x"`, and the run goes on.
    const std::vector<DocumentInput> inputs = ExpandInputs(paths, options.include, [&](const QString &folder) {
        WriteBytes(streams.err, (u"quillery-cli: no documents (" + options.include.join(u", ") + u") in the folder \"" +
                                 folder + u"\"\n")
                                    .toUtf8());
    });
    // When every path gives nothing, for example only empty folders, the status is 1 and `produce`
    // is never called.
    if (inputs.empty()) {
        WriteBytes(streams.err, "quillery-cli: no documents to read\n");
        return 1;
    }

    bool allRead = true;
    try {
        if (options.outputPath.isEmpty()) {
            // Standard output is wrapped, unbuffered, in a QFile so bytes pass straight to the
            // FILE. The fflush after `produce` pushes out the FILE's own buffer and turns a write
            // error into status 1.
            QFile out;
            if (!out.open(streams.out, QIODevice::WriteOnly | QIODevice::Unbuffered))
                throw Failure(u"Standard output cannot be written: " + out.errorString());
            allRead = produce(inputs, out);
            if (std::fflush(streams.out) != 0)
                throw Failure(QStringLiteral("Standard output could not be written."));
        } else {
            // allRead is set inside the callback. If SaveFileSafely throws a Failure, the status
            // is 1 whatever `produce` returned.
            SaveFileSafely(options.outputPath, [&](QIODevice &device) { allRead = produce(inputs, device); });
        }
    } catch (const Failure &failure) {
        WriteBytes(streams.err, "quillery-cli: " + failure.description().toUtf8() + '\n');
        return 1;
    }
    // Output that was fully written still gives status 1 when any document failed.
    return allRead ? 0 : 1;
}
