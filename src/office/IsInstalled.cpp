/*
 * Builds the message shown when the text source cannot work and runs the startup check: an
 * availability query that throws counts as unavailable, a Yes answer opens the suite's download
 * page, and endProgram is called whatever the dialog or shell does.
 */
#include "office/IsInstalled.h"

#include "app/AppTitle.h"
#include "app/BuildSettings.h"
#include "office/TextSource.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"

namespace IsInstalled {
QString MissingSuiteMessage()
{
    // The support address comes from the build settings and closes the message.
    return u"Error 214878392\r\n\r\n"
           u"OpenOffice is required to run this software. It is not installed on this computer.\r\r"
           u"Woud you like to open this site now?\r\n\r\n"
           u"(If you think this error is a mistake and you have OpenOffice installed, please email a "
           u"screenshot of this error message and a screenshot of the OpenOffice 'About' window to " +
           BuildSettings::supportEmail() + u')';
}

void CheckOpenOfficeInstalled(TextSource &source, Prompts &prompts, Shell &shell,
                              const std::function<void()> &endProgram)
{
    bool available = false;
    try {
        available = source.isAvailable();
    } catch (...) {
        available = false;
    }
    if (available)
        return;
    try {
        const Prompts::Answer answer =
            prompts.message({MissingSuiteMessage(), ApplicationTitle(), Prompts::Buttons::YesNo, Prompts::Icon::None});
        if (answer == Prompts::Answer::Yes)
            shell.open(BuildSettings::officeDownloadPage());
    } catch (...) {
        // The check reports nothing of its own; the program ends either way.
    }
    // Reached also when the prompt or the shell throws, since those exceptions are swallowed
    // above.
    endProgram();
}
} // namespace IsInstalled
