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
    const QString shortened = ShortenParagraphBreaks(text);
    if (shortened.isEmpty())
        return;
    const QStringView separator = u"\r\r";
    qsizetype start = 0;
    for (qsizetype end; (end = shortened.indexOf(separator, start)) >= 0; start = end + separator.size())
        visit(QStringView(shortened).mid(start, end - start));
    visit(QStringView(shortened).mid(start));
}

QString ShortenParagraphBreaks(const QString &text)
{
    // Each pass replaces, left to right, every whole group of its run length within a run of
    // carriage returns by two, so a run of n becomes 2 * (n / run) + n % run; runs of other
    // characters between them are untouched. The four passes are worked out run by run.
    const auto shortenedLength = [](qsizetype length) {
        for (const qsizetype run : {6, 5, 4, 3})
            length = 2 * (length / run) + length % run;
        return length;
    };
    QString shortened;
    qsizetype copied = 0;
    for (qsizetype at = text.indexOf(u'\r'); at >= 0; at = text.indexOf(u'\r', at)) {
        qsizetype end = at;
        while (end < text.size() && text[end] == u'\r')
            ++end;
        const qsizetype kept = shortenedLength(end - at);
        if (kept != end - at) {
            if (shortened.isNull())
                shortened.reserve(text.size());
            shortened.append(QStringView(text).mid(copied, at - copied));
            shortened.append(QString(kept, u'\r'));
            copied = end;
        }
        at = end;
    }
    if (shortened.isNull())
        return text;
    shortened.append(QStringView(text).mid(copied));
    return shortened;
}

bool PieceContains(const QString &piece, const QString &entry)
{
    return LineContains(piece, entry);
}
