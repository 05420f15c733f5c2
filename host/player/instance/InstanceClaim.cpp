/*
 * Decides whether this start hands its arguments over, becomes the player or runs alone.
 * ClaimInstance loops: it inspects the socket, asks whoever listens there through Ask, and if
 * nobody does, takes the lock, looks again and listens. Busy answers, and a socket that another
 * start took over meanwhile, lead to a pause and another round until the busy limit has passed.
 * Errors met while asking come back as a failed result, while errors in setting up the channel
 * leave the outcome at Alone with a warning.
 */
#include "instance/InstanceClaim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QThread>

#include "instance/InstanceProtocol.h"

namespace protocol = instance_protocol;

namespace {

constexpr int kConnectMs = 2000;

enum class Answer { NotRunning, Busy, Answered };

// Held while a start makes sure nobody listens and then listens itself, so that two starts
// never both take a stale socket over.
class TakeOverLock {
public:
    // flock waits without a time limit while another start holds the lock. A failure of either
    // call leaves fd_ at -1, which held() reports.
    explicit TakeOverLock(const QString& path)
        : fd_(open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (fd_ >= 0 && flock(fd_, LOCK_EX) != 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~TakeOverLock() {
        if (fd_ >= 0) {
            close(fd_);  // releases the lock
        }
    }
    TakeOverLock(const TakeOverLock&) = delete;
    TakeOverLock& operator=(const TakeOverLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_;
};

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
        // A timeout means somebody may be there but is slow, so the caller asks again; any other
        // error, such as a refused connection, lets it try to take the socket over.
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
        // Complete replies are drained before the connection state is looked at, because Accepted
        // and Result can arrive together and the player disconnects right after its last message.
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
        // The end of the connection counts only once nothing is left to read. After Accepted the
        // arguments may already have been acted on, so this becomes a failed result and not Busy,
        // which would send them a second time.
        if (socket.state() != QLocalSocket::ConnectedState && socket.bytesAvailable() == 0) {
            if (!accepted) {
                return Answer::Busy;  // a start that was ending; it never took the request
            }
            *result = Failed(QStringLiteral("the running favplayer ended before it answered"));
            return Answer::Answered;
        }
        // Once accepted, the request may wait for the user (a question the player asks).
        const int wait = accepted ? -1 : std::max(0, times.answerLimitMs - int(clock.elapsed()));
        // Before Accepted the wait is what remains of the limit: with 30000 ms allowed and 12000
        // gone, at most 18000; after it, -1 waits without end. A false return on a connection that
        // has closed is no timeout and goes round to the check above.
        if (!socket.waitForReadyRead(wait) && socket.state() == QLocalSocket::ConnectedState) {
            *result = Failed(QStringLiteral("the running favplayer does not answer"));
            return Answer::Answered;
        }
    }
}

// Whether a player listens at path (one too busy to take the connection at once counts).
bool Listening(const QString& path) {
    QLocalSocket probe;
    probe.connectToServer(path);
    const bool connected = probe.waitForConnected(kConnectMs);
    const bool busy = !connected && probe.error() == QLocalSocket::SocketTimeoutError;
    // The probe sends no request, so the player it reaches has nothing to carry out.
    probe.abort();
    return connected || busy;
}

}  // namespace

InstanceClaim ClaimInstance(const InstanceAddress& address, const QStringList& arguments,
                            const ClaimTimes& times) {
    InstanceClaim claim;
    if (!address.usable()) {
        // The outcome stays at its default, Alone, here and at the other returns that set only a
        // warning.
        claim.warning = address.problem;
        return claim;
    }
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const SocketState state = InspectSocket(address.socketPath);
        if (state == SocketState::Foreign) {
            claim.warning = QStringLiteral("%1 is not this user's socket").arg(address.socketPath);
            return claim;
        }
        Answer answer = Answer::NotRunning;
        if (state == SocketState::Ours) {
            answer = Ask(address.socketPath, arguments, times, &claim.result);
        }
        if (answer == Answer::Answered) {
            claim.outcome = InstanceClaim::Outcome::HandedOver;
            return claim;
        }
        if (answer == Answer::NotRunning) {
            // The lock lives to the end of this block, so it is released before the pause below
            // and on every way out. Listen runs while it is held, so the next start to get the
            // lock finds a socket that answers.
            TakeOverLock lock(address.lockPath);
            if (!lock.held()) {
                claim.warning = QStringLiteral("cannot lock %1").arg(address.lockPath);
                return claim;
            }
            // Another start may have taken the socket over while this one waited for the lock.
            const SocketState now = InspectSocket(address.socketPath);
            if (now == SocketState::Foreign) {
                continue;  // reported by the next round
            }
            // The first look was made without the lock and may be out of date. If somebody listens
            // by now, nothing is removed, and after the pause the next round asks that player.
            if (now == SocketState::Missing || !Listening(address.socketPath)) {
                auto server = std::make_unique<InstanceServer>();
                QString error;
                if (!server->Listen(address, &error)) {
                    claim.warning =
                        QStringLiteral("cannot listen at %1: %2").arg(address.socketPath, error);
                    return claim;
                }
                claim.outcome = InstanceClaim::Outcome::Instance;
                claim.server = std::move(server);
                return claim;
            }
        }
        // Tested after a try, so even a limit of 0 asks once. The time is not exact, as a single
        // try can itself wait for a connection or an answer.
        if (clock.elapsed() > times.busyLimitMs) {
            claim.outcome = InstanceClaim::Outcome::HandedOver;
            claim.result = Failed(QStringLiteral("the running favplayer stays busy; try again"));
            return claim;
        }
        QThread::msleep(static_cast<unsigned long>(times.busyRetryMs));
    }
}
