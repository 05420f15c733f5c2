// The running player's end of the instance socket: takes requests of this user's later starts
// (a peer of any other user is dropped before anything is read), and answers each with the
// result of carrying it out. Until it has a handler (while the player starts, or in a start
// that runs one command) every request is answered Busy, and the start asks again.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>
#include <functional>

#include "cli/FavoritesCommands.h"
#include "instance/InstanceAddress.h"

class QLocalSocket;

class InstanceServer final : public QObject {
public:
    // Carries out a request; done may be called later, from the message loop.
    using Done = std::function<void(const CommandResult&)>;
    using Handler = std::function<void(const QStringList& arguments, Done done)>;

    InstanceServer();
    ~InstanceServer() override;

    // Listens at the address's socket, removing a stale one first (the caller holds the
    // address's lock). False with the reason.
    bool Listen(const InstanceAddress& address, QString* error);
    void SetHandler(Handler handler) { handler_ = std::move(handler); }
    QString SocketPath() const { return server_.fullServerName(); }

private:
    void Accept();
    void Read(QLocalSocket* socket);

    QLocalServer server_;
    Handler handler_;
};

// The user id of the process at the other end of a connected local socket; false when it
// cannot be told.
bool PeerUser(qintptr socketDescriptor, unsigned* user);
