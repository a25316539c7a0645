#pragma once

#include <QString>

// The per-user settings store: string values addressed by application, section and key.
// Each application is one INI file in the store's folder; each section a group in it.
// Reads and writes go to the file every time, so a value written is seen by the next read.
class SettingsStore
{
public:
    // The per-user configuration folder of the platform.
    SettingsStore();
    // A store kept in the given folder (tests point it at a temporary one).
    explicit SettingsStore(QString folder);

    QString read(const QString &application, const QString &section, const QString &key,
                 const QString &defaultValue) const;
    // Throws Failure when the value cannot be stored.
    void write(const QString &application, const QString &section, const QString &key, const QString &value);

    QString fileName(const QString &application) const;

private:
    QString m_folder;
};
