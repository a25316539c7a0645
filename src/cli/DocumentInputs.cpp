/*
 * Turns command-line paths and list file bytes into the ordered inputs a command reads.
 * ExpandInputs sorts each path into folder, file or neither: it walks folders with
 * DocumentsInFolder and places each reported problem at its spot in the order. ReadFileList and
 * SplitFileList supply the extra paths that RunOverDocuments appends after the arguments.
 */
#include "cli/DocumentInputs.h"

#include "filelist/AddFolder.h"
#include "filelist/FolderDocuments.h"
#include "platform/Failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

std::vector<DocumentInput> ExpandInputs(const QStringList &paths, const QStringList &patterns,
                                        const std::function<void(const QString &folder)> &emptyFolder)
{
    std::vector<DocumentInput> inputs;
    for (const QString &given : paths) {
        // Shown as the platform writes paths: on Windows "C:/docs" is "C:\docs".
        const QString path = QDir::toNativeSeparators(given);
        if (AddFolder::IsDirectory(path)) {
            // Each problem reported by the walk becomes an entry carrying the folder's path and
            // the description. The other two arguments are ignored.
            const auto report = [&](const QString &description, const QString &, int) {
                inputs.push_back({path, description});
            };
            const std::size_t before = inputs.size();
            for (const QString &document : DocumentsInFolder(path, report, patterns))
                inputs.push_back({document, {}});
            // The count is compared before and after the walk, so a folder that gave only problems
            // is not named to emptyFolder.
            if (inputs.size() == before && emptyFolder)
                emptyFolder(path);
        } else if (AddFolder::FileExistsOnDisk(path)) {
            inputs.push_back({path, {}});
        } else {
            // A path that exists but is taken as neither a file nor a folder gets a different
            // message from one that is missing.
            const QString what = QFileInfo::exists(path) ? QStringLiteral("is neither a document nor a folder.")
                                                         : QStringLiteral("does not exist.");
            inputs.push_back({path, u"\"" + path + u"\" " + what});
        }
    }
    return inputs;
}

QStringList SplitFileList(const QByteArray &bytes, bool nulSeparated)
{
    QStringList paths;
    for (QByteArray &entry : bytes.split(nulSeparated ? '\0' : '\n')) {
        // Lines end at LF, and a trailing CR is dropped. So "a.odt\r\nb.odt\n" gives "a.odt" and
        // "b.odt", and the empty final piece is skipped. In NUL mode a CR stays part of the name.
        if (!nulSeparated && entry.endsWith('\r'))
            entry.chop(1);
        if (!entry.isEmpty())
            paths.append(QFile::decodeName(entry));
    }
    return paths;
}

QByteArray ReadFileList(const QString &path, std::FILE *standardInput)
{
    QFile file;
    // "-" reads the given FILE stream, not a file named "-". The comma expression sets the name
    // before opening.
    const bool opened = path == u"-" ? file.open(standardInput, QIODevice::ReadOnly)
                                     : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened)
        throw Failure(u"The file list \"" + path + u"\" cannot be read: " + file.errorString());
    return file.readAll();
}
