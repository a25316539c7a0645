#include "extraction/DocumentLines.h"

QStringList DocumentLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    return text.split(u'\r');
}

QString CleanCellMarks(QString text)
{
    return text.replace(QStringLiteral("\r\a"), QStringLiteral(" "));
}
