#pragma once

#include <QStringList>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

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

// True for a Windows build running under Wine, which lacks some of what Windows has (its fonts).
inline bool RunningUnderWine()
{
#ifdef Q_OS_WIN
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
#else
    return false;
#endif
}
