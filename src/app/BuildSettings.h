#pragma once

#include <QString>

// Values fixed when the program is built (CMake cache variables).
namespace BuildSettings {
QString homePage();
QString supportEmail();
QString officeDownloadPage();
} // namespace BuildSettings
