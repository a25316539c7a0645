#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class Clipboard;
class FileDialogs;
class Prompts;
class SettingsStore;
class Shell;
class TextSource;

// Everything the windows reach outside themselves, handed to them so that tests can give
// scripted stand-ins for the boxes, the shell, the clipboard, the random draw and the exit.
struct Services
{
    std::unique_ptr<Prompts> prompts;
    std::unique_ptr<FileDialogs> fileDialogs;
    std::unique_ptr<Shell> shell;
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<TextSource> textSource;
    std::unique_ptr<SettingsStore> settings;
    // The folder the program runs from, which holds the files that come with it.
    QString programFolder;
    // The maker's home page, visited now and then at start-up; empty visits nothing.
    QString homePage;
    // A whole number from 1 to 100 for the occasional home-page visit.
    std::function<int()> drawNumber;
    // Ends the process at once; does not return.
    std::function<void()> endProgram;
    // A monotonic clock in milliseconds, for the progress shown during long work.
    std::function<qint64()> clockMs;

    Services();
    Services(Services &&) noexcept;
    Services &operator=(Services &&) noexcept;
    ~Services();

    // The real platform: Qt boxes and dialogs, the desktop shell, the system clipboard, the
    // embedded document reader and the per-user settings file.
    static Services desktop();
};

// Ends the process now, with no further handlers run.
[[noreturn]] void EndProgramNow();
