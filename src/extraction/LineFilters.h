#pragma once

#include <QString>

// Whether the search text occurs in the line, letter case ignored, nothing trimmed.
bool LineContains(const QString &line, const QString &searchText);
