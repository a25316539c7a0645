/*
 * Turns start-up arguments into classified absolute paths and builds the message naming those that
 * cannot be added. SortDocumentArguments normalises and classifies each argument, asking
 * IsDocumentName about existing files. DocumentArgumentProblems then reads only the Missing and
 * NotDocument results.
 */
#include "filelist/DocumentArguments.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

QList<DocumentArgument> SortDocumentArguments(const QStringList &arguments, const QString &workingFolder)
{
    QList<DocumentArgument> sorted;
    for (const QString &argument : arguments) {
        QString path = argument;
        // A "file:" prefix in any letter case goes through QUrl to become a local path.
        if (argument.startsWith(u"file:", Qt::CaseInsensitive))
            path = QUrl(argument).toLocalFile();
        // absoluteFilePath leaves an absolute path as it is and joins a relative one to
        // workingFolder. cleanPath then removes "." and ".." parts, so "docs/../a.odt" given in
        // /work becomes /work/a.odt.
        path = QDir::toNativeSeparators(QDir::cleanPath(QDir(workingFolder).absoluteFilePath(path)));
        const QFileInfo info(path);
        DocumentArgument::Kind kind = DocumentArgument::Kind::Missing;
        // QFileInfo follows links, so a link to a folder is a Folder and a dangling link is
        // Missing.
        if (info.isDir())
            kind = DocumentArgument::Kind::Folder;
        else if (info.exists())
            kind = IsDocumentName(info.fileName()) ? DocumentArgument::Kind::Document
                                                   : DocumentArgument::Kind::NotDocument;
        sorted.append({kind, path});
    }
    return sorted;
}

bool IsDocumentName(const QString &fileName)
{
    static const QStringList extensions{QStringLiteral(".odt"),  QStringLiteral(".ott"),  QStringLiteral(".odm"),
                                        QStringLiteral(".otm"),  QStringLiteral(".fodt"), QStringLiteral(".sxw"),
                                        QStringLiteral(".stw"),  QStringLiteral(".docx"), QStringLiteral(".docm"),
                                        QStringLiteral(".dotx"), QStringLiteral(".dotm"), QStringLiteral(".doc"),
                                        QStringLiteral(".dot"),  QStringLiteral(".rtf")};
    return std::any_of(extensions.begin(), extensions.end(), [&](const QString &extension) {
        // The length test keeps a bare ".odt" from counting as a document.
        return fileName.endsWith(extension, Qt::CaseInsensitive) && fileName.size() > extension.size();
    });
}

QString DocumentArgumentProblems(const QList<DocumentArgument> &arguments)
{
    QStringList lines;
    for (const DocumentArgument &argument : arguments) {
        if (argument.kind == DocumentArgument::Kind::Missing)
            lines.append(u'"' + argument.path + u"\" does not exist.");
        else if (argument.kind == DocumentArgument::Kind::NotDocument)
            lines.append(u'"' + argument.path + u"\" is neither an OpenDocument text file nor a Word or RTF document.");
    }
    if (lines.isEmpty())
        return {};
    // The heading is singular or plural by count; lines are separated by carriage returns, with a
    // blank line after the heading.
    return (lines.size() == 1 ? QStringLiteral("This could not be added to the list:\r\r")
                              : QStringLiteral("These could not be added to the list:\r\r")) +
           lines.join(u'\r');
}
