#pragma once

#include <QtGlobal>

#include <atomic>

class QProcess;

// The office suite's process as Quillery holds it: it ends when Quillery ends, even by a crash,
// and it is ended together with every process it started. On POSIX the suite runs in a process
// group of its own and is told of its parent's death; on Windows it runs in a job object that
// kills its processes when the job's last handle (ours) closes.
class SuiteProcess
{
public:
    SuiteProcess() = default;
    SuiteProcess(const SuiteProcess &) = delete;
    SuiteProcess &operator=(const SuiteProcess &) = delete;
    ~SuiteProcess();

    // Before the process starts.
    void prepare(QProcess &process);
    // Once it has started.
    void adopt(QProcess &process);
    // Ends the process and what it started: asked to end, or killed when `force`. Safe from any
    // thread while the process is adopted.
    void end(bool force);
    // After the process has ended (or failed to start).
    void release();

private:
    std::atomic<qint64> m_pid{0};
    std::atomic<void *> m_job{nullptr}; // Windows: the job object's handle
};
