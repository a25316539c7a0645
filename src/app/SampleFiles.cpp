/*
 * Records the sample documents found beside the program in the settings, joined by "|" and
 * shift-encoded, and later reads them back to fill the file list. RecordSampleFiles must have run
 * before RecordedSampleFiles or LoadSampleFiles find anything. Each record replaces the previous
 * one.
 */
#include "app/SampleFiles.h"

#include "app/AppTitle.h"
#include "app/Globals.h"
#include "app/Settings.h"
#include "app/ShiftEncoding.h"
#include "filelist/AddFolder.h"
#include "filelist/FileList.h"
#include "platform/Prompts.h"
#include "platform/ReportListModel.h"
#include "platform/Shell.h"

#include <QDir>

namespace Main {
QString SamplesFolder(const QString &programFolder)
{
    return QDir::toNativeSeparators(QDir(programFolder).filePath(QStringLiteral("Samples")));
}

void RecordSampleFiles(SettingsStore &settings, const QString &programFolder)
{
    const QString folder = SamplesFolder(programFolder);
    QStringList paths;
    // When the folder is missing, an empty string is recorded, which decodes back to an empty
    // list.
    if (AddFolder::IsDirectory(folder)) {
        for (const QString &name : AddFolder::ListFilesInFolder(folder, QStringLiteral("*.*")))
            paths.append(folder + QDir::separator() + name);
    }
    Settings::Write(settings, Settings::Snapshot, Globals::ShiftEncode(paths.join(u'|'), SnapshotKey));
}

QStringList RecordedSampleFiles(const SettingsStore &settings)
{
    const QString decoded = Globals::ShiftDecode(Settings::Read(settings, Settings::Snapshot), SnapshotKey);
    // Splitting an empty string would give one empty entry, hence the check.
    return decoded.isEmpty() ? QStringList() : decoded.split(u'|');
}

void LoadSampleFiles(ReportListModel &fileList, const SettingsStore &settings, Prompts &prompts, Shell &shell,
                     const QString &programFolder)
{
    for (const QString &path : RecordedSampleFiles(settings)) {
        // Files that have gone and paths already listed are skipped, compared exactly, so loading
        // twice adds nothing new.
        if (Globals::FileExists(path) && !Globals::ListHoldsText(fileList, path))
            AppendFileEntry(fileList, path);
    }
    // The offer to open the folder is made even when no file was appended.
    const Prompts::Answer answer = prompts.message(
        {QStringLiteral("Would you like this software to open the folder where these sample files are stored (so "
                        "that you can view them before working with them)?"),
         ApplicationTitle(), Prompts::Buttons::YesNo, Prompts::Icon::None});
    if (answer == Prompts::Answer::Yes)
        shell.open(SamplesFolder(programFolder));
}
} // namespace Main
