#pragma once

#include <QString>

class SettingsStore;

// The program's own place in the settings store and its keys.
namespace Settings {
inline const QString Application = QStringLiteral("Kestrova");
inline const QString Section = QStringLiteral("Quillery");
inline const QString LastFolder = QStringLiteral("LastFolder");
inline const QString Snapshot = QStringLiteral("Snapshot");
// Where documents are read: "auto" (the default), "office" or "embedded".
inline const QString TextSource = QStringLiteral("TextSource");
// How many seconds the office suite may take over one document (60 unless set).
inline const QString OfficeTimeout = QStringLiteral("OfficeTimeout");

// The names "Add All Writer File(s) In Folder" looks for, separated by ";" ("*.odt" unless set).
inline const QString FolderPatterns = QStringLiteral("FolderPatterns");

// The key's value, or the empty string when it was never written.
QString Read(const SettingsStore &store, const QString &key);
void Write(SettingsStore &store, const QString &key, const QString &value);

// "OfficeTimeout" in seconds: a whole number of at least 1, else the default.
int OfficeTimeoutSeconds(const SettingsStore &store);

// "FolderPatterns" as the folder walk takes several patterns: joined by "/", which no file name
// holds; "*.odt" when the key is missing or names none.
QString FolderPattern(const SettingsStore &store);
} // namespace Settings
