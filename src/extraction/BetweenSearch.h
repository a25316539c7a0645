#pragma once

#include <QString>

#include <functional>

// Lower case character by character, so that every character keeps its place and a position
// found in the lowered text cuts the original text at the same place.
QString LowerKeepingPlaces(const QString &text);

// Every piece between a start text and an end text, letter case ignored: the search resumes
// right behind each start text, so pieces can nest and overlap and one end text can close
// several start texts. Empty pieces are not offered. Yields to the window system once per start
// text found. Both markers must be non-empty.
void FindPiecesBetween(const QString &text, const QString &start, const QString &end,
                       const std::function<void(const QString &piece)> &offer);
