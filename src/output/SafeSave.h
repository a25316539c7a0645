#pragma once

#include <QString>

#include <functional>

class QIODevice;

// Writes a file so that it is either written whole or not at all: the content goes to a
// temporary file beside the target, which replaces the target only once everything is written.
// On any failure the target keeps its old content and Failure is thrown with the reason.
void SaveFileSafely(const QString &path, const std::function<void(QIODevice &)> &write);

// Writes bytes to a device, throwing Failure when the device does not take them all.
void WriteAll(QIODevice &device, const QByteArray &bytes);
