/*
 * Opens a document once, peeks its first HeadBytes bytes and lets KindOfFile pick the reader: zip
 * packages go to the Word or OpenDocument reader, compound files are sorted by the streams they
 * hold, flat XML is taken only as OpenDocument, and RTF and plain text have readers of their own.
 * Each reader is given the QFile opened here or an archive or compound file built on it. Every
 * other kind ends in a failure given the kind found, and ReadDocumentText decodes the UTF-8 result
 * into a QString.
 */
#include "office/DocumentReaders.h"

#include "office/FileKinds.h"
#include "office/doc/DocReader.h"
#include "office/docx/DocxPackage.h"
#include "office/docx/DocxReader.h"
#include "office/odf/OdfPackage.h"
#include "office/odf/OdtReader.h"
#include "office/package/CompoundFile.h"
#include "office/package/DocumentUtf8.h"
#include "office/package/ZipArchive.h"
#include "office/rtf/RtfReader.h"
#include "office/text/PlainTextReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// What a compound file holds: a Word 97-2003 document, an encrypted Office Open XML package, or
// a document of another older Office format.
std::string readCompoundFile(const QString &path, QFile &file, const ReaderLimits &limits, TextForm form)
{
    const CompoundFile compound(path, file);
    // The checks run in order and the first stream found decides; a compound file matching none
    // fails as another kind.
    if (compound.has(u"EncryptedPackage"))
        FailReading(path, QStringLiteral("is password-protected; its text cannot be read without the password."));
    if (compound.has(u"WordDocument"))
        return ReadDocUtf8(path, compound, limits, form);
    if (compound.has(u"Workbook") || compound.has(u"Book"))
        FailOtherKind(path, QStringLiteral("is an Excel 97-2003 workbook, not a text document."));
    if (compound.has(u"PowerPoint Document"))
        FailOtherKind(path, QStringLiteral("is a PowerPoint 97-2003 presentation, not a text document."));
    FailOtherKind(path, QStringLiteral("is not a text document: it is a compound file of another kind."));
}
} // namespace

std::string ReadDocumentUtf8(const QString &path, const ReaderLimits &limits, TextForm form)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        throw Failure(u"The file \"" + QDir::toNativeSeparators(path) + u"\" does not exist.");
    if (info.isDir())
        FailReading(path, QStringLiteral("is a folder, not a document."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        FailReading(path, u"cannot be read: " + file.errorString() + u'.');
    const QByteArray head = file.peek(HeadBytes);
    // peek gives no bytes both for an empty file and for a read error; only the error state tells
    // them apart, and an empty file is left to KindOfFile to report.
    if (head.isEmpty() && file.error() != QFileDevice::NoError)
        FailReading(path, u"cannot be read: " + file.errorString() + u'.');

    // The file's first bytes pick the one reader that takes it, which reads the file opened here.
    const std::string_view start(head.constData(), std::size_t(head.size()));
    switch (KindOfFile(start)) {
    case FileKind::Zip: {
        const ZipArchive archive(path, file);
        // A zip holding a Word main part is read as WordprocessingML; any other zip is tried as an
        // OpenDocument package.
        if (const std::optional<std::string> main = WordMainPartName(archive))
            return ReadDocxUtf8(path, archive, *main, limits, form);
        return ReadOdtUtf8(OdfParts(path, archive), limits, form);
    }
    case FileKind::CompoundFile:
        return readCompoundFile(path, file, limits, form);
    case FileKind::Xml: {
        const XmlKind xml = KindOfXml(start);
        if (xml != XmlKind::OpenDocument)
            FailXmlNotRead(path, xml);
        return ReadOdtUtf8(OdfParts(path, file), limits, form);
    }
    case FileKind::Rtf:
        return ReadRtfUtf8(path, file, limits, form);
    case FileKind::PlainText:
        return ReadPlainTextUtf8(path, file, limits, form);
    default:
        FailKindNotRead(path, KindOfFile(start));
    }
}

QString ReadDocumentText(const QString &path, const ReaderLimits &limits, TextForm form)
{
    return DecodeDocumentUtf8(ReadDocumentUtf8(path, limits, form));
}
