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
void WriteResultsCommaDelimited(const ReportListModel &list, QIODevice &device)
{
    QStringEncoder encode(QStringConverter::System);
    const int columns = list.columns();
    QString line;
    if (columns > 1) {
        for (int column = 1; column <= columns; ++column)
            line += list.columnCaption(column) + u',';
        line += u"\r\n";
        WriteAll(device, encode(line));
    }
    for (int position = 1; position <= list.count(); ++position) {
        YieldToWindowSystem();
        line = list.text(position);
        for (int column = 2; column <= columns; ++column)
            line += u',' + list.value(position, column);
        if (columns == 1 && position < list.count())
            line += u',';
        line += u"\r\n";
        WriteAll(device, encode(line));
    }
}

void SaveResultsCommaDelimited(const ReportListModel &list, const QString &path, Prompts &prompts)
{
    if (Globals::FileExists(path) && !ConfirmOverwrite(prompts, path))
        return;
    SaveFileSafely(path, [&](QIODevice &device) { WriteResultsCommaDelimited(list, device); });
}
} // namespace SaveComma
