/*
 * Implements the text command: options are parsed into a TextRun, RunOverDocuments supplies the
 * document list and an output device, and writeTexts reads the documents and writes each one's
 * text. ReadInOrder's first callback reads a document and rewrites its paragraph ends. Its second
 * callback gets each outcome with its index and handles writing, error reporting and progress.
 * Plain output ends each document with a form feed line, while jsonl gives one object per
 * document. The command's result is true only when every document was read.
 */
#include "cli/TextCommand.h"

#include "cli/CommandOptions.h"
#include "cli/DocumentReader.h"
#include "cli/JsonLine.h"
#include "cli/ProgressLine.h"
#include "cli/ReadInOrder.h"
#include "cli/VisibleControls.h"
#include "output/SafeSave.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

// Builds a two-field object with the path first; this form takes a QString value and serves the
// error field.
QByteArray TextJsonLine(const QString &path, const char *key, const QString &value)
{
    JsonLine line;
    return line.field("path", path).field(key, value).finish().toByteArray();
}

namespace {
// Overload for the read text, which arrives as UTF-8 bytes in a std::string and is passed on as a
// string_view.
QByteArray TextJsonLine(const QString &path, const std::string &text)
{
    JsonLine line;
    return line.field("path", path).field("text", std::string_view(text)).finish().toByteArray();
}

// Everything writeTexts needs from the command line; controlsVisible is filled in after parsing,
// since it depends on where output goes.
struct TextRun
{
    CommonOptions common;
    bool json = false;
    TextForm form = TextForm::Full;
    bool controlsVisible = false;
};

// Throws UsageError; nothing when help was asked for.
std::optional<TextRun> parseText(CommandParser &parser, const QStringList &arguments)
{
    if (!parser.parse(arguments))
        return std::nullopt;
    const QCommandLineParser &parsed = parser.parsed();
    TextRun run;
    const QString format =
        parsed.isSet(QStringLiteral("format")) ? parsed.value(QStringLiteral("format")) : QStringLiteral("plain");
    if (format != u"plain" && format != u"jsonl")
        throw UsageError{u"unknown format \"" + format + u"\": use plain or jsonl"};
    // --json turns JSON on even when --format plain was given explicitly.
    run.json = format == u"jsonl" || parsed.isSet(QStringLiteral("json"));
    const QString form =
        parsed.isSet(QStringLiteral("form")) ? parsed.value(QStringLiteral("form")) : QStringLiteral("text");
    if (form != u"text" && form != u"lines")
        throw UsageError{u"unknown form \"" + form + u"\": use text or lines"};
    // Only the two validated names get here, so anything but "text" is the lines form.
    run.form = form == u"text" ? TextForm::Full : TextForm::WithoutLineFeedsAndTabs;
    run.common = parser.common(parsed.positionalArguments());
    return run;
}

// The document's text as people read it: paragraph ends, given as CR LF, become line feeds like
// the line breaks. In the extraction commands' form, a paragraph end is a lone CR, which the
// plain format also shows as a line feed.
void lineFeedsForParagraphEnds(std::string &text, TextForm form)
{
    // memchr finds them faster than a byte loop.
    char *const end = text.data() + text.size();
    // Full form compacts in place. Example: "ab\r\ncd" (6 bytes) copies "ab" down, skips the CR,
    // and the final move brings "\ncd" after it, giving "ab\ncd" (5 bytes). A CR not followed by
    // LF is kept, including one as the last byte.
    if (form == TextForm::Full) {
        // Each CR LF loses its CR; what lies between moves down in one piece.
        char *write = text.data();
        const char *read = text.data();
        for (const char *at = read; (at = static_cast<const char *>(std::memchr(at, '\r', std::size_t(end - at))));) {
            if (at + 1 == end || at[1] != '\n') {
                ++at;
                continue;
            }
            std::memmove(write, read, std::size_t(at - read));
            write += at - read;
            // Reading resumes at the LF, so the LF is kept and the search for the next CR starts
            // from it.
            read = ++at;
        }
        std::memmove(write, read, std::size_t(end - read));
        // The new size is the bytes already written plus the tail just moved.
        text.resize(std::size_t(write - text.data()) + std::size_t(end - read));
        return;
    }
    // Lines form: paragraph ends are lone CRs, so each CR becomes an LF in place and the size
    // stays the same.
    for (char *at = text.data(); (at = static_cast<char *>(std::memchr(at, '\r', std::size_t(end - at))));)
        *at++ = '\n';
}

bool writeTexts(const TextRun &run, const std::vector<DocumentInput> &inputs, QIODevice &device,
                const CommandStreams &streams)
{
    DocumentReader reader(run.common.source);
    // Progress counts documents; whether it is shown comes from the common options and the
    // streams.
    ProgressLine progress(streams.err, qsizetype(inputs.size()), run.common.progressWanted(streams));
    bool allRead = true;
    ReadInOrder(
        qsizetype(inputs.size()), reader.usableThreads(run.common.jobs),
        [&](qsizetype index) {
            const DocumentInput &input = inputs[std::size_t(index)];
            // An input that already carries a problem is reported as failed without being read.
            if (!input.problem.isEmpty())
                return DocumentBytes{{}, input.problem, true};
            DocumentBytes outcome = reader.readUtf8(input.path, run.form);
            // The JSON form keeps the lines form's paragraph ends as they are.
            if (!outcome.failed && (run.form == TextForm::Full || !run.json))
                lineFeedsForParagraphEnds(outcome.text, run.form);
            return outcome;
        },
        [&](qsizetype index, DocumentBytes &outcome) {
            const QString &path = inputs[std::size_t(index)].path;
            // Once any document fails, the command's result stays false.
            allRead = allRead && !outcome.failed;
            if (outcome.failed)
                progress.print("quillery-cli: " + outcome.error.toUtf8() + '\n');
            if (run.json) {
                WriteAll(device, outcome.failed ? TextJsonLine(path, "error", outcome.error)
                                                : TextJsonLine(path, outcome.text));
            } else if (outcome.failed) {
                // A failed document in plain output still gets its form feed line, so there is one
                // separator per document.
                WriteAll(device, "\f\n");
            } else {
                // fromRawData wraps outcome.text without copying, which holds because outcome
                // outlives this block.
                const QByteArray text = QByteArray::fromRawData(outcome.text.data(), qsizetype(outcome.text.size()));
                // On a terminal, control characters other than tab and line feed are escaped, so a
                // stray CR cannot overwrite the line.
                WriteAll(device, run.controlsVisible ? VisibleControls(text, true) : text);
                // Empty text gets only the form feed line; otherwise a line feed first ends the
                // text's last line.
                WriteAll(device, text.isEmpty() ? "\f\n" : "\n\f\n");
            }
            // Reports the document just written, counted from 1.
            progress.update(index + 1, 0);
        });
    return allRead;
}
} // namespace

int RunTextCommand(const QStringList &arguments, const CommandStreams &streams)
{
    CommandParser parser(QStringLiteral("text"), QStringLiteral("Prints each document's whole text."));
    // Options registered here are read back by name in parseText, so the names must match.
    parser.addOption({QStringLiteral("format"),
                      QStringLiteral("plain (default): the text, then a form feed line; "
                                     "jsonl: one {\"path\", \"text\"} object a document."),
                      QStringLiteral("FORMAT")});
    parser.addOption({QStringLiteral("json"), QStringLiteral("The same as --format jsonl.")});
    parser.addOption({QStringLiteral("form"),
                      QStringLiteral("text (default): the text as people read it, each paragraph and line break "
                                     "on a line of its own, tabs kept; lines: the text that the extraction "
                                     "commands cut into lines (paragraph ends only, no tabs)."),
                      QStringLiteral("FORM")});
    parser.addPositionalArgument(QStringLiteral("FILE|FOLDER"),
                                 QStringLiteral("Documents, and folders walked with all their subfolders."),
                                 QStringLiteral("FILE|FOLDER..."));
    TextRun run;
    try {
        const std::optional<TextRun> parsed = parseText(parser, arguments);
        // No value means help was asked for: help goes to standard output with status 0.
        if (!parsed) {
            WriteBytes(streams.out, parser.helpText().toUtf8());
            return 0;
        }
        run = *parsed;
    } catch (const UsageError &error) {
        // Usage errors are reported on standard error under the command's name, and the exit
        // status is whatever ReportUsageError returns.
        return ReportUsageError(QStringLiteral("text"), error.message, streams.err);
    }
    // JSON output escapes its own strings, so control characters are made visible only for plain
    // output to a terminal.
    run.controlsVisible = !run.json && run.common.outputToTerminal(streams);
    // RunOverDocuments gathers the inputs and the output device; the lambda's bool says whether
    // every document was read.
    return RunOverDocuments(run.common, streams, [&](const std::vector<DocumentInput> &inputs, QIODevice &device) {
        return writeTexts(run, inputs, device, streams);
    });
}
