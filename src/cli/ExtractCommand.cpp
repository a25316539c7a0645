#include "cli/ExtractCommand.h"

#include "cli/DocumentInputs.h"
#include "cli/DocumentReader.h"
#include "cli/ProgressLine.h"
#include "cli/ReadInOrder.h"
#include "cli/ResultWriters.h"
#include "extraction/ExtractionCommand.h"
#include "extraction/SeenResults.h"
#include "output/SafeSave.h"
#include "platform/Failure.h"

#include <QCommandLineParser>
#include <QFile>

#include <optional>
#include <vector>

namespace {
using Kind = ExtractionCommand::Kind;

struct Subcommand
{
    const char *name;
    Kind kind;
    const char *arguments; // the words before the documents, for the usage line
    const char *summary;
};

const Subcommand subcommands[] = {
    {"lines", Kind::AllLines, "", "every non-empty line (\"Extract All Lines\")"},
    {"containing", Kind::Containing, "TEXT", "every non-empty line that contains TEXT, letter case ignored"},
    {"not-containing", Kind::NotContaining, "TEXT", "every non-empty line that does not contain TEXT"},
    {"numbers", Kind::ByNumber, "LIST", "the lines numbered in LIST (\"3,1, 2\"), in that order"},
    {"between", Kind::Between, "START END", "every piece between START and END, across paragraphs"},
    {"sets", Kind::TextSets, "", "every line (or paragraph) containing a --text of the set"},
};

const Subcommand *findSubcommand(const QString &name)
{
    for (const Subcommand &subcommand : subcommands) {
        if (name == QLatin1StringView(subcommand.name))
            return &subcommand;
    }
    return nullptr;
}

struct UsageError
{
    QString message;
};

// Everything a run needs, taken from the command line.
struct Invocation
{
    ExtractionCommand command;
    ResultWriterOptions output;
    QString source = QStringLiteral("embedded");
    QString outputPath;
    QStringList paths;
    QString filesFrom;
    bool filesFromNul = false;
    int jobs = DefaultJobs();
    bool quiet = false;
};

class Parser
{
public:
    explicit Parser(const Subcommand &subcommand) : m_subcommand(subcommand)
    {
        m_parser.setApplicationDescription(QStringLiteral("Prints %1.").arg(QLatin1StringView(subcommand.summary)));
        m_parser.addHelpOption();
        m_parser.addOptions({
            {QStringLiteral("source-column"), QStringLiteral("Put each result's document path before it.")},
            {QStringLiteral("keep-duplicates"),
             QStringLiteral("Keep a result that was given already (between and sets drop it otherwise).")},
            {QStringLiteral("source"), QStringLiteral("Where text comes from: embedded (default), auto or office."),
             QStringLiteral("NAME")},
            {QStringLiteral("files-from"),
             QStringLiteral("Read more documents from a list file, one path a line "
                            "(- for standard input)."),
             QStringLiteral("PATH")},
            {QStringLiteral("0"), QStringLiteral("The list file's paths are separated by NUL characters.")},
            {QStringLiteral("format"), QStringLiteral("plain (default), text, comma, csv or jsonl."),
             QStringLiteral("FORMAT")},
            {{QStringLiteral("o"), QStringLiteral("output")},
             QStringLiteral("Write the results to a file, replaced whole or not at all."),
             QStringLiteral("PATH")},
            {QStringLiteral("null"), QStringLiteral("plain: end each result with NUL instead of a line feed.")},
            {QStringLiteral("bom"), QStringLiteral("csv: start with the UTF-8 byte-order mark.")},
            {{QStringLiteral("j"), QStringLiteral("jobs")},
             QStringLiteral("Read this many documents at once (default: one per core, at most 8)."),
             QStringLiteral("N")},
            {{QStringLiteral("q"), QStringLiteral("quiet")}, QStringLiteral("Show no progress line.")},
        });
        if (subcommand.kind == Kind::TextSets) {
            m_parser.addOptions({
                {QStringLiteral("text"), QStringLiteral("One entry of the text set; repeat for more, in order."),
                 QStringLiteral("TEXT")},
                {QStringLiteral("paragraphs"), QStringLiteral("Test paragraphs instead of lines.")},
            });
        }
        for (const QString &word : QString::fromLatin1(subcommand.arguments).split(u' ', Qt::SkipEmptyParts))
            m_parser.addPositionalArgument(word, {});
        m_parser.addPositionalArgument(QStringLiteral("FILE|FOLDER"),
                                       QStringLiteral("Documents, and folders walked with all their subfolders."),
                                       QStringLiteral("FILE|FOLDER..."));
    }

    QString helpText() const
    {
        // Qt names the program by its path; the usage line names the command as typed.
        QString text = m_parser.helpText();
        const qsizetype options = text.indexOf(QStringLiteral(" [options]"));
        if (text.startsWith(u"Usage: ") && options > 0)
            text.replace(7, options - 7, u"quillery-cli " + name());
        return text + u"\nExit status: 0 when every document was read, 1 when any failed, 2 for a usage error.\n";
    }

    QString name() const { return QLatin1StringView(m_subcommand.name); }

    // Throws UsageError.
    std::optional<Invocation> parse(const QStringList &arguments)
    {
        if (!m_parser.parse(QStringList{QStringLiteral("quillery-cli")} + arguments))
            throw UsageError{m_parser.errorText()};
        if (m_parser.isSet(QStringLiteral("help")))
            return std::nullopt;
        Invocation run;
        run.command.kind = m_subcommand.kind;
        run.command.keepDuplicates = m_parser.isSet(QStringLiteral("keep-duplicates"));
        run.output.showSource = m_parser.isSet(QStringLiteral("source-column"));
        run.output.nulTerminated = m_parser.isSet(QStringLiteral("null"));
        run.output.byteOrderMark = m_parser.isSet(QStringLiteral("bom"));
        run.quiet = m_parser.isSet(QStringLiteral("quiet"));
        run.outputPath = m_parser.value(QStringLiteral("output"));
        run.filesFrom = m_parser.value(QStringLiteral("files-from"));
        run.filesFromNul = m_parser.isSet(QStringLiteral("0"));
        if (m_parser.isSet(QStringLiteral("source")))
            run.source = m_parser.value(QStringLiteral("source"));
        if (!IsTextSourceName(run.source))
            throw UsageError{u"unknown source \"" + run.source + u"\": use embedded, auto or office"};
        if (m_parser.isSet(QStringLiteral("jobs"))) {
            bool isNumber = false;
            run.jobs = m_parser.value(QStringLiteral("jobs")).toInt(&isNumber);
            if (!isNumber || run.jobs < 1)
                throw UsageError{QStringLiteral("--jobs takes a whole number of at least 1")};
        }
        const QString formatName = m_parser.isSet(QStringLiteral("format")) ? m_parser.value(QStringLiteral("format"))
                                                                            : QStringLiteral("plain");
        const std::optional<ResultFormat> format = ResultFormatNamed(formatName);
        if (!format)
            throw UsageError{u"unknown format \"" + formatName + u"\": use plain, text, comma, csv or jsonl"};
        run.output.format = *format;
        if (run.output.nulTerminated && run.output.format != ResultFormat::Plain)
            throw UsageError{QStringLiteral("--null goes with the plain format only")};
        if (run.output.byteOrderMark && run.output.format != ResultFormat::Csv)
            throw UsageError{QStringLiteral("--bom goes with the csv format only")};
        if (run.filesFromNul && run.filesFrom.isEmpty())
            throw UsageError{QStringLiteral("-0 goes with --files-from only")};

        QStringList positional = m_parser.positionalArguments();
        takeCommandArguments(run.command, positional);
        run.paths = positional;
        if (run.paths.isEmpty() && run.filesFrom.isEmpty())
            throw UsageError{QStringLiteral("no documents given")};
        return run;
    }

private:
    QString take(QStringList &positional, const char *what)
    {
        if (positional.isEmpty())
            throw UsageError{u"missing " + QLatin1StringView(what)};
        return positional.takeFirst();
    }

    void takeCommandArguments(ExtractionCommand &command, QStringList &positional)
    {
        switch (command.kind) {
        case Kind::AllLines:
            break;
        case Kind::Containing:
        case Kind::NotContaining:
            command.searchText = take(positional, "TEXT");
            break;
        case Kind::ByNumber:
            try {
                command.numbers = ParseNumberList(take(positional, "LIST"));
            } catch (const Failure &failure) {
                throw UsageError{failure.description()};
            }
            break;
        case Kind::Between:
            command.start = take(positional, "START");
            command.end = take(positional, "END");
            if (command.start.isEmpty() || command.end.isEmpty())
                throw UsageError{QStringLiteral("START and END must not be empty")};
            break;
        case Kind::TextSets:
            command.set = m_parser.values(QStringLiteral("text"));
            command.paragraphs = m_parser.isSet(QStringLiteral("paragraphs"));
            if (command.set.isEmpty())
                throw UsageError{QStringLiteral("the text set is empty: give it at least one --text")};
            if (command.set.contains(QString()))
                throw UsageError{QStringLiteral("a --text of the set must not be empty")};
            break;
        }
    }

    const Subcommand &m_subcommand;
    QCommandLineParser m_parser;
};

// The run itself, writing to `device`. Returns whether every document was read.
bool extract(const Invocation &run, const std::vector<DocumentInput> &inputs, QIODevice &device,
             const CommandStreams &streams, bool progressWanted)
{
    DocumentReader reader(run.source);
    const std::unique_ptr<ResultWriter> writer = MakeResultWriter(run.output, device);
    ProgressLine progress(streams.err, qsizetype(inputs.size()), progressWanted);
    const bool dropsDuplicates = DropsDuplicates(run.command);
    SeenResults seen;
    bool allRead = true;
    qint64 results = 0;
    // With workers, each reads a document and selects its pieces; this thread drops duplicates
    // and writes, in the order of the documents. Alone, this thread does it all, with nothing
    // to hand over.
    const int threads = int(std::min<qsizetype>(reader.usableThreads(run.jobs), qsizetype(inputs.size())));
    struct Selected
    {
        DocumentOutcome read;
        CollectedPieces pieces;
    };
    const auto deliverPiece = [&](const QString &path, const SelectedPiece &piece) {
        if (dropsDuplicates && !seen.insert(piece.piece, run.output.showSource ? QStringView(path) : QStringView()))
            return;
        writer->result(path, piece);
        ++results;
    };
    ReadInOrder(
        qsizetype(inputs.size()), threads,
        [&](qsizetype index) {
            const DocumentInput &input = inputs[std::size_t(index)];
            Selected selected;
            if (!input.problem.isEmpty()) {
                selected.read = {{}, input.problem, true};
                return selected;
            }
            selected.read = reader.read(input.path);
            if (threads > 1 && !selected.read.failed) {
                selected.pieces = CollectPieces(run.command, selected.read.text);
                selected.read.text.clear();
            }
            return selected;
        },
        [&](qsizetype index, const Selected &selected) {
            const QString &path = inputs[std::size_t(index)].path;
            const auto offer = [&](const SelectedPiece &piece) { deliverPiece(path, piece); };
            if (selected.read.failed) {
                allRead = false;
                progress.print("quillery-cli: " + selected.read.error.toUtf8() + '\n');
                writer->failure(path, selected.read.error);
            } else if (threads > 1) {
                ForEachCollectedPiece(run.command, selected.pieces, offer);
            } else {
                SelectPieces(run.command, selected.read.text, offer);
            }
            writer->documentDone();
            progress.update(index + 1, results);
        });
    writer->finish();
    return allRead;
}
} // namespace

bool IsExtractCommandName(const QString &name)
{
    return findSubcommand(name) != nullptr;
}

QString ExtractCommandSummaries()
{
    QString text;
    for (const Subcommand &subcommand : subcommands) {
        QString usage = QLatin1StringView(subcommand.name);
        if (*subcommand.arguments)
            usage += u' ' + QLatin1StringView(subcommand.arguments);
        text += u"  " + usage.leftJustified(24) + QLatin1StringView(subcommand.summary) + u'\n';
    }
    return text;
}

int RunExtractCommand(const QString &name, const QStringList &arguments, const CommandStreams &streams)
{
    const Subcommand *subcommand = findSubcommand(name);
    Q_ASSERT(subcommand);
    Parser parser(*subcommand);
    Invocation run;
    QStringList paths;
    try {
        const std::optional<Invocation> parsed = parser.parse(arguments);
        if (!parsed) {
            WriteBytes(streams.out, parser.helpText().toUtf8());
            return 0;
        }
        run = *parsed;
        paths = run.paths;
        if (!run.filesFrom.isEmpty())
            paths += SplitFileList(ReadFileList(run.filesFrom, streams.in), run.filesFromNul);
    } catch (const UsageError &error) {
        WriteBytes(streams.err,
                   (u"quillery-cli " + name + u": " + error.message + u"\nTry 'quillery-cli " + name + u" --help'.\n")
                       .toUtf8());
        return 2;
    } catch (const Failure &failure) {
        WriteBytes(streams.err, "quillery-cli: " + failure.description().toUtf8() + '\n');
        return 2;
    }

    const std::vector<DocumentInput> inputs = ExpandInputs(paths);
    // A progress line only where a person watches it, and not over results shown there too.
    const bool progressWanted =
        !run.quiet && IsTerminal(streams.err) && (!run.outputPath.isEmpty() || !IsTerminal(streams.out));
    bool allRead = true;
    try {
        if (run.outputPath.isEmpty()) {
            QFile out;
            if (!out.open(streams.out, QIODevice::WriteOnly | QIODevice::Unbuffered))
                throw Failure(u"Standard output cannot be written: " + out.errorString());
            allRead = extract(run, inputs, out, streams, progressWanted);
            if (std::fflush(streams.out) != 0)
                throw Failure(QStringLiteral("Standard output could not be written."));
        } else {
            SaveFileSafely(run.outputPath,
                           [&](QIODevice &device) { allRead = extract(run, inputs, device, streams, progressWanted); });
        }
    } catch (const Failure &failure) {
        WriteBytes(streams.err, "quillery-cli: " + failure.description().toUtf8() + '\n');
        return 1;
    }
    return allRead ? 0 : 1;
}
