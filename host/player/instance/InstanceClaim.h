// One instance per user: a start either hands its arguments to the instance that runs already
// and takes that instance's result, or takes the instance lock and becomes the instance others
// hand theirs to (a player, or a start running one headless command). A socket left by an
// instance that crashed is replaced under the lock; a start that finds the instance busy
// (starting, or running a single command) asks again until it is free or the lock is free.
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
        Alone,       // no channel can be used (warning says why): run without one, changing
                     // nothing, since a running player may not be told apart from none
        Failed,      // the instance could not be reached in time: result says why
    };
    Outcome outcome = Outcome::Alone;
    CommandResult result;
    std::unique_ptr<InstanceServer> server;
    QString warning;
};

struct ClaimTimes {
    int busyRetryMs = 100;
    int busyLimitMs = 60000;    // then the start gives up
    int silentLimitMs = 5000;   // the lock held, nobody listening: then the start gives up
    int answerLimitMs = 30000;  // for the running player to accept the request
};

InstanceClaim ClaimInstance(const InstanceAddress& address, const QStringList& arguments,
                            const ClaimTimes& times = ClaimTimes());
