/*
 * On POSIX, the suite is tied to Quillery: before exec, the child asks for SIGTERM when its parent
 * dies and leads a new process group, so ending it signals the whole group.
 */
#include "office/SuiteProcess.h"

#include <QProcess>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

SuiteProcess::~SuiteProcess() = default;

void SuiteProcess::prepare(QProcess &process)
{
    process.setChildProcessModifier([] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::setpgid(0, 0);
    });
}

void SuiteProcess::adopt(QProcess &process)
{
    m_pid = process.processId();
}

void SuiteProcess::end(bool force)
{
    // The pid is 0 before adopt and after release; kill with 0 would signal Quillery's own group.
    if (const qint64 pid = m_pid.load(); pid > 0)
        ::kill(-pid_t(pid), force ? SIGKILL : SIGTERM);
}

void SuiteProcess::release()
{
    m_pid = 0;
}
