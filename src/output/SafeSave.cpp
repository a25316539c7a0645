#include "output/SafeSave.h"

#include "platform/Failure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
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

namespace {
// A pipe, device or socket: written as it is, never renamed over.
void writeStraightThrough(const QString &path, const std::function<void(QIODevice &)> &write)
{
    QFile file(path);
    // Unbuffered, so that a device that refuses bytes says so at the write that gave them.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        failSaving(path, file.errorString());
    try {
        write(file);
    } catch (const Failure &failure) {
        failSaving(path, failure.description());
    }
    file.close();
    if (file.error() != QFileDevice::NoError)
        failSaving(path, file.errorString());
}
} // namespace

void SaveFileSafely(const QString &path, const std::function<void(QIODevice &)> &write)
{
    // QFileInfo follows links: a link to a pipe is a pipe here.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir()) {
        writeStraightThrough(path, write);
        return;
    }
    // QSaveFile resolves a symbolic link itself and replaces the file it names.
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
