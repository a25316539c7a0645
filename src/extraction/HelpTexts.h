#pragma once

#include <QString>

class Prompts;

// The help messages of the extraction commands, lines joined by single carriage returns.
QString LinesByNumberHelpText();

namespace Writer {
QString BetweenHelpText();
QString TextSetHelpText();

// Show the help in a message box: OK only, no icon, the application title.
void ShowBetweenHelp(Prompts &prompts);
void ShowTextSetHelp(Prompts &prompts);
} // namespace Writer

// Shows any help text the same way.
void ShowHelp(Prompts &prompts, const QString &text);
