/*
 * Writes the results as unquoted comma-separated lines in the system 8-bit encoding, and asks
 * before overwriting an existing file. CaptionLine and RowLine build the text of each line, and
 * WriteResultsCommaDelimited encodes them and writes them through SaveFileSafely.
 */
#include "output/SaveComma.h"

#include "app/AppTitle.h"
#include "app/Globals.h"
#include "output/SafeSave.h"
#include "platform/Prompts.h"
#include "platform/ReportListModel.h"
#include "platform/Yield.h"

#include <QStringEncoder>

bool ConfirmOverwrite(Prompts &prompts, const QString &path)
{
    return prompts.message({u"Are you sure you wish to overwrite " + path + u" ?", ApplicationTitle(),
                            Prompts::Buttons::YesNo, Prompts::Icon::None}) == Prompts::Answer::Yes;
}

namespace SaveComma {
QString CaptionLine(const QStringList &captions)
{
    // Fewer than two captions give an empty string; with two or more, each caption, the last
    // included, is followed by a comma.
    if (captions.size() < 2)
        return {};
    QString line;
    for (const QString &caption : captions)
        line += caption + u',';
    return line + u"\r\n";
}

QString RowLine(const QStringList &values, bool trailingComma)
{
    QString line = values.join(u',');
    if (trailingComma)
        line += u',';
    return line + u"\r\n";
}

void WriteResultsCommaDelimited(const ReportListModel &list, QIODevice &device)
{
    QStringEncoder encode(QStringConverter::System);
    const int columns = list.columns();
    QStringList captions;
    for (int column = 1; column <= columns; ++column)
        captions << list.columnCaption(column);
    // This condition matches CaptionLine's, so a one-column list gets no caption line at all.
    if (columns > 1)
        WriteAll(device, encode(CaptionLine(captions)));
    QStringList values;
    for (int position = 1; position <= list.count(); ++position) {
        YieldToWindowSystem();
        // The first field comes from text(), and only the later columns come from value().
        values = QStringList{list.text(position)};
        for (int column = 2; column <= columns; ++column)
            values << list.value(position, column);
        // Example: a one-column list of rows a, b and c gives "a,", "b,", "c", each ending in CR
        // LF.
        WriteAll(device, encode(RowLine(values, columns == 1 && position < list.count())));
    }
}

void SaveResultsCommaDelimited(const ReportListModel &list, const QString &path, Prompts &prompts)
{
    // The file is written without a question when it does not yet exist; a No answer returns
    // without writing anything.
    if (Globals::FileExists(path) && !ConfirmOverwrite(prompts, path))
        return;
    SaveFileSafely(path, [&](QIODevice &device) { WriteResultsCommaDelimited(list, device); });
}
} // namespace SaveComma
