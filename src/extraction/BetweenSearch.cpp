#include "extraction/BetweenSearch.h"

#include "platform/Yield.h"

QString LowerKeepingPlaces(const QString &text)
{
    QString lowered(text.size(), Qt::Uninitialized);
    const char16_t *from = QStringView(text).utf16();
    auto *to = reinterpret_cast<char16_t *>(lowered.data());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = from[i];
        // ASCII, most of any text, is lowered here; the rest by the character tables.
        if (c < 0x80)
            to[i] = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
        else if (const char32_t lower = QChar::toLower(char32_t(c)); lower <= 0xFFFF)
            to[i] = char16_t(lower);
        else
            to[i] = c;
    }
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
