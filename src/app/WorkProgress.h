#pragma once

#include <QString>
#include <QTimer>

#include <functional>

// The progress of one long piece of work (an extraction run, a folder scan) as the window shows
// it: nothing for the first half second, so short work looks as it always did; then the counts
// at most ten times a second; nothing again once the work ends. It also carries the user's
// request to stop, which the work reads between documents or folders.
class WorkProgress
{
public:
    struct Status
    {
        int done = 0;  // for a bar: how far the work is
        int total = 0; // and out of how much; 0 when the end cannot be known
        QString text;
    };
    struct Display
    {
        std::function<void(const Status &)> show;
        std::function<void()> hide;
    };
    static constexpr qint64 delayMs = 500;
    static constexpr qint64 intervalMs = 100;

    // `now` gives a monotonic time in milliseconds.
    WorkProgress(Display display, std::function<qint64()> now);

    // A new piece of work starts: no stop requested, nothing shown.
    void begin();
    // The work's counts now; shown once the work has lasted the delay, at most every interval.
    // The last counts are shown again when the delay passes while the work waits (for a slow
    // document), as long as the event loop runs.
    void report(const Status &status);
    // The work has ended: whatever was shown goes.
    void end();

    bool running() const { return m_running; }
    // The user asks for the work to stop; ignored when nothing runs.
    void requestStop();
    bool stopRequested() const { return m_stopRequested; }

    // "Document 120 of 1,000 · 3,412 results".
    static QString RunText(int document, int documents, qint64 results);
    // "1,204 folders · 310 documents found".
    static QString ScanText(int folders, int documents);

private:
    void showIfDue();

    Display m_display;
    Status m_last;
    QTimer m_tick;
    std::function<qint64()> m_now;
    qint64 m_startedMs = 0;
    qint64 m_shownMs = 0;
    bool m_running = false;
    bool m_shown = false;
    bool m_stopRequested = false;
};
