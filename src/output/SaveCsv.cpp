/*
 * Writes the results as CSV: every field is quoted only when needed, every line is UTF-8 with CR
 * LF, and a header of captions comes first. The saved file starts with a byte-order mark. Saving
 * asks before overwriting an existing file and then goes through SaveFileSafely.
 */
#include "output/SaveCsv.h"

#include "app/Globals.h"
#include "output/SafeSave.h"
#include "output/SaveComma.h"
#include "platform/ReportListModel.h"
#include "platform/Yield.h"

namespace SaveCsv {
namespace {
void appendField(QString &line, const QString &field)
{
    // Only a comma, a double quote, CR or LF makes a field quoted; leading or trailing spaces do
    // not.
    const bool quoted = std::any_of(field.begin(), field.end(), [](QChar c) {
        return c == u',' || c == u'"' || c == u'\r' || c == u'\n';
    });
    if (!quoted) {
        line += field;
        return;
    }
    line += u'"';
    // Example: the field He said "hi" is written as "He said ""hi""".
    line += QString(field).replace(u'"', QStringLiteral("\"\""));
    line += u'"';
}
} // namespace

QString Line(const QStringList &fields)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += u',';
        appendField(line, fields[i]);
    }
    return line + u"\r\n";
}

void WriteResultsCsv(const ReportListModel &list, QIODevice &device, bool withByteOrderMark)
{
    // The mark is written as raw bytes before any text; all lines after it are UTF-8.
    if (withByteOrderMark)
        WriteAll(device, QByteArray(byteOrderMark));
    QStringList fields;
    for (int column = 1; column <= list.columns(); ++column)
        fields << list.columnCaption(column);
    // The header is always written, even for a list with one column or no rows, and unlike the row
    // loop it pays no heed to checked state.
    WriteAll(device, Line(fields).toUtf8());
    for (int position = 1; position <= list.count(); ++position) {
        YieldToWindowSystem();
        // Every row is written, checked or not; its first field comes from text().
        fields = QStringList{list.text(position)};
        for (int column = 2; column <= list.columns(); ++column)
            fields << list.value(position, column);
        WriteAll(device, Line(fields).toUtf8());
    }
}

void SaveResultsCsv(const ReportListModel &list, const QString &path, Prompts &prompts)
{
    if (Globals::FileExists(path) && !ConfirmOverwrite(prompts, path))
        return;
    SaveFileSafely(path, [&](QIODevice &device) { WriteResultsCsv(list, device, true); });
}
} // namespace SaveCsv
