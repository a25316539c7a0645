/*
 * Builds each reader failure's description and throws it. The description is the file's path in
 * native separators and in quotes, then the given text. Unreadable documents raise Failure, while
 * files of another kind raise OtherKindOfFile, which another source may still read. The two kind
 * functions map a detected kind to its wording, and every branch ends in a call that throws.
 */
#include "office/ReadingFailures.h"

#include <QDir>

namespace {
QString described(const QString &path, const QString &what)
{
    // On Windows, "C:/x/a.doc" with "is damaged." gives "C:\x\a.doc" (quoted) followed by " is
    // damaged.".
    return u'"' + QDir::toNativeSeparators(path) + u"\" " + what;
}
} // namespace

void FailReading(const QString &path, const QString &what)
{
    throw Failure(described(path, what));
}

void FailOtherKind(const QString &path, const QString &what)
{
    throw OtherKindOfFile(described(path, what));
}

void FailKindNotRead(const QString &path, FileKind kind)
{
    switch (kind) {
    case FileKind::Empty:
        // An empty file raises plain Failure, not OtherKindOfFile, so AutoTextSource does not pass
        // it on to the suite.
        FailReading(path, QStringLiteral("is an empty file, not a document."));
    case FileKind::Pdf:
        FailOtherKind(path, QStringLiteral("is a PDF document, not a text document Quillery reads."));
    case FileKind::Html:
        // HTML takes its wording from the XML path, so both detections report it alike.
        FailXmlNotRead(path, XmlKind::Html);
    default:
        FailOtherKind(path, QStringLiteral("is not a document Quillery reads."));
    }
}

void FailXmlNotRead(const QString &path, XmlKind kind)
{
    switch (kind) {
    case XmlKind::Html:
        FailOtherKind(path, QStringLiteral("is an HTML file, not a text document Quillery reads."));
    case XmlKind::Word2003:
        FailOtherKind(path, QStringLiteral("is a Word 2003 XML document, which Quillery does not read."));
    default:
        FailOtherKind(path, QStringLiteral("is an XML file, not a text document Quillery reads."));
    }
}
