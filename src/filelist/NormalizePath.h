#pragma once

#include <QChar>
#include <QDir>
#include <QString>

namespace Main {
// Tidies a joined path: doubled separators become one, in one left-to-right pass (three in a
// row become two). A leading run of separators keeps the platform's root form: exactly two
// backslashes for a Windows network path, exactly one slash on POSIX.
QString NormalizePath(const QString &path, QChar separator = QDir::separator());
} // namespace Main
