#include "office/Writer.h"

#include "office/TextSource.h"
#include "office/WaitSeconds.h"

#include <algorithm>

namespace Writer {
QString GetDocumentText(TextSource &source, const QString &path)
{
    QString text = source.documentTextWithoutLineFeedsAndTabs(path);
    if (const double settle = source.settleSeconds(); settle > 0)
        WaitSeconds(settle);
    return text;
}

QString RemoveLineFeedsAndTabs(QString text)
{
    // One pass for both removals: documents can be tens of megabytes.
    const auto kept = std::remove_if(text.begin(), text.end(), [](QChar c) { return c == u'\n' || c == u'\t'; });
    text.truncate(kept - text.begin());
    return text;
}
} // namespace Writer
