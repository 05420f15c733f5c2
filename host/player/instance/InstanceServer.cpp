/*
 * Listens for later starts of the same user, reads one request from each connection and sends back
 * the replies. Listen must be given a held lock, and keeps it so that the socket is replaced and
 * later removed under it. Accept checks who is calling and connects the socket's signals, Read
 * waits for a whole request, and the handler gets a callback that sends the result whenever it is
 * ready.
 */
#include "instance/InstanceServer.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include <QDataStream>
#include <QFile>
#include <QLocalSocket>
#include <QPointer>
#include <QVariant>

#include "instance/InstanceProtocol.h"

namespace protocol = instance_protocol;

// The kernel supplies these credentials, not the peer's messages. A size other than the struct's
// counts as a failure, since the user id might not be filled in.
bool PeerUser(qintptr socketDescriptor, unsigned* user) {
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    if (getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials,
                   &size) != 0 ||
        size != sizeof credentials) {
        return false;
    }
    *user = credentials.uid;
    return true;
}

InstanceServer::InstanceServer() {
    // Has to be set before listen, which creates the socket with these permissions.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] { Accept(); });
}

InstanceServer::~InstanceServer() {
    server_.close();  // removes the socket, while the lock is still held
    lock_.reset();
}

bool InstanceServer::Listen(const InstanceAddress& address, std::unique_ptr<InstanceLock> lock,
                            QString* error) {
    if (!lock || !lock->Held()) {
        *error = QStringLiteral("the instance lock is not held");
        return false;
    }
    switch (InspectSocket(address.socketPath)) {
        case SocketState::Ours:
            // Whoever made it held the lock and is gone: an instance that crashed.
            if (unlink(QFile::encodeName(address.socketPath).constData()) != 0 && errno != ENOENT) {
                *error = QStringLiteral("cannot remove the stale socket");
                return false;
            }
            break;
        case SocketState::Foreign:
            *error = QStringLiteral("%1 is not this user's socket").arg(address.socketPath);
            return false;
        case SocketState::Missing:
            break;
    }
    if (!server_.listen(address.socketPath)) {
        *error = server_.errorString();
        return false;
    }
    // Kept only on success; on the returns above, the lock is released with the parameter.
    lock_ = std::move(lock);
    return true;
}

void InstanceServer::Accept() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        unsigned user = 0;
        // A peer whose user cannot be told is dropped like a foreign one.
        if (!PeerUser(socket->socketDescriptor(), &user) || user != geteuid()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        // Bytes that came before readyRead was connected may bring no further signal, so they are
        // read now.
        if (socket->bytesAvailable() > 0) {
            Read(socket);
        }
    }
}

void InstanceServer::Read(QLocalSocket* socket) {
    if (socket->property("favplayerRequest").toBool()) {
        return;  // one request a connection
    }
    QDataStream stream(socket);
    stream.setVersion(protocol::kStreamVersion);
    QStringList arguments;
    bool valid = false;
    if (!protocol::ReadRequest(stream, &arguments, &valid)) {
        // An incomplete request stays in the socket and is read from its start on the next signal.
        // Past 1 << 20 = 1048576 bytes it is given up, so that the buffer does not keep growing.
        if (socket->bytesAvailable() > protocol::kLongestRequest) {
            socket->abort();
        }
        return;
    }
    if (!valid) {
        socket->abort();
        return;
    }
    socket->setProperty("favplayerRequest", true);
    if (!handler_) {
        socket->write(protocol::ReplyMessage(protocol::Reply::Busy));
        // Closes only after the pending reply has been written.
        socket->disconnectFromServer();
        return;
    }
    socket->write(protocol::ReplyMessage(protocol::Reply::Accepted));
    // Sends Accepted before the handler runs, which may take long. The start at the other end
    // drops its time limit once it has read it.
    socket->flush();
    // The socket deletes itself on disconnecting, possibly before the result is there; the pointer
    // is then null and the result is dropped.
    QPointer<QLocalSocket> peer(socket);
    handler_(arguments, [peer](const CommandResult& result) {
        if (peer) {
            peer->write(protocol::ReplyMessage(protocol::Reply::Result, result));
            peer->disconnectFromServer();
        }
    });
}
