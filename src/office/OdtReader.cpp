/*
 * Reads the body XML within the limits, then extracts its text.
 */
#include "office/OdtReader.h"

#include "office/BodyText.h"

QString ReadOdtText(const QString &path, const ReaderLimits &limits, TextForm form)
{
    return BodyTextFromXml(path, ReadDocumentXml(path, limits), limits, form);
}
