/*
 * Holds an flock on a file of this user for as long as the object lives. The constructor opens and
 * checks the file, TryTake locks it without waiting, and the destructor lets go by closing it.
 */
#include "instance/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QFile>

InstanceLock::InstanceLock(const QString& path) {
    // O_NOFOLLOW: a link planted at the path is never followed to a file elsewhere.
    fd_ = open(QFile::encodeName(path).constData(),
               O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd_ < 0) {
        problem_ = QStringLiteral("cannot open %1").arg(path);
        return;
    }
    struct stat status {};
    // Checks the open descriptor and not the path, so the file checked is the one that gets
    // locked.
    if (fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid()) {
        problem_ = QStringLiteral("%1 is not this user's lock file").arg(path);
        close(fd_);
        fd_ = -1;
    }
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) {
        close(fd_);  // releases the lock
    }
}

bool InstanceLock::TryTake() {
    if (fd_ < 0) {
        return false;
    }
    if (!held_) {
        int result = 0;
        do {
            // A signal can interrupt the call, which says nothing about the lock, so it is tried
            // again.
            result = flock(fd_, LOCK_EX | LOCK_NB);
        } while (result != 0 && errno == EINTR);
        held_ = result == 0;
    }
    return held_;
}
