// What the running player does with the arguments of a later start: shows its window for a
// plain start, plays a file or URL, imports a favorites file with the import command's
// question, or carries out a headless command on its own favorites manager. Requests are
// carried out one at a time in the order they came. While a dialog or menu of the player is
// open (the user is in the middle of a command of their own), a request that would change the
// favorites or what plays is refused at once as busy rather than kept for later: the start
// that sent it reports that, and nothing happens behind the user's back when the dialog
// closes. Requests that only read the favorites, and a plain start, are carried out at once.
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <deque>

#include "cli/CommandLine.h"
#include "instance/InstanceServer.h"

class PlayerSession;

// Whether the command changes the favorites (or asks the user to), as opposed to reading them.
bool ChangesFavorites(const Command& command);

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
    void CarryOut(Request request);
    // Answers an Open once the player has either started the clip or failed to.
    void AnswerWhenOpened(InstanceServer::Done done);
    void ShowWindow();

    PlayerSession& session_;
    std::deque<Request> waiting_;
    QTimer next_;
    int running_ = 0;  // requests being carried out (a dialog of one may take further ones)
};
