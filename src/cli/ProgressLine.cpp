/*
 * Draws a self-rewriting progress line on a terminal using a carriage return and an erase-to-end
 * escape. Update is throttled by an elapsed-time clock started at construction. Print and the
 * destructor first erase any drawn line, so other output never lands on top of it.
 */
#include "cli/ProgressLine.h"

#include <QLocale>

#include <unistd.h>

namespace {
constexpr qint64 redrawIntervalMs = 100;

QString duration(qint64 seconds)
{
    // An hour or more shows hours: 3725 s gives "1:02:05". Less than that gives minutes and
    // seconds: 125 s gives "2:05".
    if (seconds >= 3600)
        return QStringLiteral("%1:%2:%3")
            .arg(seconds / 3600)
            .arg(seconds / 60 % 60, 2, 10, QChar(u'0'))
            .arg(seconds % 60, 2, 10, QChar(u'0'));
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QChar(u'0'));
}
} // namespace

bool IsTerminal(std::FILE *stream)
{
    return isatty(fileno(stream)) == 1;
}

ProgressLine::ProgressLine(std::FILE *terminal, qsizetype total, bool enabled)
    : m_terminal(terminal), m_total(total), m_enabled(enabled)
{
    m_clock.start();
}

ProgressLine::~ProgressLine()
{
    clear();
}

QString ProgressLine::text(qsizetype documentsDone, qsizetype total, qint64 results, qint64 elapsedMs)
{
    // A fixed English locale keeps the separators the same whatever the user's locale is.
    const QLocale locale(QLocale::English);
    QString line = locale.toString(documentsDone) + u" of " + locale.toString(total) + u" documents · " +
                   locale.toString(results) + (results == 1 ? u" result" : u" results");
    // The rate and the time left appear only once something is done and time has passed, which
    // keeps the division below from dividing by zero.
    if (documentsDone > 0 && elapsedMs > 0) {
        const double perSecond = double(documentsDone) * 1000.0 / double(elapsedMs);
        // Rates below 10 per second keep one decimal.
        line += u" · " + locale.toString(perSecond, 'f', perSecond < 10 ? 1 : 0) + u" documents/s";
        // The time left is rounded to the nearest second: 40 of 100 in 8000 ms gives 5/s, so 60 /
        // 5 = 12 and the line shows "0:12 left".
        const auto left = qint64(double(total - documentsDone) / perSecond + 0.5);
        line += u" · " + duration(left) + u" left";
    }
    return line;
}

void ProgressLine::update(qsizetype documentsDone, qint64 results)
{
    if (!m_enabled)
        return;
    const qint64 now = m_clock.elapsed();
    // The first update draws at once, because m_lastDrawMs starts at -1.
    if (m_lastDrawMs >= 0 && now - m_lastDrawMs < redrawIntervalMs)
        return;
    m_lastDrawMs = now;
    // Back to the start of the line, the new text, and the rest of the old one erased.
    const QByteArray line = "\r" + text(documentsDone, m_total, results, now).toUtf8() + "\x1b[K";
    std::fwrite(line.constData(), 1, std::size_t(line.size()), m_terminal);
    std::fflush(m_terminal);
    m_drawn = true;
}

void ProgressLine::clear()
{
    if (!m_drawn)
        return;
    std::fputs("\r\x1b[K", m_terminal);
    std::fflush(m_terminal);
    m_drawn = false;
}

void ProgressLine::print(const QByteArray &line)
{
    clear();
    std::fwrite(line.constData(), 1, std::size_t(line.size()), m_terminal);
    std::fflush(m_terminal);
    // Forgetting the last draw time lets the next update redraw at once, so the progress line
    // returns right below the printed line.
    m_lastDrawMs = -1;
}
