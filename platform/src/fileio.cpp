// Descriptor I/O with the C runtime's flags, text translation, the read-only attribute and share
// modes.
//
// The read-only attribute is the owner-write permission bit. It is checked here rather than left
// to the kernel so that it holds for root too: opening an existing read-only file for writing or
// truncation fails with EACCES. A file created by the open call itself may carry the attribute
// and is still writable through the returned descriptor.
//
// Share modes are emulated with advisory locks, taken non-blocking on every descriptor this file
// opens, so they act among the descriptors opened through the platform, in this process and in
// others:
// - a flock lock: exclusive for _SH_DENYRW, shared for every other mode, so a _SH_DENYRW open
//   fails while any other platform descriptor has the file open and vice versa;
// - for the finer modes, open-file-description record locks on single bytes far beyond any data,
//   one byte each for "open for reading", "open for writing", "denies reading" and "denies
//   writing". An open fails with EACCES when its access is denied by another holder, or when it
//   denies an access another holder has. So _SH_DENYWR admits readers and refuses writers, and
//   _SH_DENYRD the reverse, as on Windows. Two opens racing each other may both be refused, never
//   both admitted.
// Record locks need a descriptor open for reading; a write-only descriptor gets a companion
// read-only descriptor of the same file to hold them.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "internal.h"
#include "mjplatform/crt.h"

using namespace mjplatform;

namespace {

std::atomic<int> gWriteCountdown{-1};

struct OpenFileInfo {
    bool text;
    int companion;  // read-only descriptor holding the record locks, or -1
};

std::mutex gTableMutex;
// Descriptors opened here. Others are used untranslated. Like every table of this library it is
// never destroyed, so that a file closed at process exit after the static destructors still works.
std::unordered_map<int, OpenFileInfo>& gOpenFiles = *new std::unordered_map<int, OpenFileInfo>;

bool IsText(int fd) {
    std::lock_guard lock(gTableMutex);
    auto it = gOpenFiles.find(fd);
    return it != gOpenFiles.end() && it->second.text;
}

// The bytes whose record locks stand for the accesses and share modes of the holders.
constexpr off_t kLockBase = static_cast<off_t>(1) << 62;
enum ShareByte : off_t { kReadAccess = 0, kWriteAccess = 1, kDenyRead = 2, kDenyWrite = 3 };

bool ByteHeldByOthers(int fd, ShareByte which) {
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = kLockBase + which;
    probe.l_len = 1;
    return ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

bool HoldByte(int fd, ShareByte which) {
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kLockBase + which;
    lock.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Takes the record locks of an open and checks them against the other holders'. Locks are taken
// before the check, so of two racing opens at least one sees the other.
bool TakeShareLocks(int lockFd, bool reads, bool writes, bool deniesRead, bool deniesWrite) {
    const std::pair<bool, ShareByte> held[] = {{reads, kReadAccess},
                                               {writes, kWriteAccess},
                                               {deniesRead, kDenyRead},
                                               {deniesWrite, kDenyWrite}};
    for (const auto& [wanted, which] : held) {
        if (wanted && !HoldByte(lockFd, which)) {
            return false;
        }
    }
    return !(reads && ByteHeldByOthers(lockFd, kDenyRead)) &&
           !(writes && ByteHeldByOthers(lockFd, kDenyWrite)) &&
           !(deniesRead && ByteHeldByOthers(lockFd, kReadAccess)) &&
           !(deniesWrite && ByteHeldByOthers(lockFd, kWriteAccess));
}

// A read-only descriptor of the file open on fd.
int ReopenForReading(int fd) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::open(self.c_str(), O_RDONLY | O_CLOEXEC);
}

int Fail(int error) {
    errno = CrtErrnoFromErrno(error);
    return -1;
}

int CloseAndFail(int fd, int error) {
    ::close(fd);
    return Fail(error);
}

// The write-failure countdown: whether the next write is to fail, and taking one success from it.
bool WritesBlocked() {
    return gWriteCountdown.load() == 0;
}

void CountSuccessfulWrite() {
    int remaining = gWriteCountdown.load();
    while (remaining > 0 && !gWriteCountdown.compare_exchange_weak(remaining, remaining - 1)) {
    }
}

// Writes all of `data`; returns the number of bytes written, with errno set when short.
size_t WriteAll(int fd, const char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        if (n == 0) {
            errno = ENOSPC;
            break;
        }
        done += static_cast<size_t>(n);
    }
    return done;
}

int WriteText(int fd, const char* data, unsigned int count) {
    std::string out;
    out.reserve(count + count / 8 + 2);
    // ends[i]: bytes of output once input byte i has been written.
    std::vector<size_t> ends(count);
    for (unsigned int i = 0; i < count; ++i) {
        if (data[i] == '\n') {
            out += '\r';
        }
        out += data[i];
        ends[i] = out.size();
    }
    const size_t written = WriteAll(fd, out.data(), out.size());
    if (written == out.size()) {
        return static_cast<int>(count);
    }
    const int error = errno;
    unsigned int consumed = 0;
    while (consumed < count && ends[consumed] <= written) {
        ++consumed;
    }
    if (consumed == 0) {
        return Fail(error);
    }
    return static_cast<int>(consumed);
}

// Turns each CR LF of the bytes read into LF. A CR at the end of the bytes read looks at the next
// byte of the file to decide.
int TranslateRead(int fd, char* buffer, ssize_t n) {
    ssize_t out = 0;
    for (ssize_t i = 0; i < n; ++i) {
        if (buffer[i] != '\r') {
            buffer[out++] = buffer[i];
        } else if (i + 1 < n) {
            if (buffer[i + 1] == '\n') {
                ++i;
                buffer[out++] = '\n';
            } else {
                buffer[out++] = '\r';
            }
        } else {
            char next = 0;
            ssize_t got;
            do {
                got = ::read(fd, &next, 1);
            } while (got < 0 && errno == EINTR);
            if (got == 1 && next == '\n') {
                buffer[out++] = '\n';
            } else {
                buffer[out++] = '\r';
                if (got == 1) {
                    ::lseek(fd, -1, SEEK_CUR);
                }
            }
        }
    }
    return static_cast<int>(out);
}

// Truncates the file open on fd, also when fd was opened for reading only.
int TruncateOpenFile(int fd, int access) {
    if (access != O_RDONLY) {
        return ::ftruncate(fd, 0);
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const int writer = ::open(self.c_str(), O_WRONLY | O_CLOEXEC);
    if (writer < 0) {
        return -1;
    }
    const int result = ::ftruncate(writer, 0);
    ::close(writer);
    return result;
}

int OpenFile(const char* fileName, int oflag, int shflag, int pmode) {
    if (fileName == nullptr) {
        return Fail(EINVAL);
    }
    const int accessBits = oflag & 3;
    if (accessBits == 3 || ((oflag & _O_TEXT) != 0 && (oflag & _O_BINARY) != 0)) {
        return Fail(EINVAL);
    }
    if (shflag != _SH_DENYRW && shflag != _SH_DENYWR && shflag != _SH_DENYRD &&
        shflag != _SH_DENYNO) {
        return Fail(EINVAL);
    }
    const bool text = (oflag & _O_BINARY) == 0;  // the runtime's default mode is text
    const int access = accessBits == _O_WRONLY ? O_WRONLY
                       : accessBits == _O_RDWR ? O_RDWR
                                               : O_RDONLY;
    const bool truncate = (oflag & _O_TRUNC) != 0;
    const int flags = access | ((oflag & _O_APPEND) != 0 ? O_APPEND : 0) | O_CLOEXEC;
    const mode_t mode = (pmode & _S_IWRITE) != 0 ? 0666 : 0444;

    int fd = -1;
    bool created = false;
    if ((oflag & _O_CREAT) != 0) {
        // Create exclusively first, so that a file this call creates is told apart from one that
        // existed: only the latter is subject to its read-only attribute.
        for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
            fd = ::open(fileName, flags | O_CREAT | O_EXCL, mode);
            if (fd >= 0) {
                created = true;
            } else if (errno != EEXIST || (oflag & _O_EXCL) != 0) {
                return Fail(errno);
            } else {
                fd = ::open(fileName, flags);
                if (fd < 0 && errno != ENOENT) {
                    return Fail(errno);
                }
            }
        }
        if (fd < 0) {
            return Fail(ENOENT);
        }
    } else {
        fd = ::open(fileName, flags);
        if (fd < 0) {
            return Fail(errno);
        }
    }

    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return CloseAndFail(fd, errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return CloseAndFail(fd, EACCES);
    }
    if (!created && (access != O_RDONLY || truncate) && (info.st_mode & S_IWUSR) == 0) {
        return CloseAndFail(fd, EACCES);
    }
    const int lockKind = shflag == _SH_DENYRW ? LOCK_EX : LOCK_SH;
    while (::flock(fd, lockKind | LOCK_NB) != 0) {
        if (errno != EINTR) {
            return CloseAndFail(fd, errno == EWOULDBLOCK ? EACCES : errno);
        }
    }
    int companion = -1;
    if (access == O_WRONLY) {
        companion = ReopenForReading(fd);
    }
    const int lockFd = access == O_WRONLY ? companion : fd;
    // Without a readable descriptor (a file its owner may not read) only the flock lock applies.
    if (lockFd >= 0 && !TakeShareLocks(lockFd, access != O_WRONLY, access != O_RDONLY || truncate,
                                       shflag == _SH_DENYRW || shflag == _SH_DENYRD,
                                       shflag == _SH_DENYRW || shflag == _SH_DENYWR)) {
        if (companion >= 0) {
            ::close(companion);
        }
        return CloseAndFail(fd, EACCES);
    }
    if (truncate && !created && TruncateOpenFile(fd, access) != 0) {
        const int error = errno;
        if (companion >= 0) {
            ::close(companion);
        }
        return CloseAndFail(fd, error);
    }
    std::lock_guard lock(gTableMutex);
    gOpenFiles[fd] = OpenFileInfo{text, companion};
    return fd;
}

}  // namespace

namespace mjplatform {

void SetWriteFailureCountdown(int successes) {
    gWriteCountdown.store(successes < 0 ? -1 : successes);
}

}  // namespace mjplatform

extern "C" {

int _open(const char* fileName, int oflag, int pmode) {
    return OpenFile(fileName, oflag, _SH_DENYNO, pmode);
}

int _sopen(const char* fileName, int oflag, int shflag, int pmode) {
    return OpenFile(fileName, oflag, shflag, pmode);
}

int _creat(const char* fileName, int pmode) {
    return OpenFile(fileName, _O_CREAT | _O_TRUNC | _O_RDWR, _SH_DENYNO, pmode);
}

int _close(int fd) {
    {
        std::lock_guard lock(gTableMutex);
        auto it = gOpenFiles.find(fd);
        if (it != gOpenFiles.end()) {
            if (it->second.companion >= 0) {
                ::close(it->second.companion);
            }
            gOpenFiles.erase(it);
        }
    }
    if (::close(fd) != 0 && errno != EINTR) {
        return Fail(errno);
    }
    return 0;
}

int _read(int fd, void* buffer, unsigned int count) {
    if (buffer == nullptr && count > 0) {
        return Fail(EINVAL);
    }
    if (count > 0x7FFFFFFFu) {
        count = 0x7FFFFFFFu;
    }
    ssize_t n;
    do {
        n = ::read(fd, buffer, count);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        return Fail(errno);
    }
    if (n == 0 || !IsText(fd)) {
        return static_cast<int>(n);
    }
    return TranslateRead(fd, static_cast<char*>(buffer), n);
}

int _write(int fd, const void* buffer, unsigned int count) {
    if (buffer == nullptr && count > 0) {
        return Fail(EINVAL);
    }
    if (WritesBlocked()) {
        return Fail(ENOSPC);
    }
    if (count > 0x7FFFFFFFu) {
        count = 0x7FFFFFFFu;
    }
    int result;
    if (count == 0) {
        result = 0;
    } else if (IsText(fd)) {
        result = WriteText(fd, static_cast<const char*>(buffer), count);
    } else {
        const size_t written = WriteAll(fd, static_cast<const char*>(buffer), count);
        result = written == 0 ? Fail(errno) : static_cast<int>(written);
    }
    if (result >= 0) {
        CountSuccessfulWrite();
    }
    return result;
}

long _lseek(int fd, long offset, int origin) {
    int whence;
    switch (origin) {
        case MJ_SEEK_SET:
            whence = SEEK_SET;
            break;
        case MJ_SEEK_CUR:
            whence = SEEK_CUR;
            break;
        case MJ_SEEK_END:
            whence = SEEK_END;
            break;
        default:
            return Fail(EINVAL);
    }
    const off_t position = ::lseek(fd, static_cast<off_t>(offset), whence);
    if (position < 0) {
        return Fail(errno);
    }
    return static_cast<long>(position);
}

long _tell(int fd) {
    return _lseek(fd, 0, MJ_SEEK_CUR);
}

long _filelength(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return Fail(errno);
    }
    return static_cast<long>(info.st_size);
}

int _commit(int fd) {
    if (::fsync(fd) != 0) {
        return Fail(errno == EINVAL ? EBADF : errno);
    }
    return 0;
}

}  // extern "C"
