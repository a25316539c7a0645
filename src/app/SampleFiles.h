#pragma once

#include <QString>

class Prompts;
class ReportListModel;
class SettingsStore;
class Shell;

namespace Main {
// The folder of sample documents beside the program.
QString SamplesFolder(const QString &programFolder);

// Records the full paths of the files in the samples folder, encoded, in "Snapshot".
void RecordSampleFiles(SettingsStore &settings, const QString &programFolder);

// The recorded sample paths, decoded (an empty list when nothing was recorded).
QStringList RecordedSampleFiles(const SettingsStore &settings);

// Appends the recorded sample files that still exist and are not listed yet, then offers to
// open the samples folder.
void LoadSampleFiles(ReportListModel &fileList, const SettingsStore &settings, Prompts &prompts, Shell &shell,
                     const QString &programFolder);

inline const QString SnapshotKey = QStringLiteral("marigold");
} // namespace Main
