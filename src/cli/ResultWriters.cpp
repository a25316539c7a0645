/*
 * Turns results, document summaries and failures into bytes in one of five formats chosen by
 * MakeResultWriter. Plain, CSV and JSON lines stream through Output, which encodes to UTF-8 into
 * one buffer. That buffer is flushed once it reaches 64 KiB, at each documentDone and at finish.
 * The text format keeps every row in a ReportListModel and writes them all at finish. The comma
 * format holds back one row until it knows whether that row is the last.
 */
#include "cli/ResultWriters.h"

#include "cli/JsonLine.h"
#include "cli/VisibleControls.h"
#include "output/SafeSave.h"
#include "output/SaveComma.h"
#include "output/SaveCsv.h"
#include "output/SaveList.h"
#include "platform/ReportListModel.h"

#include <QIODevice>
#include <QStringEncoder>

namespace {
QStringList valuesOf(bool showSource, const QString &path, QStringView piece)
{
    return showSource ? QStringList{path, piece.toString()} : QStringList{piece.toString()};
}

// With a count the row is path and count; without one it is the path alone, as in
// files-with-matches.
QStringList summaryValues(const QString &path, std::optional<qint64> count)
{
    QStringList values{path};
    if (count)
        values.append(QString::number(*count));
    return values;
}

// The captions of the columns: the results list's, or those of a summary.
QStringList captionsOf(const ResultWriterOptions &options)
{
    switch (options.summary) {
    case DocumentSummary::FilesWithMatches:
        return {QStringLiteral("Source Filename")};
    case DocumentSummary::Count:
        return {QStringLiteral("Source Filename"), QStringLiteral("Count")};
    case DocumentSummary::None:
        break;
    }
    // With no summary, the captions depend only on whether the source column is shown.
    return ResultColumnCaptions(options.showSource);
}

// Bytes gathered and written in large pieces: a result costs no call to the device.
class Output
{
public:
    explicit Output(QIODevice &device) : m_device(device) {}

    void append(QStringView text)
    {
        // Room for the worst case is reserved after the existing bytes, the encoder appends there,
        // and the array is cut back to the end the encoder reports. The stateless encoder carries
        // nothing from one call to the next.
        const qsizetype before = m_bytes.size();
        m_bytes.resize(before + m_encode.requiredSpace(text.size()));
        m_bytes.truncate(m_encode.appendToBuffer(m_bytes.data() + before, text) - m_bytes.constData());
    }
    void append(char byte) { m_bytes.append(byte); }
    void append(QByteArrayView bytes) { m_bytes.append(bytes); }
    void flushIfLarge()
    {
        if (m_bytes.size() >= flushSize)
            flush();
    }
    void flush()
    {
        WriteAll(m_device, m_bytes);
        m_bytes.resize(0); // keeps the buffer
    }

private:
    static constexpr qsizetype flushSize = 64 * 1024;
    QIODevice &m_device;
    QStringEncoder m_encode{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    QByteArray m_bytes;
};

// A writer that gathers its bytes and hands them on when a document is done.
class StreamingWriter : public ResultWriter
{
public:
    explicit StreamingWriter(QIODevice &device) : m_output(device) {}
    // Flushing at each document's end makes a finished document's results visible at once, even
    // when they are far below the 64 KiB threshold.
    void documentDone() override { m_output.flush(); }
    void finish() override { m_output.flush(); }

protected:
    Output m_output;
};

class PlainWriter final : public StreamingWriter
{
public:
    PlainWriter(const ResultWriterOptions &options, QIODevice &device) : StreamingWriter(device), m_options(options) {}

    void result(const QString &path, const SelectedPiece &selected) override
    {
        // With the source shown, a row reads like "a.txt", a tab, then the piece.
        if (m_options.showSource) {
            append(path);
            m_output.append('\t');
        }
        append(selected.piece);
        endRow();
    }

    void summary(const QString &path, std::optional<qint64> count) override
    {
        append(path);
        if (count) {
            m_output.append('\t');
            m_output.append(QString::number(*count));
        }
        endRow();
    }

private:
    void endRow()
    {
        // With NUL endings, a piece or path that holds a line feed can still be told apart from
        // the end of a row.
        m_output.append(m_options.nulTerminated ? '\0' : '\n');
        m_output.flushIfLarge();
    }
    void append(QStringView text)
    {
        // Control characters are escaped on the UTF-8 bytes, which then go straight into the
        // buffer.
        if (m_options.controlsVisible)
            m_output.append(VisibleControls(text.toUtf8(), false));
        else
            m_output.append(text);
    }

    ResultWriterOptions m_options;
};

// The rows kept in a results list, written at the end as the text save writes that list.
class TextWriter final : public ResultWriter
{
public:
    TextWriter(const ResultWriterOptions &options, QIODevice &device) : m_options(options), m_device(device)
    {
        // The columns must exist before any row is appended, so they are set in the constructor.
        for (const QString &caption : captionsOf(options))
            m_list.addColumn(caption);
    }

    void result(const QString &path, const SelectedPiece &selected) override
    {
        if (m_options.showSource)
            m_list.append(path, {selected.piece.toString()});
        else
            m_list.append(selected.piece.toString());
    }

    void summary(const QString &path, std::optional<qint64> count) override
    {
        // For files-with-matches, `counted` stays empty and the row holds only the path.
        QStringList counted;
        if (count)
            counted.append(QString::number(*count));
        m_list.append(path, counted);
    }

    // Rows are written only here. documentDone is the base no-op, so nothing reaches the device
    // until the end.
    void finish() override { SaveList::WriteResultsAsText(m_list, m_device); }

private:
    ResultWriterOptions m_options;
    QIODevice &m_device;
    ReportListModel m_list;
};

// A one-column comma file ends every row but the last with a comma, so each row is written
// when the next one comes, or at the end.
class CommaWriter final : public ResultWriter
{
public:
    // Unlike the streaming writers, this one encodes in the system encoding.
    CommaWriter(const ResultWriterOptions &options, QIODevice &device)
        : m_options(options), m_device(device), m_encode(QStringConverter::System)
    {
        // The caption line is written at construction, before any row.
        WriteAll(m_device, m_encode(SaveComma::CaptionLine(captionsOf(options))));
    }

    void result(const QString &path, const SelectedPiece &selected) override
    {
        // The held row is written as not last before the new one replaces it.
        writePending(false);
        m_pending = valuesOf(m_options.showSource, path, selected.piece);
    }

    void summary(const QString &path, std::optional<qint64> count) override
    {
        writePending(false);
        m_pending = summaryValues(path, count);
    }

    // Finish writes the held row as the last. When no row ever came, only the captions were
    // written.
    void finish() override { writePending(true); }

private:
    void writePending(bool last)
    {
        if (m_pending.isEmpty())
            return;
        // Only a held single-column row that is not the last is given the trailing comma.
        WriteAll(m_device, m_encode(SaveComma::RowLine(m_pending, m_pending.size() == 1 && !last)));
        m_pending.clear();
    }

    ResultWriterOptions m_options;
    QIODevice &m_device;
    QStringEncoder m_encode;
    QStringList m_pending;
};

class CsvWriter final : public StreamingWriter
{
public:
    CsvWriter(const ResultWriterOptions &options, QIODevice &device) : StreamingWriter(device), m_options(options)
    {
        // The byte-order mark must precede the caption line.
        if (options.byteOrderMark)
            m_output.append(QByteArray(SaveCsv::byteOrderMark));
        m_output.append(SaveCsv::Line(captionsOf(options)));
    }

    void result(const QString &path, const SelectedPiece &selected) override
    {
        // Each row is queued in the buffer; it reaches the device past 64 KiB or at the end of its
        // document.
        m_output.append(SaveCsv::Line(valuesOf(m_options.showSource, path, selected.piece)));
        m_output.flushIfLarge();
    }

    void summary(const QString &path, std::optional<qint64> count) override
    {
        m_output.append(SaveCsv::Line(summaryValues(path, count)));
        m_output.flushIfLarge();
    }

private:
    ResultWriterOptions m_options;
};

class JsonWriter final : public StreamingWriter
{
public:
    explicit JsonWriter(QIODevice &device) : StreamingWriter(device) {}

    void result(const QString &path, const SelectedPiece &selected) override
    {
        m_line.field("path", path).field("piece", selected.piece);
        // "line" and "match" are left out when there is no line number (0) or no match text.
        if (selected.line > 0)
            m_line.field("line", selected.line);
        if (!selected.match.isEmpty())
            m_line.field("match", selected.match);
        write();
    }

    void summary(const QString &path, std::optional<qint64> count) override
    {
        m_line.field("path", path);
        if (count)
            m_line.field("count", *count);
        write();
    }

    // Only this format overrides failure; the others ignore it.
    void failure(const QString &path, const QString &error) override
    {
        m_line.field("path", path).field("error", error);
        write();
    }

private:
    void write()
    {
        // Appending copies the finished line into Output before the next field reuses JsonLine's
        // buffer.
        m_output.append(m_line.finish());
        m_output.flushIfLarge();
    }

    JsonLine m_line;
};
} // namespace

std::unique_ptr<ResultWriter> MakeResultWriter(const ResultWriterOptions &options, QIODevice &device)
{
    switch (options.format) {
    case ResultFormat::Plain:
        return std::make_unique<PlainWriter>(options, device);
    case ResultFormat::Text:
        return std::make_unique<TextWriter>(options, device);
    case ResultFormat::Comma:
        return std::make_unique<CommaWriter>(options, device);
    case ResultFormat::Csv:
        return std::make_unique<CsvWriter>(options, device);
    case ResultFormat::Jsonl:
        return std::make_unique<JsonWriter>(device);
    }
    // Reached only for a value outside the enum.
    return nullptr;
}

std::optional<ResultFormat> ResultFormatNamed(const QString &name)
{
    // Built once. Lookup is exact and case-sensitive, so "CSV" names no format.
    static const QHash<QString, ResultFormat> formats{{QStringLiteral("plain"), ResultFormat::Plain},
                                                      {QStringLiteral("text"), ResultFormat::Text},
                                                      {QStringLiteral("comma"), ResultFormat::Comma},
                                                      {QStringLiteral("csv"), ResultFormat::Csv},
                                                      {QStringLiteral("jsonl"), ResultFormat::Jsonl}};
    const auto found = formats.constFind(name);
    if (found == formats.constEnd())
        return std::nullopt;
    return *found;
}
