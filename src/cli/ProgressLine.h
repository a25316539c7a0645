#pragma once

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

// One line on a terminal that rewrites itself: documents done of the total, results so far,
// the rate and the time left. Redrawn at most ten times a second; cleared at the end.
class ProgressLine
{
public:
    // Draws nothing when `enabled` is false.
    ProgressLine(std::FILE *terminal, qsizetype total, bool enabled);
    ~ProgressLine();

    void update(qsizetype documentsDone, qint64 results);
    // Writes a line of its own (a failure) above the progress line, which is drawn again at the
    // next update.
    void print(const QByteArray &line);

    // The line's text for these counts after this many milliseconds.
    static QString text(qsizetype documentsDone, qsizetype total, qint64 results, qint64 elapsedMs);

private:
    void clear();

    std::FILE *m_terminal;
    qsizetype m_total;
    bool m_enabled;
    bool m_drawn = false;
    QElapsedTimer m_clock;
    qint64 m_lastDrawMs = -1;
};

// Whether the stream is a terminal, where a progress line belongs.
bool IsTerminal(std::FILE *stream);
