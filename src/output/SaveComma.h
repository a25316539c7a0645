#pragma once

#include <QString>
#include <QStringList>

class Prompts;
class QIODevice;
class ReportListModel;

namespace SaveComma {
// The caption line: each caption followed by a comma, CR LF; nothing for fewer than two columns.
QString CaptionLine(const QStringList &captions);
// A row's line: the values joined by commas, then a comma when asked (a one-column list's rows
// but the last), then CR LF.
QString RowLine(const QStringList &values, bool trailingComma);

// The results as comma-separated lines: a caption line (each caption followed by a comma) only
// when there are two or more columns, then every row, values joined by commas without quoting;
// in a one-column list every row line but the last ends with a comma. CR LF after every line,
// the system's 8-bit encoding. Throws Failure when writing fails.
void WriteResultsCommaDelimited(const ReportListModel &list, QIODevice &device);

// Asks before replacing an existing file, then writes it whole or leaves it as it was.
void SaveResultsCommaDelimited(const ReportListModel &list, const QString &path, Prompts &prompts);
} // namespace SaveComma

// The question asked before a save replaces a file; true when the answer is Yes.
bool ConfirmOverwrite(Prompts &prompts, const QString &path);
