/*
 * Holds back a progress display until the work has run for delayMs, then shows the latest status
 * at most once per intervalMs. Both report() and a repeating timer drive the same check, so the
 * display also appears while no report comes. begin() resets the clock and the state, and end()
 * stops the timer. The clock is the `now` function given to the constructor.
 */
#include "app/WorkProgress.h"

#include <QLocale>

WorkProgress::WorkProgress(Display display, std::function<qint64()> now)
    : m_display(std::move(display)), m_now(std::move(now))
{
    m_tick.setInterval(int(intervalMs));
    // Each timer tick runs the same check as report(), so the last status still appears once the
    // delay passes, even when the work sends nothing new.
    QObject::connect(&m_tick, &QTimer::timeout, [this] { showIfDue(); });
}

void WorkProgress::begin()
{
    m_running = true;
    m_stopRequested = false;
    m_startedMs = m_now();
    m_last = {};
    m_tick.start();
}

void WorkProgress::report(const Status &status)
{
    if (!m_running)
        return;
    m_last = status;
    showIfDue();
}

void WorkProgress::showIfDue()
{
    const qint64 now = m_now();
    // Example: with the work started at 1000 and now at 1400, 400 < 500 and nothing shows. At 1500
    // the status shows. A report at 1550 is skipped (50 < 100), and one at 1600 shows.
    if (!m_running || now - m_startedMs < delayMs || (m_shown && now - m_shownMs < intervalMs))
        return;
    m_shown = true;
    m_shownMs = now;
    m_display.show(m_last);
}

void WorkProgress::end()
{
    m_running = false;
    m_tick.stop();
    // hide() is called only after a show(), so work that ends within the delay never touches the
    // display.
    if (m_shown)
        m_display.hide();
    m_shown = false;
}

void WorkProgress::requestStop()
{
    if (m_running)
        m_stopRequested = true;
}

QString WorkProgress::RunText(int document, int documents, qint64 results)
{
    const QLocale english(QLocale::English);
    return u"Document " + english.toString(document) + u" of " + english.toString(documents) + u" · " +
           english.toString(results) + (results == 1 ? u" result" : u" results");
}

QString WorkProgress::ScanText(int folders, int documents)
{
    const QLocale english(QLocale::English);
    return english.toString(folders) + (folders == 1 ? u" folder · " : u" folders · ") + english.toString(documents) +
           (documents == 1 ? u" document found" : u" documents found");
}
