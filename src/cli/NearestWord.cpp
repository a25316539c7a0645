/*
 * Suggests which candidate a mistyped word meant: first by case-insensitive edit distance, then by
 * a single case-insensitive prefix match.
 */
#include "cli/NearestWord.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {
// Insertions, deletions and substitutions that turn one word into the other, letter case ignored.
qsizetype editDistance(QStringView a, QStringView b)
{
    // Only two rows of the distance table are kept. `previous` starts as 0..b.size(), the cost of
    // building each prefix of b from nothing.
    std::vector<qsizetype> previous(std::size_t(b.size()) + 1);
    std::vector<qsizetype> current(previous.size());
    std::iota(previous.begin(), previous.end(), 0);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const bool same = a[i - 1].toCaseFolded() == b[j - 1].toCaseFolded();
            current[std::size_t(j)] = std::min({previous[std::size_t(j)] + 1, current[std::size_t(j - 1)] + 1,
                                                previous[std::size_t(j - 1)] + (same ? 0 : 1)});
        }
        std::swap(previous, current);
    }
    return previous.back();
}
} // namespace

QString NearestWord(const QString &word, const QStringList &candidates)
{
    QString nearest;
    qsizetype best = -1;
    for (const QString &candidate : candidates) {
        const qsizetype distance = editDistance(word, candidate);
        // A candidate is accepted when its edits are at most half the longer word: "wrod" against
        // "word" costs 2, and 2*2 <= 4. On a tie the earlier candidate stays, because the test is
        // strict.
        if (distance * 2 <= std::max(word.size(), candidate.size()) && (best < 0 || distance < best)) {
            nearest = candidate;
            best = distance;
        }
    }
    // Below two letters there is no prefix fallback. Two or more candidates sharing the prefix
    // suggest nothing.
    if (!nearest.isEmpty() || word.size() < 2)
        return nearest;
    QStringList starting;
    for (const QString &candidate : candidates) {
        if (candidate.startsWith(word, Qt::CaseInsensitive))
            starting.append(candidate);
    }
    return starting.size() == 1 ? starting.first() : QString();
}
