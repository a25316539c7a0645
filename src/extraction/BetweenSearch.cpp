#include "extraction/BetweenSearch.h"

#include "platform/Yield.h"

QString LowerKeepingPlaces(const QString &text)
{
    QString lowered = text;
    for (QChar &c : lowered)
        c = c.toLower();
    return lowered;
}

void FindPiecesBetween(const QString &text, const QString &start, const QString &end,
                       const std::function<void(const QString &piece)> &offer)
{
    const QString lowered = LowerKeepingPlaces(text);
    const QString lowStart = LowerKeepingPlaces(start);
    const QString lowEnd = LowerKeepingPlaces(end);
    qsizetype remaining = 0; // where the remaining text begins
    // The next end text at or after a position only moves forward, so each is found once.
    qsizetype nextEnd = lowered.indexOf(lowEnd, 0);
    const auto endFrom = [&](qsizetype from) {
        if (nextEnd >= 0 && nextEnd < from)
            nextEnd = lowered.indexOf(lowEnd, from);
        return nextEnd;
    };
    for (;;) {
        const qsizetype startAt = lowered.indexOf(lowStart, remaining);
        if (startAt < 0 || endFrom(remaining) < 0)
            return;
        YieldToWindowSystem();
        const qsizetype after = startAt + lowStart.size();
        const qsizetype endAt = endFrom(after);
        remaining = after;
        if (endAt > after)
            offer(text.mid(after, endAt - after));
    }
}
