#pragma once

#include <QString>
#include <QStringList>

// The candidate a mistyped word most likely meant: the one with the fewest edits, when at most
// half of its letters differ, or the only one that begins with the word. Empty when none is
// close enough to suggest.
QString NearestWord(const QString &word, const QStringList &candidates);
