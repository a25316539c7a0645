// Prints, one per line, the files that the folder command adds from a folder tree, then any
// error box text. The test runs it as an ordinary user, so that folders that deny access do.
#include "filelist/AddFolder.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QStringList folders{QString::fromLocal8Bit(argv[1]) + QDir::separator()};
    AddFolder::GetSubDirectories2016(folders, true, [](const QString &description, const QString &, int step) {
        std::printf("box at %d: %s\n", step, qPrintable(description));
    });
    for (const QString &folder : folders) {
        try {
            for (const QString &path : AddFolder::FilesToAdd(folder, QStringLiteral("*.odt")))
                std::printf("%s\n", qPrintable(path));
        } catch (const std::exception &error) {
            std::printf("failed: %s\n", error.what());
        }
    }
}
