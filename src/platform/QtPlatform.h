#pragma once

#include "platform/Clipboard.h"
#include "platform/FileDialogs.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"

class QWidget;

// The Qt implementations of the platform interfaces, for the real program.

class QtPrompts final : public Prompts
{
public:
    explicit QtPrompts(QWidget *owner = nullptr) : m_owner(owner) {}
    void setOwner(QWidget *owner) { m_owner = owner; }
    Answer message(const Message &message) override;
    bool messageWithCheckBox(const Message &message) override;
    QString input(const QString &prompt, const QString &caption, const QString &defaultAnswer) override;

    // CR LF and lone CR as the line breaks a Qt label shows.
    static QString displayText(QString text);

private:
    QWidget *m_owner;
};

class QtFileDialogs final : public FileDialogs
{
public:
    explicit QtFileDialogs(QWidget *owner = nullptr) : m_owner(owner) {}
    void setOwner(QWidget *owner) { m_owner = owner; }
    QString openFiles(const QString &title, const QString &filter) override;
    QString saveFile(const QString &title, const QString &filter, int *chosenFilter = nullptr) override;
    QString browseForFolder(const QString &prompt, const QString &startFolder) override;

    // "description|pattern|description|pattern" as a Qt name filter.
    static QString qtFilter(const QString &filter);
    // One path, or the folder followed by NUL-separated names, as the open dialog answers.
    static QString openResult(const QStringList &paths);

private:
    QWidget *m_owner;
};

class QtShell final : public Shell
{
public:
    void open(const QString &target) override;
};

class QtClipboard final : public Clipboard
{
public:
    void clear() override;
    void setText(const QString &text) override;
    QString text() const override;
};
