#include "extraction/ExtractionCommand.h"

#include "extraction/BetweenSearch.h"
#include "extraction/DocumentLines.h"
#include "extraction/LineFilters.h"
#include "extraction/LineNumbers.h"
#include "extraction/TextSets.h"

namespace {
void selectLines(const QString &text, const std::function<bool(const QString &line)> &selected,
                 const std::function<void(const SelectedPiece &)> &offer)
{
    int number = 0;
    ForEachDocumentLine(text, [&](QStringView view) {
        ++number;
        if (view.isEmpty())
            return;
        const QString line = view.toString();
        if (selected(line))
            offer({line, number, {}});
    });
}

void selectByNumber(const std::vector<int> &numbers, const QString &text,
                    const std::function<void(const SelectedPiece &)> &offer)
{
    const QString cleaned = CleanCellMarks(text);
    const std::vector<QStringView> lines = DocumentLineViews(cleaned);
    for (const int number : numbers) {
        if (number >= 1 && std::size_t(number) <= lines.size())
            offer({lines[std::size_t(number - 1)].toString(), number, {}});
    }
}

void selectFromSet(const ExtractionCommand &command, const QString &text,
                   const std::function<void(const SelectedPiece &)> &offer)
{
    int number = 0;
    for (const QString &piece : TextSetPieces(text, command.paragraphs)) {
        ++number;
        for (const QString &entry : command.set) {
            if (PieceContains(piece, entry))
                offer({piece, command.paragraphs ? 0 : number, entry});
        }
    }
}
} // namespace

void SelectPieces(const ExtractionCommand &command, const QString &text,
                  const std::function<void(const SelectedPiece &)> &offer)
{
    using Kind = ExtractionCommand::Kind;
    switch (command.kind) {
    case Kind::AllLines:
        selectLines(CleanCellMarks(text), [](const QString &) { return true; }, offer);
        return;
    case Kind::Containing:
    case Kind::NotContaining: {
        const bool containing = command.kind == Kind::Containing;
        selectLines(
            text, [&](const QString &line) { return LineContains(line, command.searchText) == containing; }, offer);
        return;
    }
    case Kind::ByNumber:
        selectByNumber(command.numbers, text, offer);
        return;
    case Kind::Between:
        FindPiecesBetween(text, command.start, command.end, [&](const QString &piece) { offer({piece, 0, {}}); });
        return;
    case Kind::TextSets:
        selectFromSet(command, text, offer);
        return;
    }
}

bool DropsDuplicates(const ExtractionCommand &command)
{
    using Kind = ExtractionCommand::Kind;
    return !command.keepDuplicates && (command.kind == Kind::Between || command.kind == Kind::TextSets);
}

QStringList ResultColumnCaptions(bool showSource)
{
    if (showSource)
        return {QStringLiteral("Source Filename"), QStringLiteral("Extraction Results")};
    return {QStringLiteral("Results")};
}

std::vector<int> ParseNumberList(const QString &list)
{
    std::vector<int> numbers;
    for (const QString &entry : NumberEntries(list))
        numbers.push_back(EntryValue(entry));
    return numbers;
}
