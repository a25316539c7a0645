#include "office/Writer.h"

#include "office/TextSource.h"

#include <algorithm>

namespace Writer {
QString GetDocumentText(TextSource &source, const QString &path)
{
    // A source that holds the document open in the office suite waits there, before closing it.
    return source.documentTextWithoutLineFeedsAndTabs(path);
}

QString RemoveLineFeedsAndTabs(QString text)
{
    // One pass for both removals: documents can be tens of megabytes.
    const auto kept = std::remove_if(text.begin(), text.end(), [](QChar c) { return c == u'\n' || c == u'\t'; });
    text.truncate(kept - text.begin());
    return text;
}
} // namespace Writer
