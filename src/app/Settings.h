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

// The key's value, or the empty string when it was never written.
QString Read(const SettingsStore &store, const QString &key);
void Write(SettingsStore &store, const QString &key, const QString &value);
} // namespace Settings
