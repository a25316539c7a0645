#include "office/TextSource.h"

#include "office/odf/OdtReader.h"
#include "office/Writer.h"

QString TextSource::documentTextWithoutLineFeedsAndTabs(const QString &path)
{
    return Writer::RemoveLineFeedsAndTabs(documentText(path));
}

QString EmbeddedTextSource::documentText(const QString &path)
{
    return ReadOdtText(path);
}

QString EmbeddedTextSource::documentTextWithoutLineFeedsAndTabs(const QString &path)
{
    return ReadOdtText(path, {}, TextForm::WithoutLineFeedsAndTabs);
}
