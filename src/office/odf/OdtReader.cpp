/*
 * Reads an OpenDocument text file's body as UTF-8 and then as a QString. ReadOdtText opens the
 * file once and peeks at its head to tell a zip package from flat XML. It then hands an OdfParts
 * over the open archive or file to ReadOdtUtf8, which fetches the checked body XML and extracts
 * its text.
 */
#include "office/odf/OdtReader.h"

#include "office/FileKinds.h"
#include "office/odf/BodyText.h"
#include "office/package/DocumentUtf8.h"
#include "office/package/ZipArchive.h"

#include <QFile>

std::string ReadOdtUtf8(const OdfParts &parts, const ReaderLimits &limits, TextForm form)
{
    return BodyUtf8FromXml(parts, parts.body(limits), limits, form);
}

QString ReadOdtText(const QString &path, const ReaderLimits &limits, TextForm form)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        FailReading(path, u"cannot be read: " + file.errorString() + u'.');
    const QByteArray head = file.peek(HeadBytes);
    switch (KindOfFile(std::string_view(head.constData(), std::size_t(head.size())))) {
    case FileKind::Zip: {
        // The archive reads from the still-open file, so it is built and used inside this case
        // while `file` is alive.
        const ZipArchive archive(path, file);
        return DecodeDocumentUtf8(ReadOdtUtf8(OdfParts(path, archive), limits, form));
    }
    case FileKind::Xml:
        return DecodeDocumentUtf8(ReadOdtUtf8(OdfParts(path, file), limits, form));
    default:
        FailOtherKind(path, QStringLiteral("is not an OpenDocument text document."));
    }
}
