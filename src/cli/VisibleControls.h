#pragma once

#include <QByteArray>
#include <QByteArrayView>

// UTF-8 text with its control characters (U+0000 to U+001F and U+007F) shown as escapes, as
// text bound for a terminal must be: a carriage return would send the cursor back and let the
// rest of the line overwrite what went before. Tabs stay, and so do line feeds when
// `keepLineFeeds`, where they end the output's lines. "\r", "\n" and the other C escapes where
// they exist, "\xHH" for the rest.
QByteArray VisibleControls(QByteArrayView utf8, bool keepLineFeeds);
