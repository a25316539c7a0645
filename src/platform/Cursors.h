#pragma once

#include <QCursor>
#include <QString>

#include <optional>

// Loads a pointer from a cursor (.cur) or icon (.ico) file, with the hot spot the cursor file
// names. Nothing when the file is missing or cannot be read as a picture.
std::optional<QCursor> LoadCursorFile(const QString &path);
