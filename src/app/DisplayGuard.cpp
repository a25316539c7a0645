/*
 * Holds back every Qt message below fatal while a guard lives and replays them in order when it is
 * destroyed. A fatal message instead prints the guard's no-display line to stderr and ends the
 * process at once with status 1. The handler is a plain function, so it reaches the guard through
 * the file-wide active pointer; only the latest guard receives messages.
 */
#include "app/DisplayGuard.h"

#include <cstdio>
#include <cstdlib>

namespace {
DisplayGuard *active = nullptr;
} // namespace

DisplayGuard::DisplayGuard(QString noDisplayLine) : m_noDisplayLine(std::move(noDisplayLine))
{
    active = this;
    // The previous handler is kept so the destructor can put it back before replaying the held
    // messages.
    m_previous = qInstallMessageHandler(&DisplayGuard::handle);
}

DisplayGuard::~DisplayGuard()
{
    qInstallMessageHandler(m_previous);
    active = nullptr;
    for (const Held &held : m_held)
        qt_message_output(held.type, QMessageLogContext(), held.message);
}

void DisplayGuard::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    Q_UNUSED(context);
    if (type != QtFatalMsg) {
        active->m_held.push_back({type, message});
        return;
    }
    std::fputs(qUtf8Printable(active->m_noDisplayLine + u'\n'), stderr);
    std::fflush(stderr);
    // Nothing of the half-made application may run its clean-up: leave at once.
    std::_Exit(1);
}
