/*
 * Checks the platform layer's temporary-path and temporary-file calls against real directories.
 * The tests work below dir_, the directory of the base fixture, and TMPDIR is changed through a
 * scoped object for one case at a time. GetTempFileNameA is tested in its two modes: number 0
 * makes it pick a number and create the file, while a nonzero number just forms a name.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "TempDir.h"
#include "mjplatform/windows.h"

class TempFileTest : public TempDirTest {};

TEST_F(TempFileTest, TempPathEndsInASeparator) {
    struct Case {
        const char* tmpdir;
        const char* path;
    };
    const Case cases[] = {
        {nullptr, "/tmp/"}, {"", "/tmp/"}, {"/var/spool", "/var/spool/"}, {"/var/x/", "/var/x/"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tmpdir != nullptr ? c.tmpdir : "(unset)");
        ScopedEnv env("TMPDIR", c.tmpdir);
        char buffer[MAX_PATH];
        // The length leaves out the NUL. "/tmp/" gives 5, so a stated size of 5 is one byte short
        // and the second call answers 6.
        const DWORD length = static_cast<DWORD>(std::strlen(c.path));
        EXPECT_EQ(GetTempPathA(sizeof buffer, buffer), length);
        EXPECT_STREQ(buffer, c.path);
        // Too small: the size needed, NUL included, and the buffer is left alone.
        char small[4] = "abc";
        EXPECT_EQ(GetTempPathA(length, small), length + 1);
        EXPECT_STREQ(small, "abc");
    }
}

TEST_F(TempFileTest, CreatesUniqueEmptyFiles) {
    // The directory name is escaped first, so that a dot in it matches a dot and nothing else.
    const std::regex shape(
        std::regex_replace(dir_, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
        "/fav[0-9A-F]{4}\\.tmp");
    std::set<std::string> names;
    // With or without the trailing slash the same shape must come out, and the shared set demands
    // 40 different names.
    for (const std::string& directory : {dir_, dir_ + "/"}) {
        for (int i = 0; i < 20; ++i) {
            char name[MAX_PATH];
            const UINT number = GetTempFileNameA(directory.c_str(), "favorites", 0, name);
            ASSERT_NE(number, 0u);
            EXPECT_TRUE(std::regex_match(name, shape)) << name;
            char hex[8];
            std::snprintf(hex, sizeof hex, "%04X", number);
            EXPECT_NE(std::string(name).find(hex), std::string::npos) << name;
            EXPECT_TRUE(names.insert(name).second) << "repeated " << name;
            EXPECT_EQ(GetFileAttributesA(name), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
            EXPECT_EQ(ReadRaw(std::string(name).substr(dir_.size() + 1)), "");
        }
    }
}

TEST_F(TempFileTest, GivenNumberOnlyFormsTheName) {
    char name[MAX_PATH];
    EXPECT_EQ(GetTempFileNameA(dir_.c_str(), "ab", 0x1A2B, name), 0x1A2Bu);
    EXPECT_EQ(std::string(name), dir_ + "/ab1A2B.tmp");
    EXPECT_EQ(GetFileAttributesA(name), INVALID_FILE_ATTRIBUTES);
    // A short number is padded to four digits: 7 becomes 0007.
    EXPECT_EQ(GetTempFileNameA(dir_.c_str(), "", 7, name), 7u);
    EXPECT_EQ(std::string(name), dir_ + "/0007.tmp");
}

TEST_F(TempFileTest, FailsForMissingDirectoryOrOverlongPath) {
    char name[MAX_PATH];
    EXPECT_EQ(GetTempFileNameA(Path("missing").c_str(), "x", 0, name), 0u);
    // MAX_PATH characters leave no room for the file name.
    const std::string longPath(MAX_PATH, 'a');
    EXPECT_EQ(GetTempFileNameA(longPath.c_str(), "x", 0, name), 0u);
}
