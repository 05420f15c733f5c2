/*
 * Exercises the attribute, delete and move calls on real files in a per-test temporary directory.
 * The read-only attribute, the mode given to _chmod and the owner write bit on disk are treated as
 * views of one state, so a change made through one call is read back through another. Failures
 * arrive by two channels, errno for the underscore calls and GetLastError for the Windows-style
 * ones, and the tests clear the channel first so that a stale code cannot satisfy the check.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "TempDir.h"
#include "mjplatform/crt.h"
#include "mjplatform/windows.h"

class AttributesTest : public TempDirTest {};

TEST_F(AttributesTest, ReportsAndTogglesReadOnly) {
    WriteRaw("f", "x");
    ASSERT_EQ(mkdir(Path("dir").c_str(), 0755), 0);
    const std::string file = Path("f");
    EXPECT_EQ(GetFileAttributesA(file.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributesA(Path("dir").c_str()),
              static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));

    EXPECT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributesA(file.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(OwnerWritable("f"));
    errno = 0;
    // An attribute set through the Windows-style call must also be honoured by _open.
    EXPECT_EQ(_open(file.c_str(), _O_WRONLY, 0), -1);
    EXPECT_EQ(errno, EACCES);

    EXPECT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributesA(file.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
    const int fd = _open(file.c_str(), _O_WRONLY, 0);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(_close(fd), 0);

    // Leaving out _S_IWRITE is what sets the attribute; adding it again clears it.
    EXPECT_EQ(_chmod(file.c_str(), _S_IREAD), 0);
    EXPECT_EQ(GetFileAttributesA(file.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(_chmod(file.c_str(), _S_IREAD | _S_IWRITE), 0);
    EXPECT_EQ(GetFileAttributesA(file.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
}

TEST_F(AttributesTest, MissingFiles) {
    const std::string missing = Path("missing");
    SetLastError(0);
    EXPECT_EQ(GetFileAttributesA(missing.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    SetLastError(0);
    EXPECT_FALSE(SetFileAttributesA(missing.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    errno = 0;
    EXPECT_EQ(_chmod(missing.c_str(), _S_IWRITE), -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(AttributesTest, Unlink) {
    WriteRaw("plain", "x");
    WriteRaw("ro", "x");
    ASSERT_EQ(_chmod(Path("ro").c_str(), _S_IREAD), 0);
    ASSERT_EQ(mkdir(Path("dir").c_str(), 0755), 0);
    struct Case {
        const char* name;
        int result;
        int error;
    };
    // POSIX unlink goes by the directory's permissions and would remove the read-only file, so
    // that row checks a rule the platform layer has to add itself.
    const Case cases[] = {
        {"plain", 0, 0},
        {"missing", -1, ENOENT},
        {"ro", -1, EACCES},
        {"dir", -1, EACCES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errno = 0;
        EXPECT_EQ(_unlink(Path(c.name).c_str()), c.result);
        // The "plain" row expects 0, so a successful delete must leave errno as it was.
        EXPECT_EQ(errno, c.error);
    }
    EXPECT_EQ(GetFileAttributesA(Path("plain").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributesA(Path("ro").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(AttributesTest, MoveReplacesWritableTargetsOnly) {
    WriteRaw("new", "new");
    WriteRaw("old", "old");
    EXPECT_TRUE(MoveFileExA(Path("new").c_str(), Path("old").c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(ReadRaw("old"), "new");
    EXPECT_EQ(GetFileAttributesA(Path("new").c_str()), INVALID_FILE_ATTRIBUTES);

    WriteRaw("src", "src");
    // A POSIX rename would replace a read-only target. Here the move must be refused, with source
    // and target both keeping their contents.
    ASSERT_EQ(_chmod(Path("old").c_str(), _S_IREAD), 0);
    SetLastError(0);
    EXPECT_FALSE(MoveFileExA(Path("src").c_str(), Path("old").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(ReadRaw("old"), "new");
    EXPECT_EQ(ReadRaw("src"), "src");
}

TEST_F(AttributesTest, MoveFailuresAndPlainRenames) {
    WriteRaw("a", "a");
    WriteRaw("b", "b");
    SetLastError(0);
    EXPECT_FALSE(
        MoveFileExA(Path("missing").c_str(), Path("c").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    SetLastError(0);
    // Without MOVEFILE_REPLACE_EXISTING an existing target stops the move, even though b is
    // writable.
    EXPECT_FALSE(MoveFileExA(Path("a").c_str(), Path("b").c_str(), 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(ReadRaw("b"), "b");

    // A read-only file can itself be moved, and keeps its attribute.
    ASSERT_EQ(_chmod(Path("a").c_str(), _S_IREAD), 0);
    EXPECT_TRUE(MoveFileExA(Path("a").c_str(), Path("c").c_str(), 0));
    EXPECT_EQ(GetFileAttributesA(Path("c").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
}
