/*
 * By default, line feeds and tabs are stripped from the full text afterwards; the embedded source
 * asks its reader to leave them out while reading.
 */
#include "office/TextSource.h"

#include "office/DocumentReaders.h"
#include "office/Writer.h"

QString TextSource::documentTextWithoutLineFeedsAndTabs(const QString &path)
{
    // documentText is virtual, so each subclass's own reading is what gets stripped.
    return Writer::RemoveLineFeedsAndTabs(documentText(path));
}

QString EmbeddedTextSource::documentText(const QString &path)
{
    return ReadDocumentText(path);
}

QString EmbeddedTextSource::documentTextWithoutLineFeedsAndTabs(const QString &path)
{
    return ReadDocumentText(path, {}, TextForm::WithoutLineFeedsAndTabs);
}
