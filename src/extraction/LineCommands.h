#pragma once

#include <QString>

#include <functional>

class Steps;
struct ExtractionTarget;

// The per-file steps of the main window's line commands, run inside ExtractionRun.

// "Extract All Lines": every non-empty line, cell marks cleaned first.
void ExtractAllLines(Steps &step, ExtractionTarget &target, const QString &path);

// The two line filters: every non-empty line that contains the search text (or, with
// containing false, does not), the search text read again for every line.
void ExtractFilteredLines(Steps &step, ExtractionTarget &target, const QString &path, bool containing,
                          const std::function<QString()> &searchText);

// "Extract Lines By Number:": the lines named by the number list, read once per file, in the
// order given; numbers outside the document select nothing.
void ExtractLinesByNumber(Steps &step, ExtractionTarget &target, const QString &path,
                          const std::function<QString()> &numberList);
