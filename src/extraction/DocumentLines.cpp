#include "extraction/DocumentLines.h"

QStringList DocumentLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    return text.split(u'\r');
}

void ForEachDocumentLine(const QString &text, const std::function<void(QStringView line)> &visit)
{
    if (text.isEmpty())
        return;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = text.indexOf(u'\r', start);
        if (end < 0) {
            visit(QStringView(text).mid(start));
            return;
        }
        visit(QStringView(text).mid(start, end - start));
        start = end + 1;
    }
}

std::vector<QStringView> DocumentLineViews(const QString &text)
{
    std::vector<QStringView> lines;
    ForEachDocumentLine(text, [&lines](QStringView line) { lines.push_back(line); });
    return lines;
}

QString CleanCellMarks(QString text)
{
    // Looking first for the rare BEL alone (a fast scan) is much cheaper than a replace, or a
    // search for the pair, that finds nothing in a long text.
    qsizetype bel = text.indexOf(u'\a');
    while (bel == 0 || (bel > 0 && text[bel - 1] != u'\r'))
        bel = text.indexOf(u'\a', bel + 1);
    if (bel > 0)
        text.replace(QStringLiteral("\r\a"), QStringLiteral(" "));
    return text;
}
