/*
 * Finds the office suite's program folder: UNO_PATH when set, otherwise the real folder of soffice
 * or libreoffice on PATH, accepted only when it holds every file checked for.
 */
#include "office/OfficeInstall.h"

#include <QDir>
#include <QFileInfo>

namespace {
bool isProgramFolder(const QString &folder)
{
    const QDir dir(folder);
    for (const char *file :
         {"soffice", "soffice.bin", "fundamentalrc", "types.rdb", "services.rdb", "libuno_cppuhelpergcc3.so.3"}) {
        if (!QFileInfo::exists(dir.filePath(QString::fromLatin1(file))))
            return false;
    }
    return true;
}
} // namespace

std::optional<QString> FindOfficeProgramFolder(const QProcessEnvironment &environment)
{
    const QString unoPath = environment.value(QStringLiteral("UNO_PATH"));
    // A set UNO_PATH decides alone: a folder lacking the files gives nothing, with no fallback to
    // PATH.
    if (!unoPath.isEmpty())
        return isProgramFolder(unoPath) ? std::optional(unoPath) : std::nullopt;
    const QStringList path = environment.value(QStringLiteral("PATH")).split(u':', Qt::SkipEmptyParts);
    for (const QString &folder : path) {
        for (const char *name : {"soffice", "libreoffice"}) {
            const QFileInfo program(QDir(folder).filePath(QString::fromLatin1(name)));
            if (!program.exists())
                continue;
            // Resolving links first, so a launcher linked from a bin folder leads to the suite's
            // own folder.
            const QString programFolder = QFileInfo(program.canonicalFilePath()).absolutePath();
            if (isProgramFolder(programFolder))
                return programFolder;
        }
    }
    return std::nullopt;
}
