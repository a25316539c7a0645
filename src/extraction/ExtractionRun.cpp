/*
 * Runs the shared file loop of the extraction commands against the main window's lists. It guards
 * against a second start, lays out the result columns, and walks the file list with the busy
 * pointer, prefetching the next document and handing each path to the command, then shows the
 * closing message. RunProgress spans the loop, starting and ending the progress, the read-failure
 * report and the new-row reveal together. The row, fetch, duplicate and message helpers are what
 * each command calls inside its per-file steps.
 */
#include "extraction/ExtractionRun.h"

#include "app/AppTitle.h"
#include "app/Steps.h"
#include "app/WorkProgress.h"
#include "extraction/ExtractionCommand.h"
#include "extraction/ReadFailures.h"
#include "office/TextSource.h"
#include "office/Writer.h"
#include "platform/PointerMode.h"
#include "platform/Prompts.h"
#include "platform/ReportListModel.h"
#include "platform/Yield.h"

namespace {
// Column widths in twips: source and extracted text side by side, or one results column.
constexpr int sourceColumnWidth = 3000;
constexpr int extractedColumnWidth = 4400;
constexpr int resultsColumnWidth = 7000;
} // namespace

void SetUpResultColumns(Steps &step, int firstStep, ExtractionTarget &target)
{
    ReportListModel &results = target.results;
    step(firstStep, [&] { results.clearColumns(); });
    // A failure reading the option counts as ticked, the branch it guards.
    if (step.value(firstStep + 2, true, target.showSource)) {
        // Columns are numbered from 1, so the source column is 1 and the extracted column is 2.
        step(firstStep + 4, [&] { results.addColumn(ResultColumnCaptions(true)[0]); });
        step(firstStep + 6, [&] { results.setColumnWidthTwips(1, sourceColumnWidth); });
        step(firstStep + 8, [&] { results.addColumn(ResultColumnCaptions(true)[1]); });
        step(firstStep + 10, [&] { results.setColumnWidthTwips(2, extractedColumnWidth); });
    } else {
        step(firstStep + 12, [&] { results.addColumn(ResultColumnCaptions(false)[0]); });
        step(firstStep + 14, [&] { results.setColumnWidthTwips(1, resultsColumnWidth); });
    }
}

void AddResultRow(Steps &step, int firstStep, ExtractionTarget &target, const QString &path, const QString &piece)
{
    ReportListModel &results = target.results;
    if (step.value(firstStep, true, target.showSource)) {
        step(firstStep + 2, [&] { results.append(path); });
        // After the append, count() is the new row, so the piece goes into that row's second
        // column.
        step(firstStep + 4, [&] { results.setValue(results.count(), 2, piece); });
    } else {
        step(firstStep + 6, [&] { results.append(piece); });
    }
}

std::optional<QString> FetchDocumentText(Steps &step, int number, ExtractionTarget &target, const QString &path)
{
    std::optional<QString> text;
    step(number, [&] {
        try {
            text = Writer::GetDocumentText(target.source, path);
        } catch (const std::exception &error) {
            if (!target.readFailures)
                throw;
            target.readFailures->report(path, describeFailure(error), step.tag(), number);
        }
    });
    return text;
}

void PrefetchNextDocument(ExtractionTarget &target, int position, int count)
{
    // Both bounds are checked: past the run's count or past the list, nothing is prefetched, so
    // the last document asks for none.
    if (position <= count && position <= target.files.count())
        target.source.prefetch(target.files.text(position));
}

bool ResultsHoldPiece(ExtractionTarget &target, const QString &path, const QString &piece)
{
    // The option is read directly here, not through a step.
    return target.showSource() ? target.results.holdsRow(path, piece) : target.results.holdsText(piece);
}

void ShowExtractionMessage(Prompts &prompts, const QString &text)
{
    prompts.message({text, ApplicationTitle(), Prompts::Buttons::Ok, Prompts::Icon::None});
}

RunProgress::RunProgress(ExtractionTarget &target, int documents)
    : m_target(target), m_documents(documents), m_rowsBefore(target.results.count())
{
    if (m_target.progress)
        m_target.progress->begin();
    if (m_target.readFailures)
        m_target.readFailures->beginRun();
    if (m_target.revealNewResults)
        m_target.revealNewResults(true);
}

RunProgress::~RunProgress()
{
    end();
}

bool RunProgress::goOn(int position)
{
    if (!m_target.progress)
        return true;
    if (m_target.progress->stopRequested())
        return false;
    // Reports the documents finished so far: at position 3 of 10 with 5 new rows, it sends 2 of 10
    // and the run text for 3, 10 and 5.
    m_target.progress->report({position - 1, m_documents,
                               WorkProgress::RunText(position, m_documents, m_target.results.count() - m_rowsBefore)});
    return true;
}

void RunProgress::end()
{
    // Both the explicit end before the closing steps and the destructor call here; only the first
    // call acts.
    if (m_ended)
        return;
    m_ended = true;
    if (m_target.progress)
        m_target.progress->end();
    if (m_target.revealNewResults)
        m_target.revealNewResults(false);
    if (m_target.readFailures)
        m_target.readFailures->endRun();
}

void ExtractionRun(Steps &step, int guardStep, int closingStep, bool &busy, ExtractionTarget &target,
                   const std::function<void(const QString &path)> &forEachFile)
{
    const int g = guardStep;
    // If a run is already under way, this one stops before it touches busy, so busy stays set for
    // that run.
    step(g, [&] {
        if (busy)
            step.stop();
    });
    if (step.stopped())
        return;
    step(g + 2, [&] { busy = true; });
    // A failure checking for files counts as files present. A failed count then falls back to 0,
    // so the loop does nothing.
    const bool haveFiles = step.value(g + 4, true, [&] { return target.files.count() > 0; });
    if (haveFiles) {
        // With guardStep 100, the columns take steps 106 to 120, the count 122, the pointer 124
        // and the path 126. The command's own steps start at 128.
        SetUpResultColumns(step, g + 6, target);
        const int count = step.value(g + 22, 0, [&] { return target.files.count(); });
        RunProgress progress(target, count);
        // goOn is checked before each document, so a stop request ends the loop and the rows added
        // so far stay.
        for (int position = 1; position <= count && progress.goOn(position); ++position) {
            step(g + 24, [&] { target.setPointer(PointerBusy); });
            // Lets the window repaint and take a stop request between documents.
            YieldToWindowSystem();
            QString path;
            bool havePath = false;
            step(g + 26, [&] {
                path = target.files.text(position);
                havePath = true;
            });
            // A file whose path cannot be read contributes nothing.
            if (havePath) {
                // The next document is prefetched before this one is handed on, so its reading can
                // overlap this one's work.
                PrefetchNextDocument(target, position + 1, count);
                forEachFile(path);
            }
        }
        // Ended here so the progress has gone before "Done." shows; the destructor then does
        // nothing.
        progress.end();
        step(closingStep, [&] { target.setPointer(PointerArrow); });
        step(closingStep + 2, [&] { ShowExtractionMessage(target.prompts, QStringLiteral("Done.")); });
    } else {
        step(closingStep + 4, [&] { ShowExtractionMessage(target.prompts, QStringLiteral("No files added.")); });
    }
    // Reached after either message, so busy is cleared whether or not there were files.
    step(closingStep + 6, [&] { busy = false; });
}
