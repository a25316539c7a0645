#include "app/ErrorBox.h"

#include "app/BuildSettings.h"
#include "platform/Prompts.h"

QString ErrorBoxText(const QString &description, const QString &tag, int step)
{
    return description + u"\r\nin " + tag + u" at line " + QString::number(step) +
           u"\r\rPlease email screenshot of this message to " + BuildSettings::supportEmail();
}

void ErrorBox(Prompts &prompts, const QString &description, const QString &tag, int step)
{
    prompts.message({ErrorBoxText(description, tag, step), QStringLiteral("Application Error"), Prompts::Buttons::Ok,
                     Prompts::Icon::Warning});
}
