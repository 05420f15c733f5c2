/*
 * Settles whether this start becomes the user's instance or hands its arguments to the one that
 * runs. Each round of ClaimInstance tries the lock first, asks at the socket only when another
 * holds the lock, and then waits a little for the lock before the next round. Two clocks bound the
 * rounds: one for the whole claim, one for the time without a sign of life. Ask sorts what happens
 * on the socket into an Answer, which decides between returning and another round.
 */
#include "instance/InstanceClaim.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QThread>

#include "instance/InstanceLock.h"
#include "instance/InstanceProtocol.h"

namespace protocol = instance_protocol;

namespace {

constexpr int kConnectMs = 2000;
constexpr int kLockPollMs = 5;

// Answered ends the claim, even when the result is a failure: the request may have been taken, and
// asking again could carry it out twice. The other two lead to another round.
enum class Answer { NotRunning, Busy, Answered };

CommandResult Failed(const QString& error) {
    CommandResult result;
    result.status = 1;
    result.error = error;
    return result;
}

// Sends the arguments to whoever listens at path.
Answer Ask(const QString& path, const QStringList& arguments, const ClaimTimes& times,
           CommandResult* result) {
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kConnectMs)) {
        const QLocalSocket::LocalSocketError error = socket.error();
        // A connect that times out counts as a sign of life and restarts the silent clock in
        // ClaimInstance; any other failure lets that clock run on.
        return error == QLocalSocket::SocketTimeoutError ? Answer::Busy : Answer::NotRunning;
    }
    socket.write(protocol::RequestMessage(arguments));
    socket.flush();
    QDataStream stream(&socket);
    stream.setVersion(protocol::kStreamVersion);
    bool accepted = false;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        protocol::Reply reply{};
        CommandResult answer;
        // Takes every complete reply before looking at the connection, since Accepted and Result
        // can arrive together and the player disconnects right after its Result.
        while (protocol::ReadReply(stream, &reply, &answer)) {
            if (reply == protocol::Reply::Busy) {
                return Answer::Busy;
            }
            if (reply == protocol::Reply::Accepted) {
                accepted = true;
            } else if (reply == protocol::Reply::Result) {
                *result = answer;
                return Answer::Answered;
            }
        }
        if (socket.state() != QLocalSocket::ConnectedState && socket.bytesAvailable() == 0) {
            if (!accepted) {
                return Answer::Busy;  // a start that was ending; it never took the request
            }
            *result = Failed(QStringLiteral("the running favplayer ended before it answered"));
            return Answer::Answered;
        }
        // Once accepted, the request may wait for the user (a question the player asks).
        const int wait = accepted ? -1 : std::max(0, times.answerLimitMs - int(clock.elapsed()));
        // The limit runs from the sending of the request: with 30000 ms allowed and 12000 gone,
        // this waits 18000 at most. A wait also fails when the peer disconnects; that case goes
        // round to the check above instead of counting as silence.
        if (!socket.waitForReadyRead(wait) && socket.state() == QLocalSocket::ConnectedState) {
            *result = Failed(QStringLiteral("the running favplayer does not answer"));
            return Answer::Answered;
        }
    }
}

// Waits up to ms for the lock to come free, trying it every few milliseconds: the instance
// that holds it may be a start running one command, which takes no requests but ends soon.
bool WaitForLock(InstanceLock& lock, int ms) {
    QElapsedTimer clock;
    clock.start();
    // Tries before it looks at the clock, so even a wait of 0 ms makes one attempt.
    while (!lock.TryTake()) {
        if (clock.elapsed() >= ms) {
            return false;
        }
        QThread::msleep(kLockPollMs);
    }
    return true;
}

}  // namespace

InstanceClaim ClaimInstance(const InstanceAddress& address, const QStringList& arguments,
                            const ClaimTimes& times) {
    InstanceClaim claim;
    // On this and the other returns that set only a warning, the outcome stays Alone, its default.
    if (!address.usable()) {
        claim.warning = address.problem;
        return claim;
    }
    auto lock = std::make_unique<InstanceLock>(address.lockPath);
    if (!lock->Problem().isEmpty()) {
        claim.warning = lock->Problem();
        return claim;
    }
    QElapsedTimer clock;  // since the claim began
    clock.start();
    QElapsedTimer silent;  // since the instance holding the lock last showed it is there
    silent.start();
    for (;;) {
        if (lock->TryTake()) {
            auto server = std::make_unique<InstanceServer>();
            QString error;
            // The lock goes into Listen whatever comes of it. If listening fails, it is released
            // with the argument, so a start that goes on alone does not keep others out.
            if (!server->Listen(address, std::move(lock), &error)) {
                claim.warning =
                    QStringLiteral("cannot listen at %1: %2").arg(address.socketPath, error);
                return claim;
            }
            claim.outcome = InstanceClaim::Outcome::Instance;
            claim.server = std::move(server);
            return claim;
        }
        // A missing socket is no error here: the holder may not listen yet, so the round goes on
        // to the limits below.
        const SocketState state = InspectSocket(address.socketPath);
        if (state == SocketState::Foreign) {
            claim.warning = QStringLiteral("%1 is not this user's socket").arg(address.socketPath);
            return claim;
        }
        if (state == SocketState::Ours) {
            switch (Ask(address.socketPath, arguments, times, &claim.result)) {
                case Answer::Answered:
                    claim.outcome = InstanceClaim::Outcome::HandedOver;
                    return claim;
                case Answer::Busy:
                    // From here only busyLimitMs can end a claim that keeps meeting a busy
                    // instance.
                    silent.restart();
                    break;
                case Answer::NotRunning:
                    break;  // starting or ending, or a holder that never listens
            }
        }
        if (silent.elapsed() > times.silentLimitMs) {
            claim.outcome = InstanceClaim::Outcome::Failed;
            // The seconds are rounded up: 5000 ms reads as 5, and 4500 ms as 5 too.
            claim.result = Failed(
                QStringLiteral("%1 is held by a process that does not answer; gave up after %2 "
                               "seconds")
                    .arg(address.lockPath)
                    .arg((times.silentLimitMs + 999) / 1000));
            return claim;
        }
        if (clock.elapsed() > times.busyLimitMs) {
            claim.outcome = InstanceClaim::Outcome::Failed;
            claim.result = Failed(QStringLiteral("the running favplayer stays busy; try again"));
            return claim;
        }
        // The result can be ignored: once the lock is taken, TryTake at the top of the loop
        // returns true at once.
        WaitForLock(*lock, times.busyRetryMs);
    }
}
