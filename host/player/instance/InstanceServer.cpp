/*
 * Accepts connections on the instance socket and passes their requests to the handler. Accept
 * checks the user of each new peer and connects its signals; Read runs whenever bytes arrive,
 * until one whole request is there, then answers Busy or Accepted. The result follows through the
 * callback given to the handler, possibly much later, and the connection is closed after it.
 */
#include "instance/InstanceServer.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QDataStream>
#include <QFile>
#include <QLocalSocket>
#include <QPointer>
#include <QVariant>

#include "instance/InstanceProtocol.h"

namespace protocol = instance_protocol;

bool PeerUser(qintptr socketDescriptor, unsigned* user) {
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    // SO_PEERCRED asks the kernel who connected, so the answer does not rest on anything the peer
    // sends.
    if (getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials,
                   &size) != 0 ||
        size != sizeof credentials) {
        return false;
    }
    *user = credentials.uid;
    return true;
}

InstanceServer::InstanceServer() {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] { Accept(); });
}

InstanceServer::~InstanceServer() {
    server_.close();
}

bool InstanceServer::Listen(const InstanceAddress& address, QString* error) {
    // Only a socket of this user is removed. Without the lock held by the caller, this could
    // delete the socket of a start that has just begun to listen.
    if (InspectSocket(address.socketPath) == SocketState::Ours) {
        QFile::remove(address.socketPath);  // nobody answered there: a player that crashed
    }
    if (!server_.listen(address.socketPath)) {
        *error = server_.errorString();
        return false;
    }
    return true;
}

void InstanceServer::Accept() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        unsigned user = 0;
        if (!PeerUser(socket->socketDescriptor(), &user) || user != geteuid()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        // Bytes that came before readyRead was connected may cause no further signal, so they are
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
        // An incomplete request stays buffered, and one with more than 1048576 bytes waiting is
        // dropped.
        if (socket->bytesAvailable() > protocol::kLongestRequest) {
            socket->abort();
        }
        return;
    }
    if (!valid) {
        socket->abort();
        return;
    }
    // Set before the handler runs, so bytes that arrive meanwhile do not start a second request.
    socket->setProperty("favplayerRequest", true);
    if (!handler_) {
        socket->write(protocol::ReplyMessage(protocol::Reply::Busy));
        socket->disconnectFromServer();
        return;
    }
    socket->write(protocol::ReplyMessage(protocol::Reply::Accepted));
    // Sent before the handler starts, which may take long; once the other side has read Accepted,
    // it waits without a time limit.
    socket->flush();
    // The start may be gone before the result is ready; its socket is then deleted, the pointer
    // reads null and the result is dropped.
    QPointer<QLocalSocket> peer(socket);
    handler_(arguments, [peer](const CommandResult& result) {
        if (peer) {
            peer->write(protocol::ReplyMessage(protocol::Reply::Result, result));
            peer->disconnectFromServer();
        }
    });
}
