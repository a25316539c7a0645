#include "extraction/TextSets.h"

#include "extraction/DocumentLines.h"
#include "extraction/LineFilters.h"

QStringList TextSetPieces(const QString &text, bool paragraphs)
{
    if (!paragraphs)
        return DocumentLines(text);
    QString shortened = text;
    for (const int run : {6, 5, 4, 3})
        shortened.replace(QString(run, u'\r'), QStringLiteral("\r\r"));
    if (shortened.isEmpty())
        return {};
    return shortened.split(QStringLiteral("\r\r"));
}

bool PieceContains(const QString &piece, const QString &entry)
{
    return LineContains(piece, entry);
}
