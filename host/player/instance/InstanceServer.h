// The running player's end of the instance socket: takes requests of this user's later starts
// (a peer of any other user is dropped before anything is read), and answers each with the
// result of carrying it out. Until it has a handler (while the player starts, or in a start
// that runs one command) every request is answered Busy, and the start asks again.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

#include "cli/FavoritesCommands.h"
#include "instance/InstanceAddress.h"
#include "instance/InstanceLock.h"

class QLocalSocket;

class InstanceServer final : public QObject {
public:
    // Carries out a request; done may be called later, from the message loop.
    using Done = std::function<void(const CommandResult&)>;
    using Handler = std::function<void(const QStringList& arguments, Done done)>;

    InstanceServer();
    ~InstanceServer() override;

    // Listens at the address's socket under the address's lock, which the caller took and the
    // server keeps until it has removed the socket again. A socket of this user found there is
    // stale (its instance ended without removing it) and is replaced. False with the reason.
    bool Listen(const InstanceAddress& address, std::unique_ptr<InstanceLock> lock, QString* error);
    void SetHandler(Handler handler) { handler_ = std::move(handler); }
    QString SocketPath() const { return server_.fullServerName(); }

private:
    void Accept();
    void Read(QLocalSocket* socket);

    std::unique_ptr<InstanceLock> lock_;
    QLocalServer server_;
    Handler handler_;
};

// The user id of the process at the other end of a connected local socket; false when it
// cannot be told.
bool PeerUser(qintptr socketDescriptor, unsigned* user);
