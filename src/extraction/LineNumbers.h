#pragma once

#include <QString>
#include <QStringList>

// The entries of a number list: the text cut at every comma, empty pieces included; an empty
// text has none.
QStringList NumberEntries(const QString &text);

// An entry's whole-number value by the user's locale: surrounding spaces ignored, a fraction
// rounded to the nearest whole number with halves going to the even neighbour. Throws Failure
// for an entry that is not a number or does not fit a 32-bit signed integer.
int EntryValue(const QString &entry);
