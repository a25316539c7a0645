#include "extraction/LineNumbers.h"

#include "platform/Failure.h"

#include <QLocale>

#include <cfenv>
#include <cmath>
#include <limits>

QStringList NumberEntries(const QString &text)
{
    if (text.isEmpty())
        return {};
    return text.split(u',');
}

int EntryValue(const QString &entry)
{
    const QString trimmed = entry.trimmed();
    bool isNumber = false;
    const double value = QLocale().toDouble(trimmed, &isNumber);
    if (!isNumber || !std::isfinite(value))
        throw Failure(u"Type mismatch: \"" + entry + u"\" is not a whole number.");
    // The default rounding mode sends halves to the even neighbour.
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max())
        throw Failure(u"Overflow: \"" + entry + u"\" is too large for a line number.");
    return int(rounded);
}
