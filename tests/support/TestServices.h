#pragma once

#include "app/Services.h"
#include "office/TextSource.h"
#include "support/ScriptedPlatform.h"

#include <QTemporaryDir>

#include <memory>

// Services for a window under test: scripted boxes, dialogs, shell and clipboard, a settings
// store and a program folder in a temporary directory, a draw that never gives 7 unless told,
// and an exit that only records that it was asked for.
class TestServices
{
public:
    TestServices();

    // Hands the services to a window; the scripted parts stay reachable through this object.
    Services take();

    QTemporaryDir root;
    QString programFolder;
    QString settingsFolder;
    ScriptedPrompts *prompts = nullptr;
    ScriptedFileDialogs *fileDialogs = nullptr;
    ScriptedShell *shell = nullptr;
    ScriptedClipboard *clipboard = nullptr;
    int drawn = 1;
    // The clock the window reads, in milliseconds; a test moves it on, or replaces it.
    qint64 now = 0;
    int endRequests = 0;
    std::unique_ptr<TextSource> textSource;

private:
    Services m_services;
};
