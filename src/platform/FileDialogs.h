#pragma once

#include <QString>

// The open and save dialogs and the folder browser.
class FileDialogs
{
public:
    // The open dialog's result buffer holds this many characters; a longer selection fails
    // with DialogBufferTooSmall (a common dialog's error 20476, "buffer too small").
    static constexpr int openResultLimit = 30000;

    struct DialogBufferTooSmall
    {
    };

    virtual ~FileDialogs() = default;

    // Empty when cancelled; one full path for one file; otherwise the folder, a NUL,
    // and the names, each after a NUL. Throws DialogBufferTooSmall past openResultLimit.
    // The filter is written "description|pattern".
    virtual QString openFiles(const QString &title, const QString &filter) = 0;
    // The chosen path, or empty when cancelled. Asks nothing about overwriting. When asked,
    // tells which entry of the filter was chosen, counted from 0.
    virtual QString saveFile(const QString &title, const QString &filter, int *chosenFilter = nullptr) = 0;
    // The chosen folder without a trailing separator (except a root), or empty when cancelled.
    virtual QString browseForFolder(const QString &prompt, const QString &startFolder) = 0;
};
