/*
 * Finds documents under a folder by walking it with a WalkedFiles, then taking each walked
 * folder's files from what the walk kept. Failures while taking files are reported per folder, and
 * the other folders still count.
 */
#include "filelist/FolderDocuments.h"

#include "filelist/AddFolder.h"

#include <QDir>

QString FolderDocumentPattern()
{
    return QStringLiteral("*.odt");
}

QStringList ReadableDocumentPatterns()
{
    return {QStringLiteral("*.odt"),  QStringLiteral("*.ott"),  QStringLiteral("*.fodt"), QStringLiteral("*.sxw"),
            QStringLiteral("*.stw"),  QStringLiteral("*.docx"), QStringLiteral("*.docm"), QStringLiteral("*.dotx"),
            QStringLiteral("*.dotm"), QStringLiteral("*.doc"),  QStringLiteral("*.dot"),  QStringLiteral("*.rtf")};
}

QStringList DocumentsInFolder(const QString &folder, const Steps::Reporter &report, const QStringList &patterns)
{
    const QString pattern = patterns.join(u'/');
    // The walk needs each folder to end in a separator.
    QStringList folders{folder.endsWith(QDir::separator()) ? folder : folder + QDir::separator()};
    AddFolder::WalkedFiles seen(pattern);
    AddFolder::GetSubDirectories2016(folders, true, report, &seen);
    QStringList documents;
    for (const QString &walked : std::as_const(folders)) {
        try {
            documents += AddFolder::FilesToAdd(walked, pattern, &seen);
        } catch (const std::exception &error) {
            report(describeFailure(error), AddFolder::WalkTag, 0);
        }
    }
    return documents;
}
