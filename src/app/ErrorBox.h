#pragma once

#include <QString>

class Prompts;

// The text of the "Application Error" box: what failed, where, at which step, and whom to tell.
QString ErrorBoxText(const QString &description, const QString &tag, int step);

// Shows the box (OK only, warning icon, caption "Application Error") and returns after OK.
void ErrorBox(Prompts &prompts, const QString &description, const QString &tag, int step);
