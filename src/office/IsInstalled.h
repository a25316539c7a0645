#pragma once

#include <QString>

#include <functional>

class Prompts;
class Shell;
class TextSource;

namespace IsInstalled {
// The explanation shown when the suite cannot be reached.
QString MissingSuiteMessage();

// Asks the text source whether it can work. When it cannot, explains, offers the office
// suite's download page and ends the program through endProgram, which does not return.
void CheckOpenOfficeInstalled(TextSource &source, Prompts &prompts, Shell &shell,
                              const std::function<void()> &endProgram);
} // namespace IsInstalled
