/*
 * Collapses each doubled separator in one left-to-right pass, and rewrites any leading run of
 * separators as the root form: two backslashes when the separator is a backslash, one separator
 * otherwise.
 */
#include "filelist/NormalizePath.h"

namespace Main {
namespace {
QString collapseDoubled(const QString &text, QChar separator)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        result += text[i];
        if (text[i] == separator && i + 1 < text.size() && text[i + 1] == separator)
            ++i;
    }
    return result;
}
} // namespace

QString NormalizePath(const QString &path, QChar separator)
{
    if (!path.startsWith(separator))
        return collapseDoubled(path, separator);
    // For three leading backslashes before "srv", first stops at 3, so the result begins with
    // exactly two.
    qsizetype first = 1;
    while (first < path.size() && path[first] == separator)
        ++first;
    const QString root = separator == u'\\' ? QStringLiteral("\\\\") : QString(separator);
    return root + collapseDoubled(path.mid(first), separator);
}
} // namespace Main
