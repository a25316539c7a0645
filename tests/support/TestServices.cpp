/*
 * Builds a Services bundle from scripted doubles and keeps raw pointers to them, so a test can
 * still script and inspect them after take() moves ownership into a window. The settings store and
 * the program folder live under the temporary root. The lambdas capture this, so the TestServices
 * must outlive any window that uses them.
 */
#include "support/TestServices.h"

#include "office/TextSource.h"
#include "platform/SettingsStore.h"

#include <QDir>

TestServices::TestServices()
{
    programFolder = root.filePath(QStringLiteral("program"));
    settingsFolder = root.filePath(QStringLiteral("settings"));
    QDir().mkpath(programFolder);
    QDir().mkpath(settingsFolder);

    auto scriptedPrompts = std::make_unique<ScriptedPrompts>();
    auto scriptedDialogs = std::make_unique<ScriptedFileDialogs>();
    auto scriptedShell = std::make_unique<ScriptedShell>();
    auto scriptedClipboard = std::make_unique<ScriptedClipboard>();
    // The pointers are taken before the moves below, because a unique_ptr is empty once it has
    // been moved.
    prompts = scriptedPrompts.get();
    fileDialogs = scriptedDialogs.get();
    shell = scriptedShell.get();
    clipboard = scriptedClipboard.get();
    m_services.prompts = std::move(scriptedPrompts);
    m_services.fileDialogs = std::move(scriptedDialogs);
    m_services.shell = std::move(scriptedShell);
    m_services.clipboard = std::move(scriptedClipboard);
    m_services.settings = std::make_unique<SettingsStore>(settingsFolder);
    m_services.programFolder = programFolder;
    // These lambdas read drawn, endRequests and now at call time, so a test can change them
    // between actions.
    m_services.drawNumber = [this] { return drawn; };
    m_services.endProgram = [this] { ++endRequests; };
    m_services.clockMs = [this] { return now; };
}

Services TestServices::take()
{
    // A text source the test set is used; otherwise the embedded one is.
    m_services.textSource = textSource ? std::move(textSource) : std::make_unique<EmbeddedTextSource>();
    return std::move(m_services);
}
