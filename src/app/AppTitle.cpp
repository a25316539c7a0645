/*
 * Keeps one process-wide title. It starts as the full product name until SetAppTitle replaces it
 * with the cut form from TitleFromProductName.
 */
#include "app/AppTitle.h"

namespace {
constexpr qsizetype maximumTitleLength = 40;
QString &title()
{
    static QString value = QString::fromUtf16(ProductName);
    return value;
}
} // namespace

QString ApplicationTitle()
{
    return title();
}

void SetAppTitle()
{
    title() = TitleFromProductName(QString::fromUtf16(ProductName));
}

QString TitleFromProductName(const QString &productName)
{
    QString text = productName;
    // For example, a 45-character name whose last space is at index 38 becomes its first 38
    // characters after one pass.
    while (text.size() > maximumTitleLength) {
        const qsizetype lastSpace = text.lastIndexOf(u' ');
        if (lastSpace < 0)
            return text.left(maximumTitleLength);
        text.truncate(lastSpace);
    }
    return text;
}
