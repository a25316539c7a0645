#include "platform/DocumentHandOver.h"

#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <utility>

#ifdef Q_OS_LINUX
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {
constexpr quint32 magic = 0x51554C31; // "QUL1"
constexpr int connectMs = 1000;
constexpr int replyMs = 10000;

// The peer must run as this user. On Windows the pipe admits only this user already.
bool peerIsThisUser(const QLocalSocket &socket)
{
#ifdef Q_OS_LINUX
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
           credentials.uid == geteuid();
#else
    Q_UNUSED(socket);
    return true;
#endif
}

QString activationToken()
{
    // Wayland's activation token, or X11's start-up notification id, from the launcher.
    const QByteArray wayland = qgetenv("XDG_ACTIVATION_TOKEN");
    return QString::fromUtf8(wayland.isEmpty() ? qgetenv("DESKTOP_STARTUP_ID") : wayland);
}

// Reads one whole message, waiting for its bytes; false when it does not come in time.
template<class... Values> bool receive(QLocalSocket &socket, Values &...values)
{
    QDataStream stream(&socket);
    for (;;) {
        stream.startTransaction();
        (stream >> ... >> values);
        if (stream.commitTransaction())
            return true;
        if (stream.status() != QDataStream::ReadPastEnd || !socket.waitForReadyRead(replyMs))
            return false;
    }
}
} // namespace

DocumentHandOver::DocumentHandOver(QString socketPath, QObject *parent)
    : QObject(parent), m_socketPath(std::move(socketPath))
{
}

DocumentHandOver::~DocumentHandOver() = default;

QString DocumentHandOver::DefaultSocketPath()
{
#ifdef Q_OS_WIN
    // A named pipe, named after the user's own temporary folder so that each user has one; the
    // lock file beside it goes there too. The pipe admits only this user.
    const auto folder = QStandardPaths::TempLocation;
#else
    const auto folder = QStandardPaths::RuntimeLocation;
#endif
    return QDir(QStandardPaths::writableLocation(folder)).filePath(QStringLiteral("quillery-window"));
}

bool DocumentHandOver::connectToRunning(QLocalSocket &socket) const
{
    socket.connectToServer(m_socketPath);
    return socket.waitForConnected(connectMs) && peerIsThisUser(socket);
}

DocumentHandOver::Start DocumentHandOver::start(const QStringList &arguments, const QString &workingFolder)
{
    QLockFile turn(m_socketPath + u".lock");
    turn.tryLock(replyMs);
    QLocalSocket socket;
    if (connectToRunning(socket)) {
        if (arguments.isEmpty())
            return Start::Alone;
        QDataStream stream(&socket);
        stream << magic << QStringLiteral("open") << arguments << workingFolder << activationToken();
        socket.flush();
        QString answer;
        if (receive(socket, answer) && answer == u"ok")
            return Start::HandedOver;
        // A window that does not answer keeps nothing of ours: open our own.
    }
    socket.abort();
    // Nobody answered: what is there is a socket left by a window that ended without closing it.
    QLocalServer::removeServer(m_socketPath);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_socketPath)) {
        delete m_server;
        m_server = nullptr;
        return Start::Alone;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection())
            serve(socket);
    });
    return Start::Listening;
}

void DocumentHandOver::serve(QLocalSocket *socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!peerIsThisUser(*socket)) {
        socket->abort();
        return;
    }
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        QDataStream stream(socket);
        stream.startTransaction();
        quint32 mark = 0;
        QString request;
        stream >> mark >> request;
        QStringList arguments;
        QString workingFolder;
        QString token;
        if (request == u"open")
            stream >> arguments >> workingFolder >> token;
        if (!stream.commitTransaction())
            return; // the rest of the message is still on its way
        if (mark != magic) {
            socket->abort();
            return;
        }
        if (request == u"open") {
            stream << QStringLiteral("ok");
            socket->flush();
            // Answered first: the sender need not wait while a folder is walked.
            arrived({arguments, workingFolder, token});
        } else if (request == u"list") {
            stream << (m_fileList ? m_fileList() : QStringList());
            socket->flush();
        } else {
            socket->abort();
        }
    });
}

void DocumentHandOver::setReceiver(Receiver receiver)
{
    m_receiver = std::move(receiver);
    for (const Arrival &arrival : std::exchange(m_kept, {}))
        m_receiver(arrival.arguments, arrival.workingFolder, arrival.activationToken);
}

void DocumentHandOver::arrived(Arrival arrival)
{
    if (m_receiver)
        m_receiver(arrival.arguments, arrival.workingFolder, arrival.activationToken);
    else
        m_kept.append(std::move(arrival));
}

std::optional<QStringList> DocumentHandOver::runningFileList()
{
    QLocalSocket socket;
    if (!connectToRunning(socket))
        return std::nullopt;
    QDataStream stream(&socket);
    stream << magic << QStringLiteral("list");
    socket.flush();
    QStringList entries;
    if (!receive(socket, entries))
        return std::nullopt;
    return entries;
}
