/*
 * Reads and writes the program's keys under its application and section names, and turns two of
 * the keys into values with defaults.
 */
#include "app/Settings.h"

#include "office/OfficeTextSource.h"

#include "platform/SettingsStore.h"

namespace Settings {
QString Read(const SettingsStore &store, const QString &key)
{
    return store.read(Application, Section, key, {});
}

void Write(SettingsStore &store, const QString &key, const QString &value)
{
    store.write(Application, Section, key, value);
}
} // namespace Settings

QString Settings::FolderPattern(const SettingsStore &store)
{
    QStringList patterns;
    for (const QString &pattern : Read(store, FolderPatterns).split(u';')) {
        if (!pattern.trimmed().isEmpty())
            patterns.append(pattern.trimmed());
    }
    return patterns.isEmpty() ? QStringLiteral("*.odt") : patterns.join(u'/');
}

int Settings::OfficeTimeoutSeconds(const SettingsStore &store)
{
    bool isNumber = false;
    const int seconds = Read(store, OfficeTimeout).trimmed().toInt(&isNumber);
    // Blank, non-numeric or zero values fall back to the default, while " 30 " gives 30 after
    // trimming.
    return isNumber && seconds >= 1 ? seconds : OfficeTextSource::defaultTimeoutSeconds;
}
