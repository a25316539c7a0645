#pragma once

#include <QString>

// Opens a web address or a folder with the desktop's default handler.
class Shell
{
public:
    virtual ~Shell() = default;
    // The target is a web address or a local path. The outcome is not reported.
    virtual void open(const QString &target) = 0;
};
