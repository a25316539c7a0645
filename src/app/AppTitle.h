#pragma once

#include <QString>

// The caption of every message and input box that names none of its own.
QString ApplicationTitle();

// Derives the application title from the product name: at most 40 characters, cut at spaces.
void SetAppTitle();

// The cut itself: while longer than 40 characters, drop the last space and all after it.
// A name with no space left to cut at is cut to its first 40 characters.
QString TitleFromProductName(const QString &productName);

inline constexpr auto ProductName = u"Quillery";
