#pragma once

#include "platform/Prompts.h"

#include <QString>

// The text of the "Application Error" box: what failed, where, at which step, and whom to tell.
QString ErrorBoxText(const QString &description, const QString &tag, int step);

// The box: OK only, warning icon, caption "Application Error".
Prompts::Message ErrorBoxMessage(const QString &description, const QString &tag, int step);

// Shows the box and returns after OK.
void ErrorBox(Prompts &prompts, const QString &description, const QString &tag, int step);
