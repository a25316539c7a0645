#include "office/odf/OdtReader.h"

#include "office/odf/BodyText.h"

QString ReadOdtText(const QString &path, const ReaderLimits &limits, TextForm form)
{
    return BodyTextFromXml(path, ReadDocumentXml(path, limits), limits, form);
}

std::string ReadOdtUtf8(const QString &path, const ReaderLimits &limits, TextForm form)
{
    return BodyUtf8FromXml(path, ReadDocumentXml(path, limits), limits, form);
}
