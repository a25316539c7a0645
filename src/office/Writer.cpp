#include "office/Writer.h"

#include "office/TextSource.h"
#include "office/WaitSeconds.h"

namespace Writer {
QString GetDocumentText(TextSource &source, const QString &path)
{
    QString text = RemoveLineFeedsAndTabs(source.documentText(path));
    if (const double settle = source.settleSeconds(); settle > 0)
        WaitSeconds(settle);
    return text;
}

QString RemoveLineFeedsAndTabs(QString text)
{
    text.remove(u'\n');
    text.remove(u'\t');
    return text;
}
} // namespace Writer
