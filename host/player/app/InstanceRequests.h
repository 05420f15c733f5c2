// What the running player does with the arguments of a later start: shows its window for a
// plain start, plays a file or URL, imports a favorites file with the import command's
// question, or carries out a headless command on its own favorites manager. Requests wait
// while a dialog or menu of the player is open, so that none runs inside a command of the user,
// and are carried out one at a time in the order they came.
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <deque>

#include "cli/CommandLine.h"
#include "instance/InstanceServer.h"

class PlayerSession;

class InstanceRequests final : public QObject {
public:
    explicit InstanceRequests(PlayerSession& session);

    // An InstanceServer handler.
    void Take(const QStringList& arguments, InstanceServer::Done done);
    // Carries a command out now; what the start's own command uses too.
    CommandResult Carry(const Command& command);

private:
    struct Request {
        Command command;
        InstanceServer::Done done;
    };
    void RunWaiting();
    void ShowWindow();

    PlayerSession& session_;
    std::deque<Request> waiting_;
    QTimer retry_;
    bool running_ = false;
};
