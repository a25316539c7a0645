/*
 * Implements the scripted prompt and dialog doubles: each call first records what was shown, then
 * takes the next queued answer, or falls back to a default when its queue is empty. All three file
 * dialogs draw from one answers queue, so a test queues paths in the order the dialogs will
 * appear.
 */
#include "support/ScriptedPlatform.h"

Prompts::Answer ScriptedPrompts::message(const Message &message)
{
    shown.append(message);
    // The box is already in shown here, so the callback can find it there.
    if (whenShown)
        whenShown(message);
    if (!answers.isEmpty())
        return answers.dequeue();
    return message.buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
}

bool ScriptedPrompts::messageWithCheckBox(const Message &message)
{
    // This also consumes any queued button answer, so a test must allow for that in answers.
    this->message(message);
    // With no queued check-box answer, the box counts as unticked.
    return !checkBoxAnswers.isEmpty() && checkBoxAnswers.dequeue();
}

QString ScriptedPrompts::input(const QString &prompt, const QString &, const QString &)
{
    inputsAsked.append(prompt);
    return inputAnswers.isEmpty() ? QString() : inputAnswers.dequeue();
}

QString ScriptedFileDialogs::openFiles(const QString &title, const QString &filter)
{
    shown.append({QStringLiteral("open"), title, filter});
    const QString answer = answers.isEmpty() ? QString() : answers.dequeue();
    // The answer has already been dequeued, so a failing open still uses it up.
    if (answer.size() > openResultLimit)
        throw DialogBufferTooSmall{};
    return answer;
}

QString ScriptedFileDialogs::saveFile(const QString &title, const QString &filter, int *chosenFilter)
{
    shown.append({QStringLiteral("save"), title, filter});
    // The filter answer is dequeued even when chosenFilter is null, which keeps filterAnswers in
    // step with the save dialogs shown.
    const int filterAnswer = filterAnswers.isEmpty() ? 0 : filterAnswers.dequeue();
    if (chosenFilter)
        *chosenFilter = filterAnswer;
    return answers.isEmpty() ? QString() : answers.dequeue();
}

QString ScriptedFileDialogs::browseForFolder(const QString &prompt, const QString &startFolder)
{
    shown.append({QStringLiteral("folder"), prompt, startFolder});
    return answers.isEmpty() ? QString() : answers.dequeue();
}
