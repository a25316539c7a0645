#pragma once

#include "cli/CommandStreams.h"

#include <QString>
#include <QStringList>

// The extraction commands of the main window as subcommands: "lines", "containing",
// "not-containing", "numbers", "between" and "sets".
bool IsExtractCommandName(const QString &name);
QStringList ExtractCommandNames();

// Runs one of them with its arguments (the words after its name). Returns the exit status: 0
// when every document was read, 1 when any failed (or the results could not be written), 2 for
// a usage error.
int RunExtractCommand(const QString &name, const QStringList &arguments, const CommandStreams &streams);

// One line per subcommand, for the program's own help.
QString ExtractCommandSummaries();
