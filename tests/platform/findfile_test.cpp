/*
 * Runs the _findfirst, _findnext and _findclose calls against a real temporary directory and
 * checks the names, order, attributes, sizes, times and errno they report. The fixture fills the
 * directory before a test starts, and FindAll turns a search spec into the list of names it
 * yields. A search begins with _findfirst, advances with _findnext until that returns nonzero, and
 * ends with _findclose. One test breaks that order on purpose to see a closed handle refused.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>
#include <vector>

#include "TempDir.h"
#include "mjplatform/crt.h"

namespace {

// Gives an empty list whenever _findfirst returns -1, whatever the reason, so a test that cares
// about the cause has to look at errno itself.
std::vector<std::string> FindAll(const std::string& spec) {
    std::vector<std::string> names;
    _finddata_t data{};
    const intptr_t handle = _findfirst(spec.c_str(), &data);
    if (handle == -1) {
        return names;
    }
    EXPECT_GT(handle, 0);
    // _findfirst has already filled data with the first match, so that name is stored before
    // _findnext is asked for another.
    do {
        names.emplace_back(data.name);
    } while (_findnext(handle, &data) == 0);
    // Looked at before _findclose, so that errno is still the one the last _findnext left.
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(_findclose(handle), 0);
    return names;
}

using Names = std::vector<std::string>;

}  // namespace

class FindFileTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        for (const char* name : {"a.pre", "B.PRE", "c.txt", "noext", "x.pre.bak", "ab.p"}) {
            WriteRaw(name, "12345");
        }
        ASSERT_EQ(mkdir(Path("sub").c_str(), 0755), 0);
    }
};

TEST_F(FindFileTest, WildcardRules) {
    struct Case {
        const char* pattern;
        Names names;
    };
    // Sorted with case ignored, not in creation order: ab.p was written last of the files but
    // precedes B.PRE, which plain byte order would put ahead of a.pre. The vectors are compared
    // element by element, so order counts.
    const Names everything = {".",     "..",    "a.pre", "ab.p",     "B.PRE",
                              "c.txt", "noext", "sub",   "x.pre.bak"};
    const Case cases[] = {
        {"*.pre", {"a.pre", "B.PRE"}},
        {"*.PrE", {"a.pre", "B.PRE"}},
        {"*.*", everything},
        {"*", everything},
        {"?.pre", {"a.pre", "B.PRE"}},
        {"??.pre", {}},
        {"a*", {"a.pre", "ab.p"}},
        {"*.p", {"ab.p"}},
        {"*pre*", {"a.pre", "B.PRE", "x.pre.bak"}},
        {"NOEXT", {"noext"}},
        {"noext.*", {"noext"}},
        {"s?b", {"sub"}},
        {"*.xyz", {}},
        {".*", {".", ".."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(FindAll(Path(c.pattern)), c.names);
    }
}

TEST_F(FindFileTest, BothSeparatorsSplitTheDirectory) {
    EXPECT_EQ(FindAll(dir_ + "\\*.pre"), (Names{"a.pre", "B.PRE"}));
    EXPECT_EQ(FindAll(dir_ + "/*.pre"), (Names{"a.pre", "B.PRE"}));
    ASSERT_EQ(mkdir(Path("sub/deeper").c_str(), 0755), 0);
    WriteRaw("sub/deeper/z.pre", "");
    EXPECT_EQ(FindAll(dir_ + "\\sub\\deeper\\*.pre"), (Names{"z.pre"}));
    EXPECT_EQ(FindAll(dir_ + "/sub\\deeper/*.PRE"), (Names{"z.pre"}));
}

TEST_F(FindFileTest, SpecWithoutDirectorySearchesTheWorkingDirectory) {
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    const Names found = FindAll("*.txt");
    // The working directory belongs to the whole process, so it is put back before the result is
    // checked.
    ASSERT_EQ(chdir(old), 0);
    EXPECT_EQ(found, (Names{"c.txt"}));
}

TEST_F(FindFileTest, FillsAttributesSizeAndTimes) {
    ASSERT_EQ(_chmod(Path("c.txt").c_str(), _S_IREAD), 0);
    struct Case {
        const char* name;
        unsigned attrib;
        _fsize_t size;
    };
    // attrib is compared for equality, so no extra bit may be set. The files hold the five bytes
    // written by SetUp, and a directory reports size 0.
    const Case cases[] = {
        {"a.pre", _A_NORMAL, 5},
        {"c.txt", _A_RDONLY, 5},
        {"sub", _A_SUBDIR, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _finddata_t data{};
        const intptr_t handle = _findfirst(Path(c.name).c_str(), &data);
        ASSERT_GT(handle, 0);
        EXPECT_STREQ(data.name, c.name);
        EXPECT_EQ(data.attrib, c.attrib);
        EXPECT_EQ(data.size, c.size);
        struct stat info {};
        ASSERT_EQ(stat(Path(c.name).c_str(), &info), 0);
        EXPECT_EQ(data.time_write, info.st_mtime);
        EXPECT_EQ(data.time_access, info.st_atime);
        // Creation time is only bounded, above zero and no later than now, while the other two
        // times must equal what stat gives.
        EXPECT_GT(data.time_create, 0);
        EXPECT_LE(data.time_create, time(nullptr));
        EXPECT_EQ(_findclose(handle), 0);
    }
}

TEST_F(FindFileTest, NoMatchAndBadHandles) {
    struct Case {
        const char* what;
        std::string spec;
    };
    const Case cases[] = {
        {"no match", Path("*.xyz")},
        {"missing directory", Path("missing/*.pre")},
        {"directory part only", dir_ + "/"},
        {"a file as the directory", Path("a.pre/*")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        _finddata_t data{};
        // Cleared for each spec so that an ENOENT left by the previous one cannot satisfy the
        // check.
        errno = 0;
        EXPECT_EQ(_findfirst(c.spec.c_str(), &data), -1);
        EXPECT_EQ(errno, ENOENT);
    }
    _finddata_t data{};
    // A spec without wildcards matches one entry, so the first _findnext already reports the end.
    const intptr_t handle = _findfirst(Path("a.pre").c_str(), &data);
    ASSERT_GT(handle, 0);
    errno = 0;
    EXPECT_EQ(_findnext(handle, &data), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(_findclose(handle), 0);
    EXPECT_EQ(_findclose(handle), -1);
    EXPECT_EQ(_findnext(handle, &data), -1);
}

TEST_F(FindFileTest, SearchesAreIndependent) {
    _finddata_t first{}, second{};
    const intptr_t a = _findfirst(Path("*.pre").c_str(), &first);
    const intptr_t b = _findfirst(Path("*.pre").c_str(), &second);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_NE(a, b);
    // Only search a moves on here. Search b must stay on a.pre, and must still be able to continue
    // after a is closed.
    ASSERT_EQ(_findnext(a, &first), 0);
    EXPECT_STREQ(first.name, "B.PRE");
    EXPECT_STREQ(second.name, "a.pre");
    EXPECT_EQ(_findclose(a), 0);
    ASSERT_EQ(_findnext(b, &second), 0);
    EXPECT_STREQ(second.name, "B.PRE");
    EXPECT_EQ(_findclose(b), 0);
}
