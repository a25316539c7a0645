#include "office/DocumentReaders.h"

#include "office/docx/DocxPackage.h"
#include "office/docx/DocxReader.h"
#include "office/odf/OdfPackage.h"
#include "office/odf/OdtReader.h"
#include "office/package/DocumentUtf8.h"
#include "office/package/ZipArchive.h"

#include <QFile>

#include <cstring>

namespace {
QByteArray headOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(4096) : QByteArray();
}

// An OLE compound file holds either an encrypted Office Open XML package (a stream named
// "EncryptedPackage") or a document of the older binary formats.
bool isEncryptedPackage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    static const QByteArray name = QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
    // The directory of a small compound file lies within its first megabytes.
    return file.read(std::int64_t{16} << 20).contains(name);
}
} // namespace

std::string ReadDocumentUtf8(const QString &path, const ReaderLimits &limits, TextForm form)
{
    try {
        return ReadOdtUtf8(path, limits, form);
    } catch (const NotOdfTextDocument &) {
        const QByteArray head = headOf(path);
        if (head.startsWith("PK\x03\x04")) {
            const ZipArchive archive(path);
            if (IsWordPackage(archive))
                return ReadDocxUtf8(path, archive, limits, form);
        } else if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
            if (isEncryptedPackage(path))
                FailReading(path, QStringLiteral("is password-protected; its text cannot be read without the password."));
            FailNotOdfText(path, QStringLiteral("is a Word 97-2003 document (or another older Office format); the "
                                                "office or auto text source reads it through the office suite."));
        } else if (head.startsWith("{\\rtf")) {
            FailNotOdfText(path, QStringLiteral("is an RTF document; the office or auto text source reads it "
                                                "through the office suite."));
        }
        throw;
    }
}

QString ReadDocumentText(const QString &path, const ReaderLimits &limits, TextForm form)
{
    return DecodeDocumentUtf8(ReadDocumentUtf8(path, limits, form));
}
