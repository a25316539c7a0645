#pragma once

#include <QByteArray>

#include <cstdio>

// The standard streams a command uses; tests can hand it others.
struct CommandStreams
{
    std::FILE *in = stdin;
    std::FILE *out = stdout;
    std::FILE *err = stderr;
};

// Writes bytes to a stream as they are.
inline void WriteBytes(std::FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}
