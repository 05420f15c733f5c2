// One player per user: a start either hands its arguments to the player that runs already and
// takes that player's result, or becomes the player others hand theirs to. A socket nobody
// listens on (a player that crashed) is taken over at once; a start that finds the player busy
// (starting, or running a single command) asks again until it is free.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "cli/FavoritesCommands.h"
#include "instance/InstanceAddress.h"
#include "instance/InstanceServer.h"

struct InstanceClaim {
    enum class Outcome {
        HandedOver,  // the running player carried the arguments out: result
        Instance,    // this start is the player now: server listens (answering Busy until it
                     // has a handler)
        Alone,       // no channel can be used (warning says why): run without one
    };
    Outcome outcome = Outcome::Alone;
    CommandResult result;
    std::unique_ptr<InstanceServer> server;
    QString warning;
};

struct ClaimTimes {
    int busyRetryMs = 100;
    int busyLimitMs = 60000;    // then the start gives up
    int answerLimitMs = 30000;  // for the running player to accept the request
};

InstanceClaim ClaimInstance(const InstanceAddress& address, const QStringList& arguments,
                            const ClaimTimes& times = ClaimTimes());
