#pragma once

#include <QStringList>

// What a child program with windows needs on its command line to run without a desktop. Wine
// hands no QT_* variables to Windows programs, so the platform is named as an argument there.
inline QStringList OffscreenArguments()
{
#ifdef Q_OS_WIN
    return {QStringLiteral("-platform"), QStringLiteral("offscreen")};
#else
    return {};
#endif
}
