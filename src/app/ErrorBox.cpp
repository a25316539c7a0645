/*
 * Builds the application error box, first its text and then the Prompts message around it, and
 * shows it, returning after the user presses OK.
 */
#include "app/ErrorBox.h"

#include "app/BuildSettings.h"

QString ErrorBoxText(const QString &description, const QString &tag, int step)
{
    return description + u"\r\nin " + tag + u" at line " + QString::number(step) +
           u"\r\rPlease email screenshot of this message to " + BuildSettings::supportEmail();
}

Prompts::Message ErrorBoxMessage(const QString &description, const QString &tag, int step)
{
    return {ErrorBoxText(description, tag, step), QStringLiteral("Application Error"), Prompts::Buttons::Ok,
            Prompts::Icon::Warning};
}

void ErrorBox(Prompts &prompts, const QString &description, const QString &tag, int step)
{
    prompts.message(ErrorBoxMessage(description, tag, step));
}
