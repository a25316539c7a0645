#include "extraction/DocumentLines.h"

QStringList DocumentLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    return text.split(u'\r');
}

std::vector<QStringView> DocumentLineViews(const QString &text)
{
    std::vector<QStringView> lines;
    if (text.isEmpty())
        return lines;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = text.indexOf(u'\r', start);
        if (end < 0) {
            lines.push_back(QStringView(text).mid(start));
            return lines;
        }
        lines.push_back(QStringView(text).mid(start, end - start));
        start = end + 1;
    }
}

QString CleanCellMarks(QString text)
{
    return text.replace(QStringLiteral("\r\a"), QStringLiteral(" "));
}
