#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <optional>

// Where the office suite is installed: its program folder, which holds soffice and the
// libraries the plugin needs. Found through UNO_PATH, else through soffice or libreoffice on
// the PATH; nothing when the folder lacks what the plugin needs.
std::optional<QString>
FindOfficeProgramFolder(const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
