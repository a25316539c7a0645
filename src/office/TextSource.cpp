#include "office/TextSource.h"

#include "office/OdtReader.h"

QString EmbeddedTextSource::documentText(const QString &path)
{
    return ReadOdtText(path);
}
