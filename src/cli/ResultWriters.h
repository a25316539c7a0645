#pragma once

#include "extraction/ExtractionCommand.h"

#include <QString>

#include <memory>

class QIODevice;

// How the command line writes results.
enum class ResultFormat {
    Plain, // one result per line (path TAB piece with the source), UTF-8, LF (or NUL)
    Text,  // what "Save Results As Text File" writes
    Comma, // what "Save As Comma Delimited" writes
    Csv,   // RFC 4180 for spreadsheets
    Jsonl, // one JSON object per result or failed document
};

// What is written of each document: its results, or one row that names it (when it gives a
// result at all, as grep -l) or counts its results (as grep -c).
enum class DocumentSummary { None, FilesWithMatches, Count };

struct ResultWriterOptions
{
    ResultFormat format = ResultFormat::Plain;
    DocumentSummary summary = DocumentSummary::None;
    bool showSource = false;      // the results carry their source path, as "Show source filename..."
    bool nulTerminated = false;   // plain: each result ends with NUL instead of LF
    bool byteOrderMark = false;   // csv: start with the UTF-8 byte-order mark
    bool controlsVisible = false; // plain: control characters shown as escapes, for a terminal
};

// Writes results to a device as they come, at the latest when their document is done; the text
// format alone holds them until the end, for its column widths. Throws Failure when the device
// refuses the bytes.
class ResultWriter
{
public:
    virtual ~ResultWriter() = default;
    virtual void result(const QString &path, const SelectedPiece &selected) = 0;
    // The row of a document summary: its path, with the number of its results when counting.
    virtual void summary(const QString &path, std::optional<qint64> count) = 0;
    // Everything of the current document has been given.
    virtual void documentDone() {}
    // A document that could not be read; only the JSON form records it among the results.
    virtual void failure(const QString &path, const QString &error)
    {
        Q_UNUSED(path);
        Q_UNUSED(error);
    }
    virtual void finish() {}
};

std::unique_ptr<ResultWriter> MakeResultWriter(const ResultWriterOptions &options, QIODevice &device);

// The format a --format value names, if any.
std::optional<ResultFormat> ResultFormatNamed(const QString &name);
