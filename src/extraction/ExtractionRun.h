#pragma once

#include "app/Steps.h"

#include <QString>

#include <functional>
#include <optional>

class Prompts;
class ReadFailures;
class ReportListModel;
class TextSource;
class WorkProgress;

// What an extraction works with: the two lists, the document source, the boxes, and the main
// window's options and pointer, each read at the moment it is needed.
struct ExtractionTarget
{
    ReportListModel &files;
    ReportListModel &results;
    TextSource &source;
    Prompts &prompts;
    std::function<bool()> showSource;     // "Show source filename next to extracted text"
    std::function<bool()> keepDuplicates; // "Keep duplicate results"
    std::function<void(int)> setPointer;  // the main window's pointer mode
    std::function<void(bool)> setResultsEnabled;
    // Shows how far a run is and carries the request to stop it; none in a run without a window.
    WorkProgress *progress = nullptr;
    // Reports the documents that cannot be read; without it each is an error box of its step.
    ReadFailures *readFailures = nullptr;
    // Brings the first rows a run adds into view (on at a run's start, off at its end).
    std::function<void(bool)> revealNewResults = {};
};

// A run's file loop reports each document to the progress as it comes to it, and asks whether
// to go on: false once the user has asked to stop (the documents read so far keep their rows).
// It also spans the run for the documents that cannot be read and for the new rows' reveal.
class RunProgress
{
public:
    RunProgress(ExtractionTarget &target, int documents);
    ~RunProgress();
    RunProgress(const RunProgress &) = delete;
    RunProgress &operator=(const RunProgress &) = delete;

    bool goOn(int position);
    // The run's documents are done: the progress goes, before the closing steps.
    void end();

private:
    ExtractionTarget &m_target;
    int m_documents;
    int m_rowsBefore;
    bool m_ended = false;
};

// The results list's columns for a run, as steps firstStep to firstStep + 14: "Source Filename"
// and "Extraction Results" when the source is shown, else "Results". Rows stay.
void SetUpResultColumns(Steps &step, int firstStep, ExtractionTarget &target);

// Appends one result, as steps firstStep to firstStep + 6: with the source shown, a row of the
// path with the piece beside it; otherwise a row of the piece. The option is read now.
void AddResultRow(Steps &step, int firstStep, ExtractionTarget &target, const QString &path, const QString &piece);

// The run shared by the main window's line commands: the guard against a second start, the
// empty-list message, the columns, the file loop with the pointer and the path, and the closing
// steps. Steps are numbered from guardStep (100, or 102 where the command starts with a step
// of its own) and closingStep (the pointer reset before "Done."). forEachFile does the
// command's own steps for one file, numbered from guardStep + 28.
void ExtractionRun(Steps &step, int guardStep, int closingStep, bool &busy, ExtractionTarget &target,
                   const std::function<void(const QString &path)> &forEachFile);

// Whether a piece from a file is in the results already: with the source shown, a row of that
// path with that piece beside it; otherwise a row whose text is the piece.
bool ResultsHoldPiece(ExtractionTarget &target, const QString &path, const QString &piece);

// Fetches the document text as the step `number`; nothing when it fails (the file then adds no
// rows). A failure goes to the run's read failures when it has them.
std::optional<QString> FetchDocumentText(Steps &step, int number, ExtractionTarget &target, const QString &path);

// Tells the source which document comes after the current one, if the list has it.
void PrefetchNextDocument(ExtractionTarget &target, int position, int count);

// The OK-only box of the extraction commands, with the application title.
void ShowExtractionMessage(Prompts &prompts, const QString &text);
