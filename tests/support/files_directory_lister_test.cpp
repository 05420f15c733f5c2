/*
 * Checks how DirectoryLister turns a path list, a set of delimiters and a pattern into a sequence
 * of bare names. A walk starts with FirstName and goes on with NextName until null; ListAll runs
 * that loop and copies the names. The fixture builds "presets" with two matching files and one
 * other, "more" with one match, and "empty", and the tests join these into lists. Names from one
 * directory are sorted before they are compared with literals, since their order is not fixed,
 * while the order of the directories is checked as it comes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "files_temp_dir.h"
#include "support/DirectoryLister.h"

namespace {

// Shows the full path the walker keeps for itself.
class ListerWithPath : public DirectoryLister {
public:
    using DirectoryLister::DirectoryLister;
    using DirectoryLister::FullPath;
};

// Begins with FirstName, so it restarts a walk already under way, and it leaves the lister at its
// end. Copying the names keeps them valid whatever the next call does with the returned pointer.
std::vector<std::string> ListAll(PathListWalker& lister) {
    std::vector<std::string> names;
    for (const char* name = lister.FirstName(); name != nullptr; name = lister.NextName()) {
        names.emplace_back(name);
    }
    return names;
}

// Takes its argument by value, so the caller's list keeps its walk order.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

class DirectoryListerTest : public TempDirTest {
protected:
    void SetUp() override {
        // The base class goes first because the lines below build inside dir_.
        TempDirTest::SetUp();
        std::filesystem::create_directory(dir_ / "presets");
        std::filesystem::create_directory(dir_ / "empty");
        std::filesystem::create_directory(dir_ / "more");
        WriteBytes("presets/Favorites.pre", "a");
        WriteBytes("presets/other.pre", "b");
        WriteBytes("presets/notes.txt", "c");
        WriteBytes("more/third.pre", "d");
    }
    std::string Dir(const char* name) const { return PathOf(name); }
};

TEST_F(DirectoryListerTest, PatternPicksMatchingBareNames) {
    DirectoryLister lister(Dir("presets").c_str(), nullptr, "*.pre");
    EXPECT_EQ(Sorted(ListAll(lister)), (std::vector<std::string>{"Favorites.pre", "other.pre"}));
    EXPECT_EQ(lister.NextName(), nullptr) << "the end stays the end";
}

TEST_F(DirectoryListerTest, DirectoriesThatMatchAreListed) {
    // A directory whose name fits the pattern is returned like a file, so a caller that wants
    // files has to check.
    std::filesystem::create_directory(dir_ / "presets" / "folder.pre");
    DirectoryLister lister(Dir("presets").c_str(), nullptr, "*.pre");
    EXPECT_EQ(Sorted(ListAll(lister)),
              (std::vector<std::string>{"Favorites.pre", "folder.pre", "other.pre"}));
}

TEST_F(DirectoryListerTest, NothingToList) {
    // These strings are named because the table holds raw pointers into them; temporaries would be
    // gone before the loop runs.
    const std::string empty = Dir("empty");
    const std::string missing = Dir("missing");
    const std::string more = Dir("more") + "/";
    struct {
        const char* what;
        const char* pathList;
        const char* pattern;
    } cases[] = {
        {"empty directory", empty.c_str(), "*.pre"},
        {"missing directory", missing.c_str(), "*.pre"},
        {"no match", more.c_str(), "*.fvx"},
        {"null path list", nullptr, "*.pre"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DirectoryLister lister(c.pathList, nullptr, c.pattern);
        EXPECT_EQ(lister.FirstName(), nullptr);
        EXPECT_EQ(lister.NextName(), nullptr);
    }
}

TEST_F(DirectoryListerTest, NextNameBeforeFirstNameGivesNull) {
    DirectoryLister lister(Dir("presets").c_str(), nullptr, "*.pre");
    // NextName does not start a walk by itself: it gives null although "presets" has two matches.
    EXPECT_EQ(lister.NextName(), nullptr);
}

TEST_F(DirectoryListerTest, DirectoryEndingInSeparatorGetsNoSecondOne) {
    for (const std::string& directory : {Dir("more"), Dir("more") + "/"}) {
        SCOPED_TRACE(directory);
        ListerWithPath lister(directory.c_str(), nullptr, "*.pre");
        const char* name = lister.FirstName();
        ASSERT_NE(name, nullptr);
        EXPECT_STREQ(name, "third.pre");
        // Both spellings must lead to the same full path, with a single separator before the name.
        EXPECT_EQ(std::string(lister.FullPath()), Dir("more") + "/third.pre");
    }
}

TEST_F(DirectoryListerTest, PathListWalksEveryDirectory) {
    // The leading, doubled and trailing delimiters make empty entries, which must be passed over
    // without ending the walk.
    const std::string list = ";" + Dir("presets") + ";;" + Dir("more") + ";";
    ListerWithPath lister(list.c_str(), ";", "*.pre");
    std::vector<std::string> names = ListAll(lister);
    ASSERT_EQ(names.size(), 3u);
    // The first two names may come in either order, but both must precede the one from "more",
    // which shows that directories are taken in list order.
    EXPECT_EQ(Sorted({names[0], names[1]}),
              (std::vector<std::string>{"Favorites.pre", "other.pre"}));
    EXPECT_EQ(names[2], "third.pre");
}

TEST_F(DirectoryListerTest, UnreadableDirectoriesFirstSkippedThenEndTheWalk) {
    // Before the first name a directory that cannot be searched is skipped; once the walk is
    // under way, it ends the walk.
    const std::string list =
        Dir("missing") + ";" + Dir("more") + ";" + Dir("missing") + ";" + Dir("presets");
    DirectoryLister lister(list.c_str(), ";", "*.pre");
    // The second missing directory stops the walk, so the two matches in "presets" are not
    // reached.
    EXPECT_EQ(ListAll(lister), (std::vector<std::string>{"third.pre"}));
}

TEST_F(DirectoryListerTest, WithoutDelimitersTheListIsOneDirectory) {
    const std::string list = Dir("presets") + ";" + Dir("more");
    DirectoryLister lister(list.c_str(), nullptr, "*.pre");
    // With null delimiters the semicolon is part of the path, and no directory has that name.
    EXPECT_EQ(lister.FirstName(), nullptr);
}

TEST_F(DirectoryListerTest, FirstNameStartsOver) {
    const std::string list = Dir("more") + ";" + Dir("presets");
    DirectoryLister lister(list.c_str(), ";", "*.pre");
    std::vector<std::string> first = ListAll(lister);
    EXPECT_EQ(first.size(), 3u);
    EXPECT_EQ(ListAll(lister), first);
    // Restarting in the middle of a walk as well.
    ASSERT_NE(lister.FirstName(), nullptr);
    // The lister stands on the first of three names here; the full list must come back, not the
    // remaining two.
    EXPECT_EQ(ListAll(lister), first);
}

TEST_F(DirectoryListerTest, TwoListersWalkIndependently) {
    const std::string listA = Dir("more") + ";" + Dir("presets");
    const std::string listB = Dir("presets") + ";" + Dir("more");
    // The lists run in opposite order and the calls alternate, so a search state or name buffer
    // shared between listers would mix up the results.
    DirectoryLister a(listA.c_str(), ";", "*.pre");
    DirectoryLister b(listB.c_str(), ";", "*.pre");
    std::vector<std::string> namesA;
    std::vector<std::string> namesB;
    const char* nameA = a.FirstName();
    const char* nameB = b.FirstName();
    while (nameA != nullptr || nameB != nullptr) {
        if (nameA != nullptr) {
            namesA.emplace_back(nameA);
            nameA = a.NextName();
        }
        if (nameB != nullptr) {
            namesB.emplace_back(nameB);
            nameB = b.NextName();
        }
    }
    EXPECT_EQ(Sorted(namesA), Sorted(namesB));
    // Rules out that both walks merely stopped equally early.
    EXPECT_EQ(namesA.size(), 3u);
}
