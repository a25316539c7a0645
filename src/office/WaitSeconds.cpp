#include "office/WaitSeconds.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>

void WaitSeconds(double seconds)
{
    const QDeadlineTimer deadline(qint64(seconds * 1000.0), Qt::PreciseTimer);
    if (!QCoreApplication::instance()) {
        while (!deadline.hasExpired())
            QThread::msleep(quint64(std::max<qint64>(1, deadline.remainingTime())));
        return;
    }
    // A timer wakes the loop when the time is up; until then it sleeps in the event loop.
    QTimer wakeUp;
    wakeUp.setSingleShot(true);
    wakeUp.setTimerType(Qt::PreciseTimer);
    wakeUp.start(int(std::max<qint64>(0, deadline.remainingTime())));
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
}
