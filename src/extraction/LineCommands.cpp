#include "extraction/LineCommands.h"

#include "app/Steps.h"
#include "extraction/DocumentLines.h"
#include "extraction/ExtractionRun.h"
#include "extraction/LineFilters.h"
#include "extraction/LineNumbers.h"
#include "platform/PointerMode.h"
#include "platform/Yield.h"

#include <optional>

void ExtractAllLines(Steps &step, ExtractionTarget &target, const QString &path)
{
    std::optional<QString> text = FetchDocumentText(step, 128, target, path);
    if (!text)
        return;
    step(130, [&] { target.setPointer(PointerBusy); });
    step(132, [&] { *text = CleanCellMarks(*text); });
    // Step 134 cuts the text into lines; they are taken one at a time as they are cut.
    step(134, [&] {
        ForEachDocumentLine(*text, [&](QStringView line) {
            YieldToWindowSystem();
            QString taken;
            step(138, [&] { taken = line.toString(); });
            if (!taken.isEmpty())
                AddResultRow(step, 142, target, path, taken);
        });
    });
}

void ExtractFilteredLines(Steps &step, ExtractionTarget &target, const QString &path, bool containing,
                          const std::function<QString()> &searchText)
{
    step(128, [&] { target.setPointer(PointerBusy); });
    const std::optional<QString> text = FetchDocumentText(step, 130, target, path);
    if (!text)
        return;
    step(132, [&] {
        ForEachDocumentLine(*text, [&](QStringView line) {
            YieldToWindowSystem();
            step.when(
                136, [&] { return LineContains(line.toString(), searchText()) == containing; },
                [&] {
                    QString taken;
                    step(138, [&] { taken = line.toString(); });
                    if (!taken.isEmpty())
                        AddResultRow(step, 142, target, path, taken);
                });
        });
    });
}

void ExtractLinesByNumber(Steps &step, ExtractionTarget &target, const QString &path,
                          const std::function<QString()> &numberList)
{
    step(130, [&] { target.setPointer(PointerBusy); });
    std::optional<QString> text = FetchDocumentText(step, 132, target, path);
    if (!text)
        return;
    step(134, [&] { target.setPointer(PointerBusy); });
    step(136, [&] { *text = CleanCellMarks(*text); });
    std::vector<QStringView> lines;
    step(138, [&] { lines = DocumentLineViews(*text); });
    QStringList entries;
    step(140, [&] { entries = NumberEntries(numberList()); });
    for (const QString &entry : std::as_const(entries)) {
        YieldToWindowSystem();
        // An entry that is not a number is reported here and selects nothing.
        std::optional<int> number;
        step(144, [&] { number = EntryValue(entry); });
        if (!number || *number < 1 || std::size_t(*number) > lines.size())
            continue;
        QString taken;
        step(146, [&] { taken = lines[std::size_t(*number - 1)].toString(); });
        AddResultRow(step, 148, target, path, taken);
    }
    step(158, [&] { target.setPointer(PointerBusy); });
}
