#pragma once

#include "office/TextSource.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class OfficeSession;

// Reads documents through an installed office suite: our own headless instance with a private
// profile, reached over a named pipe by a plugin that links the suite's libraries. All calls
// run on one worker thread that owns the suite's process, while the calling thread keeps
// handling window events. A suite that dies is started again once per document. A document
// that keeps the suite busy longer than the timeout fails, and the suite is ended and started
// afresh for the next one.
class OfficeTextSource final : public TextSource
{
public:
    static constexpr int defaultTimeoutSeconds = 60;

    // The plugin file and the suite's program folder (nothing: the suite is missing).
    OfficeTextSource(QString pluginPath, std::optional<QString> programFolder);
    // A stand-in for the suite (tests): the session the plugin would make, and the program run
    // in the suite's place, in a process group of its own.
    struct StandIn
    {
        std::function<std::unique_ptr<OfficeSession>()> makeSession;
        QString program;
        QStringList arguments;
    };
    explicit OfficeTextSource(StandIn standIn);
    ~OfficeTextSource() override;

    // Text with paragraph ends CR LF and line breaks LF, read with the document held open for
    // the settle time; throws Failure naming the file.
    QString documentText(const QString &path) override;
    // Whether the suite can be started and reached.
    bool isAvailable() override;

    // How long each document stays open after its text is read (one second unless changed).
    void setSettleMilliseconds(int milliseconds);
    // How long the suite may take over one document, besides that wait.
    void setTimeoutMilliseconds(int milliseconds);
    // The suite's process, or 0 when it is not running.
    qint64 suiteProcessId();

    // The plugin beside the program.
    static QString DefaultPluginPath();

private:
    class Worker;
    std::unique_ptr<Worker> m_worker;
};
