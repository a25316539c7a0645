/*
 * Runs two dialog searches over the target's file list: pieces between a start and an end text,
 * and the pieces of each document that contain any entry of a text set. Each action goes through
 * the shared Steps object under its own number. A stop during validation ends the run before the
 * result columns are set up. Both searches use forEachDocument for the per-file work of captions,
 * pointers and fetching text, and they add rows to target.results, checking for duplicates unless
 * the target keeps them.
 */
#include "extraction/DialogRuns.h"

#include "app/Steps.h"
#include "extraction/BetweenSearch.h"
#include "extraction/ExtractionRun.h"
#include "extraction/TextSets.h"
#include "office/Writer.h"
#include "platform/PointerMode.h"
#include "platform/ReportListModel.h"
#include "platform/Yield.h"

#include <optional>

namespace {
// Prefix of column 1's caption while a file is searched; the caption saved before the loop puts it
// back.
const QString progressCaption = QStringLiteral("Results - Looking at: ");

// The file loop both dialogs share: the path, the progress caption, the dialog's hourglass and
// the document text, then the dialog's own search, then the pointers and the caption restored.
void forEachDocument(Steps &step, ExtractionTarget &target, const std::function<void(int)> &setDialogPointer,
                     const QString &firstCaption, int restoreStep,
                     const std::function<void(const QString &path, const QString &text)> &search)
{
    // Files are addressed by position, from 1 to count.
    const int count = step.value(120, 0, [&] { return target.files.count(); });
    RunProgress progress(target, count);
    // The loop also ends early when the progress object says not to go on.
    for (int position = 1; position <= count && progress.goOn(position); ++position) {
        QString path;
        bool havePath = false;
        step(122, [&] {
            path = target.files.text(position);
            havePath = true;
        });
        // When step 122 did not set the path, the file is skipped.
        if (!havePath)
            continue;
        // Prefetches the following file while this one is searched; at the last file, position + 1
        // is past count.
        PrefetchNextDocument(target, position + 1, count);
        step(124, [&] { target.results.setColumnCaption(1, progressCaption + path); });
        step(126, [&] { setDialogPointer(PointerBusy); });
        const std::optional<QString> text = FetchDocumentText(step, 128, target, path);
        // A document whose text could not be fetched gets no search, but pointers and caption are
        // still restored.
        if (text)
            search(path, *text);
        // A restoreStep of 0 leaves restoring to the caller after the whole loop, as RunTextSets
        // does.
        if (restoreStep) {
            step(170, [&] { target.setPointer(PointerArrow); });
            step(172, [&] { setDialogPointer(PointerArrow); });
            step(restoreStep, [&] { target.results.setColumnCaption(1, firstCaption); });
        }
    }
}
} // namespace

void RunExtractBetween(Steps &step, ExtractionTarget &target, const QString &start, const QString &end,
                       const std::function<void(int)> &setDialogPointer)
{
    step(100, [&] {
        // FindPiecesBetween needs both markers non-empty, so an empty one stops the run here.
        if (start.isEmpty() || end.isEmpty()) {
            step(180, [&] {
                ShowExtractionMessage(target.prompts, QStringLiteral("Fill out starting text (or character) and fill "
                                                                     "out ending text (or character)."));
            });
            step.stop();
        }
    });
    step(102, [&] {
        if (target.files.count() == 0) {
            step(178, [&] { ShowExtractionMessage(target.prompts, QStringLiteral("No files added.")); });
            step.stop();
        }
    });
    // Returns before the result columns are touched if either check stopped the run.
    if (step.stopped())
        return;
    SetUpResultColumns(step, 104, target);
    // Saved after SetUpResultColumns, so the caption restored after each file is the one set
    // there.
    const QString firstCaption = target.results.columnCaption(1);
    forEachDocument(step, target, setDialogPointer, firstCaption, 174, [&](const QString &path, const QString &text) {
        step(130, [&] {
            FindPiecesBetween(text, start, end, [&](const QString &piece) {
                // Unless duplicates are kept, a piece is added only when ResultsHoldPiece does not
                // find it for this path.
                const bool offered = step.value(
                    146, false, [&] { return target.keepDuplicates() || !ResultsHoldPiece(target, path, piece); });
                if (offered)
                    AddResultRow(step, 148, target, path, piece);
            });
        });
    });
}

void RunTextSets(Steps &step, ExtractionTarget &target, const QStringList &set, bool paragraphs,
                 const std::function<void(int)> &setDialogPointer, const std::function<void()> &closeDialog)
{
    step(100, [&] {
        if (target.files.count() == 0) {
            step(200, [&] { ShowExtractionMessage(target.prompts, QStringLiteral("No files added.")); });
            step.stop();
        }
    });
    step(102, [&] {
        // An empty set also closes the dialog, unlike the missing-files case.
        if (set.isEmpty()) {
            step(194, [&] {
                ShowExtractionMessage(target.prompts,
                                      QStringLiteral("Fill out combobox text to use to extract lines."));
            });
            step(198, closeDialog);
            step.stop();
        }
    });
    if (step.stopped())
        return;
    SetUpResultColumns(step, 104, target);
    const QString firstCaption = target.results.columnCaption(1);
    forEachDocument(step, target, setDialogPointer, firstCaption, 0, [&](const QString &path, const QString &text) {
        QStringList pieces;
        // Pieces are paragraphs or lines depending on paragraphs, each way under its own step
        // number.
        step(paragraphs ? 134 : 132, [&] { pieces = TextSetPieces(text, paragraphs); });
        for (const QString &piece : std::as_const(pieces)) {
            step(146, [] { YieldToWindowSystem(); });
            // Results are disabled while one piece is tested against every entry, and enabled
            // again afterwards.
            step(148, [&] { target.setResultsEnabled(false); });
            // Each entry is tested on its own. Example: with set {"cat", "dog"} and piece "cat and
            // dog", keeping duplicates gives two rows; otherwise the second match finds the row
            // the first made and adds nothing.
            for (const QString &entry : set) {
                if (!step.value(152, false, [&] { return PieceContains(piece, entry); }))
                    continue;
                if (step.value(154, true, target.keepDuplicates)) {
                    AddResultRow(step, 158, target, path, piece);
                } else if (step.value(168, true, target.showSource)) {
                    if (!step.value(170, false, [&] { return target.results.holdsRow(path, piece); })) {
                        step(172, [&] { target.results.append(path); });
                        // results.count() after the append names the row just added.
                        step(174, [&] { target.results.setValue(target.results.count(), 2, piece); });
                    }
                } else if (!step.value(176, false, [&] { return target.results.holdsText(piece); })) {
                    step(178, [&] { target.results.append(piece); });
                }
            }
            step(182, [&] { target.setResultsEnabled(true); });
        }
    });
    // Unlike RunExtractBetween, pointers and caption are restored once after all files; then
    // "Done." is shown and the dialog closed.
    step(188, [&] { target.setPointer(PointerArrow); });
    step(190, [&] { setDialogPointer(PointerArrow); });
    step(192, [&] { ShowExtractionMessage(target.prompts, QStringLiteral("Done.")); });
    step(196, [&] { target.results.setColumnCaption(1, firstCaption); });
    step(198, closeDialog);
}
