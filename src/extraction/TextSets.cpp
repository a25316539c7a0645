#include "extraction/TextSets.h"

#include "extraction/DocumentLines.h"
#include "extraction/LineFilters.h"

QStringList TextSetPieces(const QString &text, bool paragraphs)
{
    QStringList pieces;
    ForEachTextSetPiece(text, paragraphs, [&pieces](QStringView piece) { pieces.append(piece.toString()); });
    return pieces;
}

void ForEachTextSetPiece(const QString &text, bool paragraphs, const std::function<void(QStringView piece)> &visit)
{
    if (!paragraphs) {
        ForEachDocumentLine(text, visit);
        return;
    }
    QString shortened = text;
    for (const int run : {6, 5, 4, 3})
        shortened.replace(QString(run, u'\r'), QStringLiteral("\r\r"));
    if (shortened.isEmpty())
        return;
    const QStringView separator = u"\r\r";
    qsizetype start = 0;
    for (qsizetype end; (end = shortened.indexOf(separator, start)) >= 0; start = end + separator.size())
        visit(QStringView(shortened).mid(start, end - start));
    visit(QStringView(shortened).mid(start));
}

bool PieceContains(const QString &piece, const QString &entry)
{
    return LineContains(piece, entry);
}
