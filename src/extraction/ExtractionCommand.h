#pragma once

#include "extraction/TextMatcher.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// One of the six extraction commands with its inputs, as a plain value, so that a run outside
// the window (the command line) selects exactly the pieces the window's handlers select.
struct ExtractionCommand
{
    enum class Kind { AllLines, Containing, NotContaining, ByNumber, Between, TextSets };

    Kind kind = Kind::AllLines;
    QString searchText;       // Containing, NotContaining
    std::vector<int> numbers; // ByNumber: the line numbers, in the order given
    QString start;            // Between
    QString end;              // Between
    QStringList set;          // TextSets: the entries, in order
    bool paragraphs = false;  // TextSets: paragraphs instead of lines
    bool keepDuplicates = false;
    MatchRules match; // Containing, NotContaining, TextSets: the window's literal texts unless changed
};

// A piece a command selects, with where it came from where the command defines that. The views
// are valid during the call that offers them.
struct SelectedPiece
{
    QStringView piece;
    int line = 0;      // the 1-based line of the document it is, or 0
    QStringView match; // the set entry it contains (TextSets), or empty
    int entry = -1;    // that entry's place in the set, or -1
};

// Every piece the command selects from one document text, in the order the window appends
// them, before any duplicate is dropped. A text-set piece is offered once for every entry of
// the set it contains.
void SelectPieces(const ExtractionCommand &command, const QString &text,
                  const std::function<void(const SelectedPiece &)> &offer);

// The pieces a command selected from one document, copied one after another into one text, so
// that they can be kept apart from the document (read ahead on another thread) at little cost.
struct CollectedPieces
{
    struct Piece
    {
        qsizetype offset;
        qsizetype length;
        int line;
        int entry;
    };
    QString text;
    std::vector<Piece> pieces;
};
CollectedPieces CollectPieces(const ExtractionCommand &command, const QString &text);
// Offers the collected pieces again, in their order, as SelectPieces offered them.
void ForEachCollectedPiece(const ExtractionCommand &command, const CollectedPieces &collected,
                           const std::function<void(const SelectedPiece &)> &offer);

// Whether the command leaves out a piece the results hold already: the two dialog commands
// do, unless duplicates are kept; the line commands never do.
bool DropsDuplicates(const ExtractionCommand &command);

// The results list's column captions: "Source Filename" and "Extraction Results" when the
// source is shown, else "Results".
QStringList ResultColumnCaptions(bool showSource);

// The line numbers of a number list as "Extract Lines By Number:" reads it. Throws Failure
// naming the first entry that is not a whole number.
std::vector<int> ParseNumberList(const QString &list);
