// The lock that makes a start the user's one instance: instance.lock beside the socket, held
// with flock from the moment a start becomes the instance until it has removed its socket at
// the end. Only the holder creates or removes the socket, so a start that finds the lock free
// knows that any socket left there is stale, and one that finds it held knows an instance runs
// (or is just starting or ending) and asks it instead.
#pragma once

#include <QString>

class InstanceLock {
public:
    // Opens (creating) the lock file; a path that is no regular file of this user is refused.
    explicit InstanceLock(const QString& path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Why the lock cannot be used at all; empty when it can.
    const QString& Problem() const { return problem_; }
    // Takes the lock if nobody holds it; never waits.
    bool TryTake();
    bool Held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
    QString problem_;
};
