/*
 * Implements the prompt, file dialog, shell and clipboard interfaces with Qt's standard dialogs,
 * desktop services and the application clipboard. Every message box goes through showBox, which
 * maps a Prompts::Message onto a QMessageBox and reports both the button pressed and the check
 * box's state. Texts first pass through displayText, which turns CR LF and lone CR into the line
 * breaks Qt shows. The file dialogs turn the "description|pattern" filter into Qt's ";;"-separated
 * name filters, and turn Qt's answers back into native-separator paths. The owner widget parents
 * every dialog and can be replaced after construction.
 */
#include "platform/QtPlatform.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

#include <algorithm>

namespace {
// Shows the box; returns the button pressed and whether its check box, if any, was ticked.
std::pair<int, bool> showBox(const Prompts::Message &message, QWidget *owner)
{
    // A Warning icon maps to QMessageBox::Warning and any other icon to none; YesNo gives the two
    // buttons and any other value a single OK.
    QMessageBox box(message.icon == Prompts::Icon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                    message.caption, QtPrompts::displayText(message.text),
                    message.buttons == Prompts::Buttons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                    owner);
    // Application modality blocks every window of the program while the box is open, not just the
    // owner.
    box.setWindowModality(Qt::ApplicationModal);
    if (!message.details.isEmpty())
        box.setDetailedText(QtPrompts::displayText(message.details));
    if (!message.checkBox.isEmpty())
        box.setCheckBox(new QCheckBox(message.checkBox, &box));
    const int pressed = box.exec();
    // checkBox() is null when the message has no check-box caption, and that case reports
    // unticked.
    return {pressed, box.checkBox() && box.checkBox()->isChecked()};
}
} // namespace

Prompts::Answer QtPrompts::message(const Message &message)
{
    const int pressed = showBox(message, m_owner).first;
    // An OK box answers Ok whatever exec returned.
    if (message.buttons == Buttons::Ok)
        return Answer::Ok;
    // Any result other than Yes counts as No.
    return pressed == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

bool QtPrompts::messageWithCheckBox(const Message &message)
{
    return showBox(message, m_owner).second;
}

QString QtPrompts::input(const QString &prompt, const QString &caption, const QString &defaultAnswer)
{
    bool accepted = false;
    const QString answer =
        QInputDialog::getText(m_owner, caption, displayText(prompt), QLineEdit::Normal, defaultAnswer, &accepted);
    // A cancelled box gives a null string even when the edit held text.
    return accepted ? answer : QString();
}

QString QtPrompts::displayText(QString text)
{
    // Pairs are replaced first, so "a\r\nb" becomes "a\nb" rather than "a\n\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QString QtFileDialogs::qtFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Entries are taken two at a time, and a trailing description without a pattern is dropped.
    // For example, "Text|*.txt;*.log|All|*.*" becomes "Text (*.txt *.log);;All (*.*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const QString pattern = QString(parts[i + 1]).replace(u';', u' ');
        // A description that already shows its patterns in parentheses is kept as it is.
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
    // The folder comes from the first path. For example, C:/d/a.txt and C:/d/b.txt give "C:\d",
    // NUL, "a.txt", NUL, "b.txt".
    QString result = QDir::toNativeSeparators(QFileInfo(paths.front()).absolutePath());
    for (const QString &path : paths)
        result += QChar(u'\0') + QFileInfo(path).fileName();
    return result;
}

QString QtFileDialogs::openFiles(const QString &title, const QString &filter)
{
    const QString result = openResult(QFileDialog::getOpenFileNames(m_owner, title, {}, qtFilter(filter)));
    // The limit is measured on the packed result after the dialog has closed.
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
    // A relative target is taken as a file under the current directory, while a target with a
    // scheme is used as that URL.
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
