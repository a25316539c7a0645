#pragma once

#include <QString>
#include <QStringView>

// Whether the search text occurs in the line, letter case ignored, nothing trimmed: both are
// lower-cased and then compared exactly.
bool LineContains(const QString &line, const QString &searchText);

// The same with the search text lower-cased already, for testing many lines against one text.
bool LineContainsLowered(QStringView line, QStringView loweredSearchText);
