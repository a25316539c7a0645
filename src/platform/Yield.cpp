/*
 * Throttles event processing: a call within 5 ms of the last processed one returns at once unless
 * the test switch is set. The timer starts invalid, so the first call always processes.
 */
#include "platform/Yield.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {
constexpr qint64 minimumIntervalMs = 5;
bool alwaysProcess = false;

QElapsedTimer &sinceLastYield()
{
    static QElapsedTimer timer;
    return timer;
}
} // namespace

void YieldToWindowSystem()
{
    QElapsedTimer &timer = sinceLastYield();
    if (!alwaysProcess && timer.isValid() && timer.elapsed() < minimumIntervalMs)
        return;
    QCoreApplication::processEvents();
    timer.start();
}

void setYieldAlwaysProcesses(bool always)
{
    alwaysProcess = always;
}
