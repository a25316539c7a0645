#include "office/SuiteProcess.h"

#include <QProcess>

#include <windows.h>

SuiteProcess::~SuiteProcess()
{
    release();
}

void SuiteProcess::prepare(QProcess &) {}

void SuiteProcess::adopt(QProcess &process)
{
    release();
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (!job)
        return;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    const HANDLE suite = OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE, DWORD(process.processId()));
    const bool tied = suite && SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits) &&
                      AssignProcessToJobObject(job, suite);
    if (suite)
        CloseHandle(suite);
    if (!tied) {
        CloseHandle(job);
        return;
    }
    m_pid = process.processId();
    m_job = job;
}

// Windows has no gentle ending for a process without windows: both ways end the whole job.
void SuiteProcess::end(bool)
{
    if (void *job = m_job.load())
        TerminateJobObject(HANDLE(job), 1);
}

void SuiteProcess::release()
{
    if (void *job = m_job.exchange(nullptr))
        CloseHandle(HANDLE(job)); // kills what is left of the job
    m_pid = 0;
}
