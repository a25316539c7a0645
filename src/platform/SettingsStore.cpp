/*
 * Keeps string settings as INI files, one per application in the store's folder, with section and
 * key joined by a slash to form the QSettings key path. Each call opens the file afresh, so
 * nothing is cached between calls.
 */
#include "platform/SettingsStore.h"

#include "platform/Failure.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

SettingsStore::SettingsStore() : SettingsStore(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
{
}

SettingsStore::SettingsStore(QString folder) : m_folder(std::move(folder)) {}

QString SettingsStore::fileName(const QString &application) const
{
    return QDir(m_folder).filePath(application + u".ini");
}

QString SettingsStore::read(const QString &application, const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    const QSettings settings(fileName(application), QSettings::IniFormat);
    const QVariant value = settings.value(section + u'/' + key);
    return value.isValid() ? value.toString() : defaultValue;
}

void SettingsStore::write(const QString &application, const QString &section, const QString &key, const QString &value)
{
    // The folder may not exist yet, and without it the first write could not create the INI file.
    QDir().mkpath(m_folder);
    QSettings settings(fileName(application), QSettings::IniFormat);
    settings.setValue(section + u'/' + key, value);
    // Syncing now means status() reflects this very write, and the next read finds the value on
    // disk.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw Failure(QStringLiteral("The setting \"%1\" could not be saved to \"%2\".")
                          .arg(key, QDir::toNativeSeparators(settings.fileName())));
}
