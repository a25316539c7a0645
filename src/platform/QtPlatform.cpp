#include "platform/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

#include <algorithm>

Prompts::Answer QtPrompts::message(const Message &message)
{
    QMessageBox box(message.icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon, message.caption,
                    displayText(message.text),
                    message.buttons == Buttons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, m_owner);
    box.setWindowModality(Qt::ApplicationModal);
    const int pressed = box.exec();
    if (message.buttons == Buttons::Ok)
        return Answer::Ok;
    return pressed == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

QString QtPrompts::input(const QString &prompt, const QString &caption, const QString &defaultAnswer)
{
    bool accepted = false;
    const QString answer =
        QInputDialog::getText(m_owner, caption, displayText(prompt), QLineEdit::Normal, defaultAnswer, &accepted);
    return accepted ? answer : QString();
}

QString QtPrompts::displayText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QString QtFileDialogs::qtFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const QString pattern = QString(parts[i + 1]).replace(u';', u' ');
        if (!description.contains(u'('))
            description += u" (" + pattern + u')';
        filters.append(description);
    }
    return filters.join(QStringLiteral(";;"));
}

QString QtFileDialogs::openResult(const QStringList &paths)
{
    if (paths.isEmpty())
        return {};
    if (paths.size() == 1)
        return QDir::toNativeSeparators(paths.front());
    QString result = QDir::toNativeSeparators(QFileInfo(paths.front()).absolutePath());
    for (const QString &path : paths)
        result += QChar(u'\0') + QFileInfo(path).fileName();
    return result;
}

QString QtFileDialogs::openFiles(const QString &title, const QString &filter)
{
    const QString result = openResult(QFileDialog::getOpenFileNames(m_owner, title, {}, qtFilter(filter)));
    if (result.size() > openResultLimit)
        throw DialogBufferTooSmall{};
    return result;
}

QString QtFileDialogs::saveFile(const QString &title, const QString &filter, int *chosenFilter)
{
    const QString filters = qtFilter(filter);
    QString selected;
    // The commands ask about overwriting themselves.
    const QString path = QDir::toNativeSeparators(
        QFileDialog::getSaveFileName(m_owner, title, {}, filters, &selected, QFileDialog::DontConfirmOverwrite));
    if (chosenFilter)
        *chosenFilter = std::max<int>(0, int(filters.split(QStringLiteral(";;")).indexOf(selected)));
    return path;
}

QString QtFileDialogs::browseForFolder(const QString &prompt, const QString &startFolder)
{
    return QDir::toNativeSeparators(QFileDialog::getExistingDirectory(m_owner, prompt, startFolder));
}

void QtShell::open(const QString &target)
{
    const QUrl url = QUrl::fromUserInput(target, QDir::currentPath(), QUrl::AssumeLocalFile);
    QDesktopServices::openUrl(url);
}

void QtClipboard::clear()
{
    QGuiApplication::clipboard()->clear();
}

void QtClipboard::setText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString QtClipboard::text() const
{
    return QGuiApplication::clipboard()->text();
}
