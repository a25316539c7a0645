#include "output/SafeSave.h"

#include "platform/Failure.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

#include <chrono>
#include <future>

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
    // Committing flushes the file to disk, which can take a while for a large file: the window
    // keeps handling events meanwhile.
    std::future<bool> committed = std::async(std::launch::async, [&file] { return file.commit(); });
    while (committed.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    if (!committed.get())
        failSaving(path, file.errorString());
}
