#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

// One Quillery window per user for documents: a start with documents while a window runs hands
// them to that window over a local socket in the user's runtime folder, and ends. The window's
// instance listens. Both ends check that the other runs as the same user.
class DocumentHandOver : public QObject
{
public:
    explicit DocumentHandOver(QString socketPath = DefaultSocketPath(), QObject *parent = nullptr);
    ~DocumentHandOver() override;

    // The socket in the user's runtime folder (XDG_RUNTIME_DIR, or Qt's private stand-in); on
    // Windows, a named pipe named after the user's temporary folder.
    static QString DefaultSocketPath();

    enum class Start { HandedOver, Listening, Alone };
    // With documents: hands them to a running window when there is one (HandedOver). Otherwise,
    // and when there are none, listens for later starts unless another window already does
    // (Listening or Alone). Two starts at once take turns, so only one of them listens.
    Start start(const QStringList &arguments, const QString &workingFolder);

    // The running window's file list, or nothing when no window listens.
    std::optional<QStringList> runningFileList();

    // What the "list" request answers while listening.
    void setFileList(std::function<QStringList()> entries) { m_fileList = std::move(entries); }

    // Takes the documents of later starts; the token, when the desktop gave one, lets the window
    // come to the front. Documents that came before there was a receiver (during start-up) are
    // handed to it at once, in order.
    using Receiver = std::function<void(const QStringList &arguments, const QString &workingFolder,
                                        const QString &activationToken)>;
    void setReceiver(Receiver receiver);

private:
    struct Arrival
    {
        QStringList arguments;
        QString workingFolder;
        QString activationToken;
    };
    void arrived(Arrival arrival);

    bool connectToRunning(QLocalSocket &socket) const;
    void serve(QLocalSocket *socket);

    QString m_socketPath;
    QLocalServer *m_server = nullptr;
    std::function<QStringList()> m_fileList;
    Receiver m_receiver;
    QList<Arrival> m_kept;
};
