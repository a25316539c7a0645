#pragma once

#include "platform/Clipboard.h"
#include "platform/FileDialogs.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"

#include <QList>
#include <QQueue>
#include <QStringList>

#include <functional>

// Test doubles for the boxes, dialogs and shell: answers are queued before the action, and
// every box shown is recorded. A box with no queued answer gets OK, or No for a question.
class ScriptedPrompts final : public Prompts
{
public:
    QList<Message> shown;
    QQueue<Answer> answers;
    QQueue<bool> checkBoxAnswers; // whether a box's check box is ticked; not when none is queued
    // Called as each box is shown, for a test that looks at the window at that moment.
    std::function<void(const Message &)> whenShown;
    QStringList inputsAsked;
    QQueue<QString> inputAnswers;

    Answer message(const Message &message) override;
    bool messageWithCheckBox(const Message &message) override;
    QString input(const QString &prompt, const QString &caption, const QString &defaultAnswer) override;
};

class ScriptedFileDialogs final : public FileDialogs
{
public:
    struct Shown
    {
        QString kind; // "open", "save" or "folder"
        QString title;
        QString filterOrStart;
    };
    QList<Shown> shown;
    QQueue<QString> answers; // an answer longer than openResultLimit makes the open dialog fail
    QQueue<int> filterAnswers; // the save dialog's chosen filter entry; the first when none is queued

    QString openFiles(const QString &title, const QString &filter) override;
    QString saveFile(const QString &title, const QString &filter, int *chosenFilter = nullptr) override;
    QString browseForFolder(const QString &prompt, const QString &startFolder) override;
};

class ScriptedShell final : public Shell
{
public:
    QStringList opened;
    void open(const QString &target) override { opened.append(target); }
};

class ScriptedClipboard final : public Clipboard
{
public:
    QString contents;
    bool cleared = false;
    void clear() override
    {
        cleared = true;
        contents.clear();
    }
    void setText(const QString &text) override { contents = text; }
    QString text() const override { return contents; }
};
