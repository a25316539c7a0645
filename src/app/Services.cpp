/*
 * Builds the set of outside services. The default constructor fills only the clock; desktop()
 * fills every other member with the Qt-backed implementations. The settings store is made before
 * the text source, whose choice and office timeout are read from it.
 */
#include "app/Services.h"

#include "app/BuildSettings.h"
#include "app/Settings.h"
#include "office/OfficeTextSource.h"
#include "office/TextSourceChoice.h"
#include "platform/QtPlatform.h"
#include "platform/SettingsStore.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <chrono>
#include <cstdio>
#include <cstdlib>

Services::Services()
    : clockMs([] {
          using namespace std::chrono;
          // Uses steady_clock because it never goes back when the wall clock changes. Its epoch is
          // unspecified, so only differences between readings mean anything.
          return qint64(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
      })
{
}
Services::Services(Services &&) noexcept = default;
Services &Services::operator=(Services &&) noexcept = default;
Services::~Services() = default;

Services Services::desktop()
{
    Services services;
    services.prompts = std::make_unique<QtPrompts>();
    services.fileDialogs = std::make_unique<QtFileDialogs>();
    services.shell = std::make_unique<QtShell>();
    services.clipboard = std::make_unique<QtClipboard>();
    services.settings = std::make_unique<SettingsStore>();
    services.textSource =
        MakeTextSource(Settings::Read(*services.settings, Settings::TextSource), OfficeTextSource::DefaultPluginPath(),
                       Settings::OfficeTimeoutSeconds(*services.settings));
    services.programFolder = QCoreApplication::applicationDirPath();
    services.homePage = BuildSettings::homePage();
    // The upper bound is excluded, so draws run from 1 to 100.
    services.drawNumber = [] { return QRandomGenerator::global()->bounded(1, 101); };
    services.endProgram = [] { EndProgramNow(); };
    return services;
}

void EndProgramNow()
{
    // std::_Exit runs no exit handlers and need not flush streams, so buffered output is flushed
    // first.
    std::fflush(nullptr);
    std::_Exit(0);
}
