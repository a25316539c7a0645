#include "office/ReadingFailures.h"

#include <QDir>

namespace {
QString described(const QString &path, const QString &what)
{
    return u'"' + QDir::toNativeSeparators(path) + u"\" " + what;
}
} // namespace

void FailReading(const QString &path, const QString &what)
{
    throw Failure(described(path, what));
}

void FailOtherKind(const QString &path, const QString &what)
{
    throw OtherKindOfFile(described(path, what));
}
