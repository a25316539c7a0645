/*
 * Writes the checked rows as a column-aligned text file in the system 8-bit encoding. Widths are
 * computed once, captions included, and WriteTextLines pads each value to its width with spaces
 * and ends it with a TAB.
 */
#include "output/SaveList.h"

#include "output/ResultColumns.h"
#include "output/SafeSave.h"
#include "platform/ReportListModel.h"
#include "platform/Yield.h"

#include <QStringEncoder>

namespace SaveList {
namespace {
void appendPadded(QString &line, const QString &value, int width)
{
    line += value;
    // A value longer than its width (for example one that grew after the widths were taken) is
    // written whole, without padding.
    if (width > value.size())
        line += QString(width - value.size(), u' ');
    line += u'\t';
}
} // namespace

void WriteResultsAsText(const ReportListModel &list, QIODevice &device)
{
    // Captions count here, so a caption wider than every value still sets its column's width.
    WriteTextLines(list, ResultColumnWidths(list, true), device);
}

void WriteTextLines(const ReportListModel &list, const std::vector<int> &widths, QIODevice &device)
{
    QStringEncoder encode(QStringConverter::System);
    QString line;
    for (int column = 1; column <= list.columns(); ++column)
        appendPadded(line, list.columnCaption(column), widths.at(std::size_t(column - 1)));
    line += u"\r\n";
    WriteAll(device, encode(line));
    for (int position = 1; position <= list.count(); ++position) {
        YieldToWindowSystem();
        // Unchecked rows are skipped, but the caption line is always written.
        if (!list.isChecked(position))
            continue;
        line.clear();
        for (int column = 1; column <= list.columns(); ++column)
            appendPadded(line, list.value(position, column), widths.at(std::size_t(column - 1)));
        line += u"\r\n";
        WriteAll(device, encode(line));
    }
}

void SaveResultsAsText(const ReportListModel &list, const QString &path)
{
    SaveFileSafely(path, [&](QIODevice &device) { WriteResultsAsText(list, device); });
}
} // namespace SaveList
