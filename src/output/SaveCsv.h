#pragma once

#include <QString>
#include <QStringList>

class Prompts;
class QIODevice;
class ReportListModel;

// Comma-separated values for spreadsheets (RFC 4180): a header row of the column captions, then
// every row; a field is quoted when it holds a comma, a double quote, CR or LF, with its quotes
// doubled; CR LF after every line; UTF-8.
namespace SaveCsv {
// One record with its CR LF.
QString Line(const QStringList &fields);

// The UTF-8 byte-order mark some spreadsheet programs need to read UTF-8.
inline constexpr char byteOrderMark[] = "\xEF\xBB\xBF";

// The whole list, every row, checked or not. Throws Failure when writing fails.
void WriteResultsCsv(const ReportListModel &list, QIODevice &device, bool withByteOrderMark);

// Asks before replacing an existing file, then writes it whole, with the byte-order mark, or
// leaves it as it was.
void SaveResultsCsv(const ReportListModel &list, const QString &path, Prompts &prompts);
} // namespace SaveCsv
