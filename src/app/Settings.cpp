#include "app/Settings.h"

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
