/*
 * Implements the extraction subcommands of quillery-cli from one table. RunExtractCommand finds
 * the table entry and builds a Parser that adds the entry's options and words to a CommandParser.
 * The Parser turns the command line into an Invocation, and help or a usage error ends the run
 * there. RunOverDocuments then gathers the inputs and calls extract. extract reads documents
 * through ReadInOrder, possibly on several threads. On the calling thread it drops duplicates,
 * counts results and hands results or summaries to a ResultWriter, updating a ProgressLine after
 * each document.
 */
#include "cli/ExtractCommand.h"

#include "cli/CommandOptions.h"
#include "cli/DocumentReader.h"
#include "cli/ProgressLine.h"
#include "cli/ReadInOrder.h"
#include "cli/ResultWriters.h"
#include "extraction/ExtractionCommand.h"
#include "extraction/SeenResults.h"
#include "platform/Failure.h"

#include <QCommandLineParser>

#include <optional>
#include <vector>

namespace {
using Kind = ExtractionCommand::Kind;

struct Subcommand
{
    const char *name;
    Kind kind;
    // Split at spaces into positional arguments, so "START END" becomes two.
    const char *arguments; // the words before the documents, for the usage line
    const char *summary;
};

// The table's order is the order of ExtractCommandNames and ExtractCommandSummaries. Names are
// matched exactly.
const Subcommand subcommands[] = {
    {"lines", Kind::AllLines, "", "every non-empty line (\"Extract All Lines\")"},
    {"containing", Kind::Containing, "TEXT", "every non-empty line that contains TEXT, letter case ignored"},
    {"not-containing", Kind::NotContaining, "TEXT", "every non-empty line that does not contain TEXT"},
    {"numbers", Kind::ByNumber, "LIST", "the lines numbered in LIST (\"3,1, 2\"), in that order"},
    {"between", Kind::Between, "START END", "every piece between START and END, across paragraphs"},
    {"sets", Kind::TextSets, "", "every line (or paragraph) containing a --text of the set"},
};

// The commands whose texts are searched for in each line (or paragraph).
bool takesSearchTexts(Kind kind)
{
    return kind == Kind::Containing || kind == Kind::NotContaining || kind == Kind::TextSets;
}

// Returns null for an unknown name, which RunExtractCommand does not accept.
const Subcommand *findSubcommand(const QString &name)
{
    for (const Subcommand &subcommand : subcommands) {
        if (name == QLatin1StringView(subcommand.name))
            return &subcommand;
    }
    return nullptr;
}

// Everything a run needs, taken from the command line.
struct Invocation
{
    ExtractionCommand command;
    ResultWriterOptions output;
    CommonOptions common;
};

class Parser
{
public:
    // The summary completes the description, for example "Prints every non-empty line ...".
    explicit Parser(const Subcommand &subcommand)
        : m_subcommand(subcommand), m_parser(QLatin1StringView(subcommand.name),
                                             QStringLiteral("Prints %1.").arg(QLatin1StringView(subcommand.summary)))
    {
        m_parser.addOption(
            {QStringLiteral("source-column"), QStringLiteral("Put each result's document path before it.")});
        m_parser.addOption(
            {QStringLiteral("keep-duplicates"),
             QStringLiteral("Keep a result that was given already (between and sets drop it otherwise).")});
        m_parser.addOption({QStringLiteral("format"), QStringLiteral("plain (default), text, comma, csv or jsonl."),
                            QStringLiteral("FORMAT")});
        m_parser.addOption(
            {QStringLiteral("null"), QStringLiteral("plain: end each result with NUL instead of a line feed.")});
        m_parser.addOption({QStringLiteral("bom"), QStringLiteral("csv: start with the UTF-8 byte-order mark.")});
        m_parser.addOption({{QStringLiteral("l"), QStringLiteral("files-with-matches")},
                            QStringLiteral("Print each document that gives a result, once, instead of the results.")});
        m_parser.addOption({{QStringLiteral("c"), QStringLiteral("count")},
                            QStringLiteral("Print each document with the number of results it gives.")});
        // -E and --case-sensitive exist only for containing, not-containing and sets. For the
        // other commands the parser reports them as unknown.
        if (takesSearchTexts(subcommand.kind)) {
            m_parser.addOption({{QStringLiteral("E"), QStringLiteral("regex")},
                                QStringLiteral("The text is a regular expression (Perl syntax, Unicode properties).")});
            m_parser.addOption({QStringLiteral("case-sensitive"), QStringLiteral("Letter case counts.")});
        }
        if (subcommand.kind == Kind::TextSets) {
            m_parser.addOption({QStringLiteral("text"),
                                QStringLiteral("One entry of the text set; repeat for more, in order."),
                                QStringLiteral("TEXT")});
            m_parser.addOption({QStringLiteral("paragraphs"), QStringLiteral("Test paragraphs instead of lines.")});
        }
        // These positional arguments only shape the usage line. Their values are taken from the
        // front of the positional words by takeCommandArguments.
        for (const QString &word : QString::fromLatin1(subcommand.arguments).split(u' ', Qt::SkipEmptyParts))
            m_parser.addPositionalArgument(word, {});
        m_parser.addPositionalArgument(QStringLiteral("FILE|FOLDER"),
                                       QStringLiteral("Documents, and folders walked with all their subfolders."),
                                       QStringLiteral("FILE|FOLDER..."));
    }

    QString helpText() const { return m_parser.helpText(SearchExamples()); }

    // Throws UsageError.
    std::optional<Invocation> parse(const QStringList &arguments)
    {
        // A false result means help was asked for.
        if (!m_parser.parse(arguments))
            return std::nullopt;
        const QCommandLineParser &parsed = m_parser.parsed();
        Invocation run;
        run.command.kind = m_subcommand.kind;
        run.command.keepDuplicates = parsed.isSet(QStringLiteral("keep-duplicates"));
        run.output.showSource = parsed.isSet(QStringLiteral("source-column"));
        run.output.nulTerminated = parsed.isSet(QStringLiteral("null"));
        run.output.byteOrderMark = parsed.isSet(QStringLiteral("bom"));
        const QString formatName =
            parsed.isSet(QStringLiteral("format")) ? parsed.value(QStringLiteral("format")) : QStringLiteral("plain");
        const std::optional<ResultFormat> format = ResultFormatNamed(formatName);
        if (!format)
            throw UsageError{u"unknown format \"" + formatName + u"\": use plain, text, comma, csv or jsonl"};
        run.output.format = *format;
        // The format pairings are checked only once the format is known.
        if (run.output.nulTerminated && run.output.format != ResultFormat::Plain)
            throw UsageError{QStringLiteral("--null goes with the plain format only")};
        if (run.output.byteOrderMark && run.output.format != ResultFormat::Csv)
            throw UsageError{QStringLiteral("--bom goes with the csv format only")};
        const bool list = parsed.isSet(QStringLiteral("files-with-matches"));
        const bool count = parsed.isSet(QStringLiteral("count"));
        if (list && count)
            throw UsageError{QStringLiteral("use --files-with-matches or --count, not both")};
        // With no -l or -c, the summary is None and the results themselves are written.
        run.output.summary =
            list ? DocumentSummary::FilesWithMatches : (count ? DocumentSummary::Count : DocumentSummary::None);
        // The match flags are set only for the kinds with search texts. The other kinds keep
        // ExtractionCommand's defaults.
        if (takesSearchTexts(m_subcommand.kind)) {
            run.command.match.regex = parsed.isSet(QStringLiteral("regex"));
            run.command.match.caseSensitive = parsed.isSet(QStringLiteral("case-sensitive"));
        }

        QStringList positional = parsed.positionalArguments();
        // The command's own words come off the front of the positional words, leaving the
        // documents for common(). For `containing -E x a.odt dir`, the search text is "x" and the
        // paths are a.odt and dir.
        takeCommandArguments(run.command, positional, parsed);
        // A pattern that does not compile stops the run before any document is read.
        for (const QString &text :
             run.command.kind == Kind::TextSets ? run.command.set : QStringList{run.command.searchText}) {
            if (const std::optional<QString> problem = PatternProblem(text, run.command.match))
                throw UsageError{*problem};
        }
        // common()'s checks come after the command's own, so a missing TEXT is reported before "no
        // documents given".
        run.common = m_parser.common(positional);
        return run;
    }

private:
    static QString take(QStringList &positional, const char *what)
    {
        // The message names the missing word, for example "missing LIST".
        if (positional.isEmpty())
            throw UsageError{u"missing " + QLatin1StringView(what)};
        return positional.takeFirst();
    }

    static void takeCommandArguments(ExtractionCommand &command, QStringList &positional,
                                     const QCommandLineParser &parsed)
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
                // A malformed list becomes a UsageError, so it exits with status 2 like the other
                // command-line errors.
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
            command.set = parsed.values(QStringLiteral("text"));
            command.paragraphs = parsed.isSet(QStringLiteral("paragraphs"));
            if (command.set.isEmpty())
                throw UsageError{QStringLiteral("the text set is empty: give it at least one --text")};
            // An empty --text '' is refused, since the empty string compares equal to QString().
            if (command.set.contains(QString()))
                throw UsageError{QStringLiteral("a --text of the set must not be empty")};
            break;
        }
    }

    const Subcommand &m_subcommand;
    CommandParser m_parser;
};

// The run itself, writing to `device`. Returns whether every document was read.
bool extract(const Invocation &run, const std::vector<DocumentInput> &inputs, QIODevice &device,
             const CommandStreams &streams)
{
    // The source name has already been checked by common().
    DocumentReader reader(run.common.source);
    const std::unique_ptr<ResultWriter> writer = MakeResultWriter(run.output, device);
    // The total counts every input, including entries that are only problems.
    ProgressLine progress(streams.err, qsizetype(inputs.size()), run.common.progressWanted(streams));
    const bool dropsDuplicates = DropsDuplicates(run.command);
    SeenResults seen;
    bool allRead = true;
    qint64 results = 0;
    // Reset at the start of each document that was read, and used for the -c and -l summaries.
    qint64 documentResults = 0; // of the document being written
    const DocumentSummary summary = run.output.summary;
    // With workers, each reads a document and selects its pieces; this thread drops duplicates
    // and writes, in the order of the documents. Alone, this thread does it all, with nothing
    // to hand over.
    const int threads = int(std::min<qsizetype>(reader.usableThreads(run.common.jobs), qsizetype(inputs.size())));
    struct Selected
    {
        DocumentOutcome read;
        CollectedPieces pieces;
    };
    // Duplicates are keyed by the piece, and also by the path when the source column is shown.
    // Without the column, a line found in two documents is written once; with it, both are
    // written.
    const auto deliverPiece = [&](const QString &path, const SelectedPiece &piece) {
        if (dropsDuplicates && !seen.insert(piece.piece, run.output.showSource ? QStringView(path) : QStringView()))
            return;
        // With a summary, results are still counted but not written.
        if (summary == DocumentSummary::None)
            writer->result(path, piece);
        ++results;
        ++documentResults;
    };
    ReadInOrder(
        qsizetype(inputs.size()), threads,
        [&](qsizetype index) {
            const DocumentInput &input = inputs[std::size_t(index)];
            Selected selected;
            if (!input.problem.isEmpty()) {
                // A problem entry becomes a failed outcome without any read, so it is reported in
                // its place like a read failure.
                selected.read = {{}, input.problem, true};
                return selected;
            }
            selected.read = reader.read(input.path);
            // With workers, pieces are selected on the worker and the text is cleared before the
            // result is handed over. Alone, selection happens in the delivery callback instead.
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
                // The error goes to standard error through the progress line, and also to the
                // writer.
                progress.print("quillery-cli: " + selected.read.error.toUtf8() + '\n');
                writer->failure(path, selected.read.error);
            } else {
                documentResults = 0;
                if (threads > 1)
                    ForEachCollectedPiece(run.command, selected.pieces, offer);
                else
                    SelectPieces(run.command, selected.read.text, offer);
                // -c writes a count for every document read, zero included. -l writes only
                // documents with at least one result.
                if (summary == DocumentSummary::Count)
                    writer->summary(path, documentResults);
                else if (summary == DocumentSummary::FilesWithMatches && documentResults > 0)
                    writer->summary(path, std::nullopt);
            }
            writer->documentDone();
            // The progress shows documents done and results kept after dropping duplicates.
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

QStringList ExtractCommandNames()
{
    QStringList names;
    for (const Subcommand &subcommand : subcommands)
        names.append(QLatin1StringView(subcommand.name));
    return names;
}

QString ExtractCommandSummaries()
{
    QString text;
    for (const Subcommand &subcommand : subcommands) {
        QString usage = QLatin1StringView(subcommand.name);
        // A subcommand with no arguments shows just its name.
        if (*subcommand.arguments)
            usage += u' ' + QLatin1StringView(subcommand.arguments);
        // The name and its words are padded to 24 columns, giving for example "  between START END
        // every piece ...".
        text += u"  " + usage.leftJustified(24) + QLatin1StringView(subcommand.summary) + u'\n';
    }
    return text;
}

int RunExtractCommand(const QString &name, const QStringList &arguments, const CommandStreams &streams)
{
    const Subcommand *subcommand = findSubcommand(name);
    // The assertion holds only in debug builds. Callers must pass a name that IsExtractCommandName
    // accepts.
    Q_ASSERT(subcommand);
    Parser parser(*subcommand);
    Invocation run;
    try {
        const std::optional<Invocation> parsed = parser.parse(arguments);
        if (!parsed) {
            // Help goes to standard output with status 0.
            WriteBytes(streams.out, parser.helpText().toUtf8());
            return 0;
        }
        run = *parsed;
    } catch (const UsageError &error) {
        return ReportUsageError(name, error.message, streams.err);
    }
    // This is decided after parsing because it depends on -o and on the streams.
    run.output.controlsVisible = run.common.outputToTerminal(streams);
    // extract runs as RunOverDocuments' `produce`, writing to standard output or to the -o file.
    return RunOverDocuments(run.common, streams, [&](const std::vector<DocumentInput> &inputs, QIODevice &device) {
        return extract(run, inputs, device, streams);
    });
}
