#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

// Whether the search text occurs in the line, letter case ignored, nothing trimmed: both are
// lower-cased and then compared exactly.
bool LineContains(const QString &line, const QString &searchText);

// The same test, prepared once for testing many lines against one search text. An ASCII search
// text (the usual case) is found in the line as it is, without a lower-cased copy of it.
class LineSearch
{
public:
    explicit LineSearch(const QString &searchText);
    bool foundIn(QStringView line) const;

private:
    bool foundInPlace(QStringView line) const;

    QString m_lowered;
    bool m_ascii = false;
    std::array<std::uint8_t, 129> m_shift{}; // how far the search may move on, by the last character
};
