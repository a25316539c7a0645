#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class Steps;
struct ExtractionTarget;

// The runs of the two extraction dialogs. Each takes its markers or its set as they were when
// "Start Extracting" was pressed.

// "Extract Between": every piece between the markers in every document, as rows of the results
// list, duplicates dropped unless they are to be kept. Shows no message at the end.
void RunExtractBetween(Steps &step, ExtractionTarget &target, const QString &start, const QString &end,
                       const std::function<void(int)> &setDialogPointer);

// "Extract Lines Containing These Text Sets": every line (or paragraph) that contains an entry
// of the set, offered once per entry it contains. Ends with "Done." and closes the dialog.
void RunTextSets(Steps &step, ExtractionTarget &target, const QStringList &set, bool paragraphs,
                 const std::function<void(int)> &setDialogPointer, const std::function<void()> &closeDialog);
