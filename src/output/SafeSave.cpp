#include "output/SafeSave.h"

#include "platform/Failure.h"

#include <QDir>
#include <QSaveFile>

namespace {
[[noreturn]] void failSaving(const QString &path, const QString &reason)
{
    throw Failure(u"The file \"" + QDir::toNativeSeparators(path) + u"\" could not be saved: " + reason);
}
} // namespace

void WriteAll(QIODevice &device, const QByteArray &bytes)
{
    if (device.write(bytes) != bytes.size())
        throw Failure(device.errorString());
}

void SaveFileSafely(const QString &path, const std::function<void(QIODevice &)> &write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        failSaving(path, file.errorString());
    try {
        write(file);
    } catch (const Failure &failure) {
        file.cancelWriting();
        failSaving(path, failure.description());
    }
    if (!file.commit())
        failSaving(path, file.errorString());
}
