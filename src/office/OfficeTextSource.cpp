#include "office/OfficeTextSource.h"

#include "office/OfficeSession.h"
#include "office/SuiteProcess.h"
#include "platform/Failure.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#ifndef Q_OS_WIN
#include <langinfo.h>
#endif

namespace {
constexpr int startDeadlineMs = 60000;
constexpr int connectPollMs = 50;

// Waits for a result of the worker, letting the calling thread's events through meanwhile, and
// looking in on the work every few milliseconds.
template<class T> T waitYielding(std::future<T> &result, const std::function<void()> &watch = {})
{
    while (result.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
        if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
            QCoreApplication::processEvents();
        if (watch)
            watch();
    }
    return result.get();
}

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QString shown(const QString &path)
{
    return u'"' + QDir::toNativeSeparators(path) + u'"';
}

QString describeDuration(int milliseconds)
{
    if (milliseconds % 1000 == 0)
        return milliseconds == 1000 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(milliseconds / 1000);
    return QStringLiteral("%1 milliseconds").arg(milliseconds);
}
} // namespace

// Owns the suite's process and the session, and runs every call on its own thread: the suite's
// process is told to end when that thread ends, and the calls into the suite block.
class OfficeTextSource::Worker
{
public:
    Worker(QString pluginPath, std::optional<QString> programFolder)
        : m_pluginPath(std::move(pluginPath)), m_programFolder(std::move(programFolder)), m_thread([this] { loop(); })
    {
    }
    explicit Worker(StandIn standIn)
        : m_programFolder(QString()), m_standIn(std::move(standIn)), m_thread([this] { loop(); })
    {
    }

    ~Worker()
    {
        call([this] {
            stopSuite();
            return 0;
        });
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

    template<class F> auto call(F work, const std::function<void()> &watch = {}) -> decltype(work())
    {
        using Result = decltype(work());
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
        std::future<Result> result = task->get_future();
        {
            std::lock_guard lock(m_mutex);
            m_tasks.emplace_back([task] { (*task)(); });
        }
        m_wake.notify_one();
        return waitYielding(result, watch);
    }

    // On the calling thread, while a document is read: a read that has taken longer than the
    // timeout (besides the settle wait) is ended with the suite's whole process group.
    void watchRead()
    {
        const qint64 since = m_readingSince.load();
        if (since < 0 || m_timedOut.load() || steadyMs() - since <= m_timeoutMs.load() + m_settleMs)
            return;
        m_timedOut = true;
        m_suiteProcess.end(true);
        if (OfficeSession *session = m_reading.load())
            session->abort();
    }

    // On the worker thread: the suite started and connected, or the reason it is not.
    QString ensureRunning()
    {
        if (m_session && m_process && m_process->state() == QProcess::Running)
            return {};
        stopSuite();
        if (!m_programFolder)
            return QStringLiteral("The office suite is not installed on this computer.");
        if (!loadPlugin())
            return m_pluginError;
        return startSuite();
    }

    // On the worker thread.
    OfficeSession::Outcome read(const QString &url, QString &text)
    {
        m_reading = m_session.get();
        m_readingSince = steadyMs();
        const OfficeSession::Outcome outcome = m_session->documentText(url, m_settleMs, text);
        m_readingSince = -1;
        m_reading = nullptr;
        return outcome;
    }

    void stopSuite()
    {
        if (m_session)
            m_session->disconnect();
        if (m_process) {
            m_suiteProcess.end(false);
            if (!m_process->waitForFinished(5000)) {
                m_suiteProcess.end(true);
                m_process->waitForFinished(2000);
            }
            m_process.reset();
        }
        m_suiteProcess.release();
    }

    qint64 processId() const { return m_process ? m_process->processId() : 0; }

    int m_settleMs = 1000;
    std::atomic<int> m_timeoutMs{defaultTimeoutSeconds * 1000};
    std::atomic<bool> m_timedOut{false};

private:
    void loop()
    {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_quit || !m_tasks.empty(); });
                if (m_tasks.empty())
                    return;
                task = std::move(m_tasks.front());
                m_tasks.pop_front();
            }
            task();
        }
    }

    bool loadPlugin()
    {
        if (m_session)
            return true;
        if (m_standIn.makeSession) {
            m_session = m_standIn.makeSession();
            return true;
        }
        // The suite's libraries find their configuration through this, beside them.
        qputenv("URE_BOOTSTRAP",
                QByteArray("vnd.sun.star.pathname:") + QFile::encodeName(*m_programFolder) + "/fundamentalrc");
        // The plugin links the suite's UNO libraries by name. Loaded first from the suite's own
        // folder, they find the libraries they need beside them, wherever the suite is
        // installed; the plugin then takes these. (A link in the system's library folder would
        // not: the UNO libraries look for their companions beside the name they were found by.)
        if (m_unoLibraries.empty()) {
            for (const char *name : {"libuno_sal.so.3", "libuno_cppu.so.3", "libuno_cppuhelpergcc3.so.3"}) {
                auto &library = m_unoLibraries.emplace_back(std::make_unique<QLibrary>(
                    QDir(*m_programFolder).filePath(QString::fromLatin1(name))));
                library->load(); // a failure shows when the plugin itself cannot be loaded
            }
        }
        m_library.setFileName(m_pluginPath);
        const auto create = reinterpret_cast<CreateOfficeSession>(m_library.resolve(createOfficeSessionSymbol));
        if (!create) {
            m_pluginError = u"The office suite cannot be used: " + m_library.errorString();
            return false;
        }
        m_session.reset(create());
        return true;
    }

    QString startSuite()
    {
        if (!m_profile.isValid())
            return QStringLiteral("The office suite cannot be started: no folder for its profile.");
        // The suite asks to be started again once after it sets up a new profile.
        constexpr int restartRequested = 81;
        QString problem;
        for (int attempt = 0; attempt < 3; ++attempt) {
            problem = startOnce();
            if (problem.isEmpty())
                return {};
            if (!m_process || m_process->state() != QProcess::NotRunning || m_process->exitCode() != restartRequested)
                break;
        }
        stopSuite();
        return problem;
    }

    // Starts the suite's own program (not the wrapper that would stand between us and it, and
    // could outlive us) and connects to it.
    QString startOnce()
    {
        m_pipe = QStringLiteral("quillery-%1-%2").arg(QCoreApplication::applicationPid()).arg(++m_starts);
        m_process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
#ifndef Q_OS_WIN
        // File names that are not ASCII need a UTF-8 locale in the suite.
        if (QByteArray(nl_langinfo(CODESET)) != "UTF-8") {
            environment.remove(QStringLiteral("LC_ALL"));
            environment.insert(QStringLiteral("LC_CTYPE"), QStringLiteral("C.UTF-8"));
        }
#endif
        m_process->setProcessEnvironment(environment);
        m_process->setStandardOutputFile(QProcess::nullDevice());
        m_process->setStandardErrorFile(QProcess::nullDevice());
        m_suiteProcess.prepare(*m_process);
        if (m_standIn.makeSession)
            m_process->start(m_standIn.program, m_standIn.arguments);
        else
            m_process->start(
                QDir(*m_programFolder).filePath(QStringLiteral("soffice.bin")),
                {u"-env:UserInstallation=" + QUrl::fromLocalFile(m_profile.path()).toString(QUrl::FullyEncoded),
                 QStringLiteral("--headless"), QStringLiteral("--invisible"), QStringLiteral("--nocrashreport"),
                 QStringLiteral("--nodefault"), QStringLiteral("--nologo"), QStringLiteral("--nofirststartwizard"),
                 QStringLiteral("--norestore"), QStringLiteral("--nolockcheck"),
                 u"--accept=pipe,name=" + m_pipe + u";urp;StarOffice.ComponentContext"});
        if (!m_process->waitForStarted(10000))
            return u"The office suite cannot be started: " + m_process->errorString();
        m_suiteProcess.adopt(*m_process);
        const QDeadlineTimer deadline(startDeadlineMs);
        while (!deadline.hasExpired()) {
            if (m_session->connect(m_pipe))
                return {};
            if (m_process->waitForFinished(connectPollMs))
                return QStringLiteral("The office suite ended before it could be reached (exit code %1).")
                    .arg(m_process->exitCode());
        }
        return QStringLiteral("The office suite did not answer within %1 seconds.").arg(startDeadlineMs / 1000);
    }

    QString m_pluginPath;
    std::optional<QString> m_programFolder;
    StandIn m_standIn;
    // What the watch on the calling thread reads while a document is read.
    std::atomic<qint64> m_readingSince{-1};
    SuiteProcess m_suiteProcess;
    std::atomic<OfficeSession *> m_reading{nullptr};
    std::vector<std::unique_ptr<QLibrary>> m_unoLibraries;
    QLibrary m_library;
    QString m_pluginError;
    std::unique_ptr<OfficeSession> m_session;
    std::unique_ptr<QProcess> m_process;
    QTemporaryDir m_profile;
    QString m_pipe;
    int m_starts = 0;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    bool m_quit = false;
    std::thread m_thread; // last: started once everything above exists
};

OfficeTextSource::OfficeTextSource(QString pluginPath, std::optional<QString> programFolder)
    : m_worker(std::make_unique<Worker>(std::move(pluginPath), std::move(programFolder)))
{
}

OfficeTextSource::OfficeTextSource(StandIn standIn) : m_worker(std::make_unique<Worker>(std::move(standIn))) {}

OfficeTextSource::~OfficeTextSource() = default;

void OfficeTextSource::setTimeoutMilliseconds(int milliseconds)
{
    m_worker->m_timeoutMs = milliseconds;
}

QString OfficeTextSource::DefaultPluginPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quillery_office_uno.so"));
}

void OfficeTextSource::setSettleMilliseconds(int milliseconds)
{
    m_worker->call([&] {
        m_worker->m_settleMs = milliseconds;
        return 0;
    });
}

qint64 OfficeTextSource::suiteProcessId()
{
    return m_worker->call([&] { return m_worker->processId(); });
}

bool OfficeTextSource::isAvailable()
{
    return m_worker->call([&] { return m_worker->ensureRunning().isEmpty(); });
}

QString OfficeTextSource::documentText(const QString &path)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists())
        throw Failure(u"The file " + shown(path) + u" does not exist.");
    if (file.isDir())
        throw Failure(shown(path) + u" is a folder, not a document.");
    // A file URL with every special character escaped, so names with "#", "%" or "?" load.
    const QString url = QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded);
    struct Result
    {
        QString problem; // the suite cannot be used
        OfficeSession::Outcome outcome = OfficeSession::Outcome::DocumentFailed;
        QString text;
        bool timedOut = false;
    };
    const Result result = m_worker->call(
        [&] {
            Result attempt;
            m_worker->m_timedOut = false;
            // A suite that dies is started again, once for this document; one that was ended
            // for taking too long is not, the next document starts it afresh.
            for (int tries = 0; tries < 2; ++tries) {
                attempt.problem = m_worker->ensureRunning();
                if (!attempt.problem.isEmpty())
                    return attempt;
                attempt.outcome = m_worker->read(url, attempt.text);
                if (m_worker->m_timedOut) {
                    m_worker->stopSuite();
                    attempt.timedOut = true;
                    return attempt;
                }
                if (attempt.outcome != OfficeSession::Outcome::ConnectionLost)
                    return attempt;
                m_worker->stopSuite();
            }
            return attempt;
        },
        [this] { m_worker->watchRead(); });
    if (result.timedOut)
        throw Failure(shown(path) + QStringLiteral(" kept the office suite busy for more than %1; it was stopped, "
                                                   "and the next document starts it afresh.")
                                        .arg(describeDuration(m_worker->m_timeoutMs)));
    if (!result.problem.isEmpty())
        throw Failure(result.problem + u" (reading " + shown(path) + u')');
    switch (result.outcome) {
    case OfficeSession::Outcome::Text:
        return result.text;
    case OfficeSession::Outcome::ConnectionLost:
        throw Failure(u"The office suite stopped while reading " + shown(path) + u": " + result.text);
    case OfficeSession::Outcome::DocumentFailed:
        break;
    }
    throw Failure(shown(path) + u" cannot be read: " + result.text);
}
