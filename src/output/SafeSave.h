#pragma once

#include <QString>

#include <functional>

class QIODevice;

// Writes a file so that it is either written whole or not at all: the content goes to a
// temporary file beside the target, which replaces the target only once everything is written.
// A symbolic link is followed, so the file it names gets the content and the link stays; the
// file's permissions are kept. On any failure the target keeps its old content and Failure is
// thrown with the reason.
//
// A path that exists and is not a regular file (a named pipe, a device, a socket) cannot be
// replaced without destroying it: it is opened and written straight through, as the shell's ">"
// does, and a write error there is thrown as Failure too.
void SaveFileSafely(const QString &path, const std::function<void(QIODevice &)> &write);

// Writes bytes to a device, throwing Failure when the device does not take them all.
void WriteAll(QIODevice &device, const QByteArray &bytes);
