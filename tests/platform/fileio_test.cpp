/*
 * Tests the descriptor-based file calls on real files: line-end translation, seeking, appending,
 * errno values, the read-only attribute and simulated write failures. The tests prepare and
 * inspect the disk with WriteRaw and ReadRaw, which bypass the translation being tested. Opening
 * without a mode flag means text mode, so tests that depend on exact offsets pass _O_BINARY. The
 * write-failure countdown is not tied to a descriptor and would outlast a test, which is why the
 * fixture resets it.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>

#include "TempDir.h"
#include "mjplatform/crt.h"
#include "mjplatform/testhooks.h"

namespace {

constexpr int kReadWrite = _S_IREAD | _S_IWRITE;

// Hands back the result of _write unchanged, so callers can check the count, or -1 together with
// errno.
int WriteText(int fd, const std::string& text) {
    return _write(fd, text.data(), static_cast<unsigned>(text.size()));
}

// Reads the descriptor to its end in chunks of `chunk` bytes.
std::string ReadAll(int fd, unsigned chunk) {
    std::string result;
    std::string buffer(chunk, '\0');
    int n;
    // Both end of file (0) and an error (-1) end the loop; the check after it tells them apart. A
    // read may return fewer bytes than asked for, so n bytes are appended, not the whole buffer.
    while ((n = _read(fd, buffer.data(), chunk)) > 0) {
        result.append(buffer.data(), static_cast<size_t>(n));
    }
    EXPECT_EQ(n, 0);
    return result;
}

}  // namespace

class FileIoTest : public TempDirTest {
protected:
    // Runs even when a failed ASSERT ends the test early, so a countdown left active cannot make
    // writes fail in a later test. -1 turns it off.
    void TearDown() override {
        MJTestSetWriteFailureCountdown(-1);
        TempDirTest::TearDown();
    }
};

TEST_F(FileIoTest, WritingTranslatesLineFeedsByMode) {
    struct Case {
        const char* what;
        int flags;
        std::string onDisk;
    };
    // In text mode each \n gains a \r, even when one is already there, so "b\r\n" reaches the disk
    // as "b\r\r\n".
    const Case cases[] = {
        {"text", _O_CREAT | _O_WRONLY | _O_TEXT, "a\r\n\r\nb\r\r\n"},
        {"default is text", _O_CREAT | _O_WRONLY, "a\r\n\r\nb\r\r\n"},
        {"binary", _O_CREAT | _O_WRONLY | _O_BINARY, "a\n\nb\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The row's label doubles as its file name, so no row opens a file left by another.
        const std::string path = Path(c.what);
        const int fd = _open(path.c_str(), c.flags, kReadWrite);
        ASSERT_GE(fd, 0);
        // The count is of the caller's bytes, not of the bytes that reached the disk.
        EXPECT_EQ(WriteText(fd, "a\n\nb\r\n"), 6);
        EXPECT_EQ(_close(fd), 0);
        EXPECT_EQ(ReadRaw(c.what), c.onDisk);
    }
}

TEST_F(FileIoTest, CreatOpensInTextModeAndTruncates) {
    WriteRaw("f", "old content that is long");
    // _creat takes no flags and so uses the default text mode: 3 bytes written become 4 on disk,
    // with nothing left of the longer old content.
    const int fd = _creat(Path("f").c_str(), kReadWrite);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(WriteText(fd, "x\ny"), 3);
    EXPECT_EQ(_close(fd), 0);
    EXPECT_EQ(ReadRaw("f"), "x\r\ny");
}

TEST_F(FileIoTest, TextReadsTurnCrLfIntoLfAtAnyChunkSize) {
    WriteRaw("f", "a\r\nb\rc\r\n\r\n\r");
    // Small chunks split a \r\n pair across reads. With a chunk of 2 the first two bytes on disk
    // are a and \r, and the \n that decides what happens to the \r lies beyond them. A \r without
    // a \n, as after b and at the very end, is kept.
    for (unsigned chunk : {1u, 2u, 3u, 4u, 5u, 64u}) {
        SCOPED_TRACE(chunk);
        const int fd = _open(Path("f").c_str(), _O_RDONLY | _O_TEXT, 0);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(ReadAll(fd, chunk), "a\nb\rc\n\n\r");
        EXPECT_EQ(_close(fd), 0);
    }
    const int fd = _open(Path("f").c_str(), _O_RDONLY | _O_BINARY, 0);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(ReadAll(fd, 3), "a\r\nb\rc\r\n\r\n\r");
    EXPECT_EQ(_close(fd), 0);
}

TEST_F(FileIoTest, TextRoundTrip) {
    const std::string text = "line one\nline two\n\nend";
    int fd = _open(Path("f").c_str(), _O_CREAT | _O_RDWR | _O_TEXT, kReadWrite);
    ASSERT_GE(fd, 0);
    // The call reports the 22 bytes of the caller's text, although 25 reach the disk with the
    // three added \r.
    EXPECT_EQ(WriteText(fd, text), static_cast<int>(text.size()));
    EXPECT_EQ(_lseek(fd, 0, MJ_SEEK_SET), 0);
    EXPECT_EQ(ReadAll(fd, 7), text);
    EXPECT_EQ(_close(fd), 0);
}

TEST_F(FileIoTest, SeekTellAndLength) {
    const int fd = _open(Path("f").c_str(), _O_CREAT | _O_RDWR | _O_BINARY, kReadWrite);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(WriteText(fd, "0123456789"), 10);
    EXPECT_EQ(_filelength(fd), 10);
    EXPECT_EQ(_tell(fd), 10);
    EXPECT_EQ(_lseek(fd, 3, MJ_SEEK_SET), 3);
    EXPECT_EQ(_tell(fd), 3);
    char c = 0;
    EXPECT_EQ(_read(fd, &c, 1), 1);
    EXPECT_EQ(c, '3');
    // The one-byte read moved the position from 3 to 4, so 2 more gives 6. Counting back 2 from
    // the length of 10 then gives 8.
    EXPECT_EQ(_lseek(fd, 2, MJ_SEEK_CUR), 6);
    EXPECT_EQ(_lseek(fd, -2, MJ_SEEK_END), 8);
    EXPECT_EQ(_lseek(fd, 0, MJ_SEEK_END), 10);
    // Reading at the end returns 0, which is not an error.
    EXPECT_EQ(_read(fd, &c, 1), 0);

    errno = 0;
    // An unknown origin and a target before the start of the file are both refused with EINVAL.
    EXPECT_EQ(_lseek(fd, 0, 3), -1);
    EXPECT_EQ(errno, EINVAL);
    errno = 0;
    EXPECT_EQ(_lseek(fd, -20, MJ_SEEK_SET), -1);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(_commit(fd), 0);
    EXPECT_EQ(_close(fd), 0);
}

TEST_F(FileIoTest, AppendAndTruncate) {
    WriteRaw("f", "abc");
    int fd = _open(Path("f").c_str(), _O_WRONLY | _O_APPEND | _O_BINARY, 0);
    ASSERT_GE(fd, 0);
    // The seek succeeds but does not decide where the write goes: append mode still puts "de"
    // after "abc". Writing at offset 0 would have left "dec".
    EXPECT_EQ(_lseek(fd, 0, MJ_SEEK_SET), 0);
    EXPECT_EQ(WriteText(fd, "de"), 2);
    EXPECT_EQ(_close(fd), 0);
    EXPECT_EQ(ReadRaw("f"), "abcde");

    fd = _open(Path("f").c_str(), _O_WRONLY | _O_TRUNC | _O_BINARY, 0);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(_filelength(fd), 0);
    EXPECT_EQ(_close(fd), 0);
    EXPECT_EQ(ReadRaw("f"), "");
}

// Each failure runs in its own call so that errno belongs to it.
TEST_F(FileIoTest, FailureErrnoValues) {
    WriteRaw("exists", "x");
    ASSERT_EQ(mkdir(Path("dir").c_str(), 0755), 0);
    // Stays open through the whole loop, because the "write to a reader" row needs a valid
    // descriptor that lacks write access.
    const int reader = _open(Path("exists").c_str(), _O_RDONLY, 0);
    ASSERT_GE(reader, 0);
    char byte = 0;
    const std::string missing = Path("missing"), nested = Path("no/file"),
                      underFile = Path("exists/file"), exists = Path("exists"), dir = Path("dir");
    struct Case {
        const char* what;
        std::function<long()> call;
        int error;
    };
    // Some rows differ from plain POSIX, which would report ENOTDIR for a path below a regular
    // file and would let a directory be opened for reading.
    const Case cases[] = {
        {"open missing", [&] { return _open(missing.c_str(), _O_RDONLY, 0); }, ENOENT},
        {"open in missing directory", [&] { return _open(nested.c_str(), _O_RDONLY, 0); }, ENOENT},
        {"create under a file",
         [&] { return _open(underFile.c_str(), _O_CREAT | _O_WRONLY, kReadWrite); }, ENOENT},
        {"exclusive create of existing",
         [&] { return _open(exists.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY, kReadWrite); }, EEXIST},
        {"open a directory", [&] { return _open(dir.c_str(), _O_RDONLY, 0); }, EACCES},
        {"open a directory for writing", [&] { return _open(dir.c_str(), _O_WRONLY, 0); }, EACCES},
        {"bad access bits", [&] { return _open(exists.c_str(), 3, 0); }, EINVAL},
        {"text and binary", [&] { return _open(exists.c_str(), _O_TEXT | _O_BINARY, 0); }, EINVAL},
        {"bad share flag", [&] { return _sopen(exists.c_str(), _O_RDONLY, 0x50, 0); }, EINVAL},
        {"write to a reader", [&] { return _write(reader, "x", 1); }, EBADF},
        {"close bad", [] { return _close(-1); }, EBADF},
        {"read bad", [&] { return _read(9999, &byte, 1); }, EBADF},
        {"write bad", [] { return _write(9999, "x", 1); }, EBADF},
        {"seek bad", [] { return _lseek(9999, 0, MJ_SEEK_SET); }, EBADF},
        {"length bad", [] { return _filelength(9999); }, EBADF},
        {"commit bad", [] { return _commit(9999); }, EBADF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errno = 0;
        EXPECT_EQ(c.call(), -1);
        EXPECT_EQ(errno, c.error);
    }
    EXPECT_EQ(_close(reader), 0);
}

TEST_F(FileIoTest, ReadOnlyAttributeHoldsEvenForRoot) {
    const std::string path = Path("ro");
    // The creating call's descriptor still writes, although the file is created read-only.
    int fd = _open(path.c_str(), _O_CREAT | _O_RDWR | _O_BINARY, _S_IREAD);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(WriteText(fd, "keep"), 4);
    EXPECT_EQ(_close(fd), 0);
    EXPECT_FALSE(OwnerWritable("ro"));

    struct Case {
        const char* what;
        int flags;
    };
    // Two of these rows ask for truncation, one of them with read-only access. The refusal has to
    // come before the file is emptied, which the later check for "keep" confirms.
    const Case refused[] = {
        {"write only", _O_WRONLY},          {"read and write", _O_RDWR},
        {"truncate", _O_RDONLY | _O_TRUNC}, {"create over it", _O_CREAT | _O_WRONLY | _O_TRUNC},
        {"append", _O_WRONLY | _O_APPEND},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        errno = 0;
        // Root may open a file without write bits on POSIX, so EACCES cannot be left to the
        // system's own permission check.
        EXPECT_EQ(_open(path.c_str(), c.flags, _S_IREAD | _S_IWRITE), -1);
        EXPECT_EQ(errno, EACCES);
    }
    errno = 0;
    EXPECT_EQ(_creat(path.c_str(), _S_IREAD | _S_IWRITE), -1);
    EXPECT_EQ(errno, EACCES);
    errno = 0;
    EXPECT_EQ(_unlink(path.c_str()), -1);
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(ReadRaw("ro"), "keep");

    fd = _open(path.c_str(), _O_RDONLY | _O_BINARY, 0);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(ReadAll(fd, 16), "keep");
    EXPECT_EQ(_close(fd), 0);

    // The delete refused above succeeds once the attribute is cleared.
    EXPECT_EQ(_chmod(path.c_str(), _S_IREAD | _S_IWRITE), 0);
    EXPECT_TRUE(OwnerWritable("ro"));
    EXPECT_EQ(_unlink(path.c_str()), 0);
}

TEST_F(FileIoTest, CreatWithReadOnlyModeLikeThePresetWriter) {
    // The preset writer passes 0x8101: readable, not writable, plus a stray high bit.
    const int fd = _creat(Path("p").c_str(), 0x8101);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(WriteText(fd, "a\n"), 2);
    EXPECT_EQ(_close(fd), 0);
    EXPECT_EQ(ReadRaw("p"), "a\r\n");
    // 0x8101 lacks the _S_IWRITE bit, so the file ends up read-only; its other bits neither make
    // the call fail nor grant write access.
    EXPECT_FALSE(OwnerWritable("p"));
}

TEST_F(FileIoTest, WriteFailureCountdown) {
    const int fd = _open(Path("f").c_str(), _O_CREAT | _O_WRONLY | _O_BINARY, kReadWrite);
    ASSERT_GE(fd, 0);
    // The value is the number of writes that may still succeed: a and b go through, then writes
    // fail with ENOSPC.
    MJTestSetWriteFailureCountdown(2);
    EXPECT_EQ(WriteText(fd, "a"), 1);
    EXPECT_EQ(WriteText(fd, "b"), 1);
    // Trying twice shows that the failure persists until the countdown is changed.
    for (int i = 0; i < 2; ++i) {
        errno = 0;
        EXPECT_EQ(WriteText(fd, "c"), -1);
        EXPECT_EQ(errno, ENOSPC);
    }
    MJTestSetWriteFailureCountdown(-1);
    EXPECT_EQ(WriteText(fd, "d"), 1);
    // 0 leaves no successes, so the very next write fails.
    MJTestSetWriteFailureCountdown(0);
    EXPECT_EQ(WriteText(fd, "e"), -1);
    // A write that fails for another reason is not one of the successes counted.
    MJTestSetWriteFailureCountdown(1);
    EXPECT_EQ(_write(9999, "x", 1), -1);
    // The failed write to 9999 left the count at 1, so f uses it up and g is refused.
    EXPECT_EQ(WriteText(fd, "f"), 1);
    EXPECT_EQ(WriteText(fd, "g"), -1);
    MJTestSetWriteFailureCountdown(-1);
    EXPECT_EQ(_close(fd), 0);
    // The refused writes c, e and g left nothing in the file.
    EXPECT_EQ(ReadRaw("f"), "abdf");
}
