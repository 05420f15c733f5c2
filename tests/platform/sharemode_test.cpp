/*
 * Checks how _open and _sopen admit or refuse a second open of a file, both inside one process and
 * between a parent and its child. OpenWith hides which of the two calls is used, so tables of
 * cases can mix plain and sharing opens. The pattern is to hold a first descriptor, try the
 * second, compare the result and errno, then close the first and see the same open succeed. A
 * further test makes sure that a refused open has not already emptied the file.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "TempDir.h"
#include "mjplatform/crt.h"

namespace {

constexpr int kPlainOpen = -1;  // _open rather than _sopen
constexpr int kReadWrite = _S_IREAD | _S_IWRITE;

// kPlainOpen in the share argument selects _open, which takes no share mode. The final 0 is the
// permission mode, which matters only when a file is created, and no caller here passes a create
// flag.
int OpenWith(const std::string& path, int share, int flags = _O_RDWR | _O_BINARY) {
    return share == kPlainOpen ? _open(path.c_str(), flags, 0)
                               : _sopen(path.c_str(), flags, share, 0);
}

}  // namespace

class ShareModeTest : public TempDirTest {};

TEST_F(ShareModeTest, SecondDescriptorInTheSameProcess) {
    constexpr int ro = _O_RDONLY | _O_BINARY, wo = _O_WRONLY | _O_BINARY, rw = _O_RDWR | _O_BINARY;
    struct Opener {
        int share;
        int flags;
    };
    struct Case {
        const char* what;
        Opener first;
        Opener second;
        bool admitted;
    };
    // The check works both ways: the second open fails if it wants access the first denies, or if
    // it denies access the first already has. So a deny-write holder refuses a writer, and an
    // existing writer refuses a deny-write open. A plain open denies nothing, yet a deny-all open
    // on either side conflicts with it.
    const Case cases[] = {
        {"deny none, deny none", {_SH_DENYNO, rw}, {_SH_DENYNO, rw}, true},
        {"plain, plain", {kPlainOpen, rw}, {kPlainOpen, rw}, true},
        {"deny none, deny all", {_SH_DENYNO, rw}, {_SH_DENYRW, rw}, false},
        {"plain, deny all", {kPlainOpen, rw}, {_SH_DENYRW, ro}, false},
        {"deny all, plain", {_SH_DENYRW, ro}, {kPlainOpen, ro}, false},
        {"deny all, deny none", {_SH_DENYRW, ro}, {_SH_DENYNO, ro}, false},
        {"deny all, deny all", {_SH_DENYRW, rw}, {_SH_DENYRW, rw}, false},
        {"deny write, reader", {_SH_DENYWR, ro}, {kPlainOpen, ro}, true},
        {"deny write, writer", {_SH_DENYWR, ro}, {kPlainOpen, wo}, false},
        {"deny write, reader and writer", {_SH_DENYWR, ro}, {kPlainOpen, rw}, false},
        {"writer, deny write", {kPlainOpen, wo}, {_SH_DENYWR, ro}, false},
        {"reader, deny write", {kPlainOpen, ro}, {_SH_DENYWR, ro}, true},
        {"deny write twice", {_SH_DENYWR, ro}, {_SH_DENYWR, ro}, true},
        {"deny write, deny all", {_SH_DENYWR, ro}, {_SH_DENYRW, ro}, false},
        {"deny read, writer", {_SH_DENYRD, wo}, {kPlainOpen, wo}, true},
        {"deny read, reader", {_SH_DENYRD, wo}, {kPlainOpen, ro}, false},
        {"reader, deny read", {kPlainOpen, ro}, {_SH_DENYRD, wo}, false},
    };
    const std::string path = Path("shared");
    WriteRaw("shared", "data");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int first = OpenWith(path, c.first.share, c.first.flags);
        ASSERT_GE(first, 0);
        // Cleared so that EACCES can only come from the open that follows.
        errno = 0;
        const int second = OpenWith(path, c.second.share, c.second.flags);
        if (c.admitted) {
            EXPECT_GE(second, 0);
            EXPECT_EQ(_close(second), 0);
        } else {
            EXPECT_EQ(second, -1);
            EXPECT_EQ(errno, EACCES);
        }
        EXPECT_EQ(_close(first), 0);
        // Once the first is closed, the second open succeeds.
        const int again = OpenWith(path, c.second.share, c.second.flags);
        EXPECT_GE(again, 0);
        EXPECT_EQ(_close(again), 0);
    }
}

TEST_F(ShareModeTest, RefusedTruncatingOpenLeavesTheFileAlone) {
    WriteRaw("f", "precious");
    for (int share : {_SH_DENYRW, _SH_DENYWR}) {
        SCOPED_TRACE(share);
        const int holder = _sopen(Path("f").c_str(), _O_RDONLY | _O_BINARY, share, 0);
        ASSERT_GE(holder, 0);
        // Truncation must wait until sharing has been checked, since emptying the file first would
        // destroy the text even though the open fails.
        EXPECT_EQ(_open(Path("f").c_str(), _O_WRONLY | _O_TRUNC, 0), -1);
        // Truncating counts as writing: under _SH_DENYWR a plain reader is admitted, but this one
        // is refused because of _O_TRUNC.
        EXPECT_EQ(_open(Path("f").c_str(), _O_RDONLY | _O_TRUNC, 0), -1);
        EXPECT_EQ(_creat(Path("f").c_str(), kReadWrite), -1);
        EXPECT_EQ(ReadRaw("f"), "precious");
        EXPECT_EQ(_close(holder), 0);
    }
}

// A child process holds the file open; the parent's opens are judged against it.
TEST_F(ShareModeTest, AcrossProcesses) {
    struct Case {
        const char* what;
        int childShare;
        int parentShare;
        int parentFlags;
        bool admitted;
    };
    constexpr int ro = _O_RDONLY | _O_BINARY, wo = _O_WRONLY | _O_BINARY, rw = _O_RDWR | _O_BINARY;
    const Case cases[] = {
        {"child denies all", _SH_DENYRW, kPlainOpen, ro, false},
        {"child plain, parent denies all", kPlainOpen, _SH_DENYRW, ro, false},
        {"both deny none", _SH_DENYNO, _SH_DENYNO, rw, true},
        {"child denies writing, parent writes", _SH_DENYWR, kPlainOpen, wo, false},
        {"child denies writing, parent reads", _SH_DENYWR, kPlainOpen, ro, true},
    };
    const std::string path = Path("f");
    WriteRaw("f", "data");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ready carries the child's report to the parent, and release tells the child that it may
        // exit.
        int ready[2], release[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(release), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child opens with the default flags, for reading and writing, so a parent that
            // denies everything conflicts with it even when the child denies nothing.
            const int fd = OpenWith(path, c.childShare);
            const char state = fd >= 0 ? 'y' : 'n';
            (void)!write(ready[1], &state, 1);
            // The read blocks until the parent writes a byte, which keeps fd open while the parent
            // makes its attempt.
            char done;
            (void)!read(release[0], &done, 1);
            // _exit skips exit handlers and destructors, so the forked copy does not run the test
            // program's cleanup a second time.
            _exit(fd >= 0 ? 0 : 1);
        }
        char state = 0;
        // Waiting for this byte guarantees that the child holds the file before the parent tries;
        // without it the result would depend on timing.
        ASSERT_EQ(read(ready[0], &state, 1), 1);
        ASSERT_EQ(state, 'y');
        errno = 0;
        const int fd = OpenWith(path, c.parentShare, c.parentFlags);
        EXPECT_EQ(fd >= 0, c.admitted);
        if (fd >= 0) {
            EXPECT_EQ(_close(fd), 0);
        } else {
            EXPECT_EQ(errno, EACCES);
        }
        ASSERT_EQ(write(release[1], "x", 1), 1);
        int status = 0;
        // Reaping the child makes sure that its descriptors are closed before the file is opened
        // again below.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // Closed in each round so that pipe descriptors do not pile up over the cases.
        for (int p : {ready[0], ready[1], release[0], release[1]}) {
            close(p);
        }
        // The child's exit released its lock.
        const int after = OpenWith(path, c.parentShare, c.parentFlags);
        EXPECT_GE(after, 0);
        EXPECT_EQ(_close(after), 0);
    }
}
