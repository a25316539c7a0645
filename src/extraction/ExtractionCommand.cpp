/*
 * Turns an ExtractionCommand and one document text into the pieces it selects, and offers each to
 * a callback in document order. SelectPieces picks by kind: a line walk, a lookup by number, the
 * between search, or a text-set walk. CollectPieces copies the offered views into one text so they
 * outlive the document, and ForEachCollectedPiece offers them again with the same line and entry.
 * The remaining functions give a run its duplicate rule, its column captions and its parsed number
 * list.
 */
#include "extraction/ExtractionCommand.h"

#include "extraction/BetweenSearch.h"
#include "extraction/DocumentLines.h"
#include "extraction/LineNumbers.h"
#include "extraction/TextSets.h"

namespace {
using Offer = std::function<void(const SelectedPiece &)>;

// The non-empty lines that pass the test, with their numbers.
void selectLines(const QString &text, const std::function<bool(QStringView line)> &selected, const Offer &offer)
{
    // Every line counts, empty ones too, so a number is the line's place in the document: for
    // "A\r\rB" the offers are A as 1 and B as 3.
    int number = 0;
    ForEachDocumentLine(text, [&](QStringView line) {
        ++number;
        if (!line.isEmpty() && selected(line))
            offer({line, number, {}});
    });
}

void selectByNumber(const std::vector<int> &numbers, const QString &text, const Offer &offer)
{
    // Cell-mark pairs become spaces first, so a cell mark does not count as a line break. For
    // "A\rB\rC" and numbers {3, 0, 1, 5}, C (3) then A (1) are offered: numbers out of range are
    // skipped and the given order is kept.
    const QString cleaned = CleanCellMarks(text);
    const std::vector<QStringView> lines = DocumentLineViews(cleaned);
    for (const int number : numbers) {
        if (number >= 1 && std::size_t(number) <= lines.size())
            offer({lines[std::size_t(number - 1)], number, {}});
    }
}

void selectFromSet(const ExtractionCommand &command, const QString &text, const Offer &offer)
{
    // One matcher per entry, built once per document rather than once per piece.
    std::vector<TextMatcher> searches;
    for (const QString &entry : command.set)
        searches.emplace_back(entry, command.match);
    int number = 0;
    ForEachTextSetPiece(text, command.paragraphs, [&](QStringView piece) {
        ++number;
        for (qsizetype i = 0; i < command.set.size(); ++i) {
            // A piece is offered once for each entry it contains, for example twice when entries 0
            // and 2 both occur. In paragraph mode the counter counts paragraphs, not lines, so the
            // line is given as 0.
            if (searches[std::size_t(i)].foundIn(piece))
                offer({piece, command.paragraphs ? 0 : number, command.set[i], int(i)});
        }
    });
}
} // namespace

void SelectPieces(const ExtractionCommand &command, const QString &text, const Offer &offer)
{
    using Kind = ExtractionCommand::Kind;
    switch (command.kind) {
    case Kind::AllLines:
        // Only this kind cleans cell marks here; the containing kinds below test the text as it
        // is.
        selectLines(
            CleanCellMarks(text), [](QStringView) { return true; }, offer);
        return;
    case Kind::Containing:
    case Kind::NotContaining: {
        const bool containing = command.kind == Kind::Containing;
        const TextMatcher search(command.searchText, command.match);
        selectLines(
            text, [&](QStringView line) { return search.foundIn(line) == containing; }, offer);
        return;
    }
    case Kind::ByNumber:
        selectByNumber(command.numbers, text, offer);
        return;
    case Kind::Between:
        // Between pieces carry no line number and no entry, so entry keeps its default of -1.
        FindPiecesBetween(text, command.start, command.end, [&](const QString &piece) { offer({piece, 0, {}}); });
        return;
    case Kind::TextSets:
        selectFromSet(command, text, offer);
        return;
    }
}

CollectedPieces CollectPieces(const ExtractionCommand &command, const QString &text)
{
    CollectedPieces collected;
    SelectPieces(command, text, [&collected](const SelectedPiece &selected) {
        // The offset is the text's size before the append: pieces "ab" then "cde" get offsets 0
        // and 2 and lengths 2 and 3 in the text "abcde".
        collected.pieces.push_back({collected.text.size(), selected.piece.size(), selected.line, selected.entry});
        collected.text.append(selected.piece);
    });
    return collected;
}

void ForEachCollectedPiece(const ExtractionCommand &command, const CollectedPieces &collected,
                           const std::function<void(const SelectedPiece &)> &offer)
{
    const QStringView text = collected.text;
    for (const CollectedPieces::Piece &piece : collected.pieces) {
        // The views point into collected.text and into the command's set, so both must outlive the
        // call.
        const QStringView match = piece.entry >= 0 ? QStringView(command.set[piece.entry]) : QStringView();
        offer({text.mid(piece.offset, piece.length), piece.line, match, piece.entry});
    }
}

bool DropsDuplicates(const ExtractionCommand &command)
{
    using Kind = ExtractionCommand::Kind;
    // Only the two dialog kinds drop duplicates, and only when keepDuplicates is off.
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
    // Entries keep their order, repeats included.
    for (const QString &entry : NumberEntries(list))
        numbers.push_back(EntryValue(entry));
    return numbers;
}
