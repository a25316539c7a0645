#include "cli/ResultWriters.h"

#include "output/SafeSave.h"
#include "output/SaveComma.h"
#include "output/SaveCsv.h"
#include "output/SaveList.h"
#include "platform/ReportListModel.h"

#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringEncoder>

namespace {
QStringList valuesOf(bool showSource, const QString &path, const QString &piece)
{
    return showSource ? QStringList{path, piece} : QStringList{piece};
}

class PlainWriter final : public ResultWriter
{
public:
    PlainWriter(const ResultWriterOptions &options, QIODevice &device) : m_options(options), m_device(device) {}

    void result(const QString &path, const SelectedPiece &selected) override
    {
        m_line.clear();
        if (m_options.showSource)
            m_line += path + u'\t';
        m_line += selected.piece;
        m_line += m_options.nulTerminated ? QChar(u'\0') : QChar(u'\n');
        WriteAll(m_device, m_line.toUtf8());
    }

private:
    ResultWriterOptions m_options;
    QIODevice &m_device;
    QString m_line;
};

// The rows kept in a results list, written at the end as the text save writes that list.
class TextWriter final : public ResultWriter
{
public:
    TextWriter(const ResultWriterOptions &options, QIODevice &device) : m_options(options), m_device(device)
    {
        for (const QString &caption : ResultColumnCaptions(options.showSource))
            m_list.addColumn(caption);
    }

    void result(const QString &path, const SelectedPiece &selected) override
    {
        const QStringList values = valuesOf(m_options.showSource, path, selected.piece);
        m_list.append(values.front(), values.mid(1));
    }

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
    CommaWriter(const ResultWriterOptions &options, QIODevice &device)
        : m_options(options), m_device(device), m_encode(QStringConverter::System)
    {
        WriteAll(m_device, m_encode(SaveComma::CaptionLine(ResultColumnCaptions(options.showSource))));
    }

    void result(const QString &path, const SelectedPiece &selected) override
    {
        writePending(false);
        m_pending = valuesOf(m_options.showSource, path, selected.piece);
    }

    void finish() override { writePending(true); }

private:
    void writePending(bool last)
    {
        if (m_pending.isEmpty())
            return;
        WriteAll(m_device, m_encode(SaveComma::RowLine(m_pending, m_pending.size() == 1 && !last)));
        m_pending.clear();
    }

    ResultWriterOptions m_options;
    QIODevice &m_device;
    QStringEncoder m_encode;
    QStringList m_pending;
};

class CsvWriter final : public ResultWriter
{
public:
    CsvWriter(const ResultWriterOptions &options, QIODevice &device) : m_options(options), m_device(device)
    {
        if (options.byteOrderMark)
            WriteAll(m_device, QByteArray(SaveCsv::byteOrderMark));
        WriteAll(m_device, SaveCsv::Line(ResultColumnCaptions(options.showSource)).toUtf8());
    }

    void result(const QString &path, const SelectedPiece &selected) override
    {
        WriteAll(m_device, SaveCsv::Line(valuesOf(m_options.showSource, path, selected.piece)).toUtf8());
    }

private:
    ResultWriterOptions m_options;
    QIODevice &m_device;
};

class JsonWriter final : public ResultWriter
{
public:
    explicit JsonWriter(QIODevice &device) : m_device(device) {}

    void result(const QString &path, const SelectedPiece &selected) override
    {
        QJsonObject object{{QStringLiteral("path"), path}, {QStringLiteral("piece"), selected.piece}};
        if (selected.line > 0)
            object.insert(QStringLiteral("line"), selected.line);
        if (!selected.match.isEmpty())
            object.insert(QStringLiteral("match"), selected.match);
        write(object);
    }

    void failure(const QString &path, const QString &error) override
    {
        write({{QStringLiteral("path"), path}, {QStringLiteral("error"), error}});
    }

private:
    void write(const QJsonObject &object)
    {
        WriteAll(m_device, QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n');
    }

    QIODevice &m_device;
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
    return nullptr;
}

std::optional<ResultFormat> ResultFormatNamed(const QString &name)
{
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
