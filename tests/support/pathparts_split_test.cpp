#include <gtest/gtest.h>

#include <string>

#include "favorites/SharedString.h"
#include "support/PathParts.h"

namespace {

struct SplitCase {
    const char* path;
    // drive, directory, separators, name, dot, extension
    int lengths[6];
    bool wellFormed;
    bool noFileName;
    bool absolute;
    const char* extension;
};

std::string Describe(const PathParts& parts) {
    return testing::PrintToString(std::vector<int>{parts.DriveLength(), parts.DirectoryLength(),
                                                   parts.SeparatorLength(), parts.NameLength(),
                                                   parts.DotLength(), parts.ExtensionLength()});
}

}  // namespace

class PathPartsSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(PathPartsSplit, LengthsFlagsAndExtension) {
    const SplitCase& c = GetParam();
    PathParts parts{SharedString(c.path)};
    EXPECT_TRUE(parts.IsParsed());
    EXPECT_EQ(Describe(parts), testing::PrintToString(std::vector<int>(c.lengths, c.lengths + 6)));
    EXPECT_EQ(parts.IsWellFormed(), c.wellFormed);
    EXPECT_EQ(parts.HasNoFileName(), c.noFileName);
    EXPECT_EQ(parts.IsAbsolute(), c.absolute);
    SharedString extension("stale");
    parts.GetExtension(extension);
    EXPECT_STREQ(extension.Text(), c.extension);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathPartsSplit,
    testing::Values(
        SplitCase{"file.fvx", {0, 0, 0, 4, 1, 3}, true, false, false, "fvx"},
        SplitCase{"C:\\dir\\file.fvx", {2, 4, 1, 4, 1, 3}, true, false, true, "fvx"},
        SplitCase{"/home/user/export.fvx", {0, 10, 1, 6, 1, 3}, true, false, true, "fvx"},
        SplitCase{"C:/mixed\\seps/a.b", {2, 11, 1, 1, 1, 1}, true, false, true, "b"},
        SplitCase{"relative/dir/f.x", {0, 12, 1, 1, 1, 1}, true, false, false, "x"},
        // Only the last dot of the name counts; a dot in a directory does not.
        SplitCase{"archive.tar.gz", {0, 0, 0, 11, 1, 2}, true, false, false, "gz"},
        SplitCase{"/dir.d/name", {0, 6, 1, 4, 0, 0}, true, false, true, ""},
        SplitCase{"Makefile", {0, 0, 0, 8, 0, 0}, true, false, false, ""},
        SplitCase{"file.", {0, 0, 0, 4, 1, 0}, true, false, false, ""},
        SplitCase{".profile", {0, 0, 0, 0, 1, 7}, true, false, false, "profile"},
        // A single component after the drive: its separators are the directory.
        SplitCase{"\\file.txt", {0, 1, 0, 4, 1, 3}, true, false, true, "txt"},
        SplitCase{"C:file.txt", {2, 0, 0, 4, 1, 3}, true, false, false, "txt"},
        // Drive only, root only.
        SplitCase{"C:", {2, 0, 0, 0, 0, 0}, true, true, false, ""},
        SplitCase{"C:\\", {2, 1, 0, 0, 0, 0}, true, true, true, ""},
        SplitCase{"/", {0, 1, 0, 0, 0, 0}, true, true, true, ""},
        // Server prefix: two separators and the server name are the drive part.
        SplitCase{"\\\\server\\share\\file.txt", {8, 6, 1, 4, 1, 3}, true, false, true, "txt"},
        SplitCase{"//server/file.txt", {8, 1, 0, 4, 1, 3}, true, false, true, "txt"},
        SplitCase{"\\\\server", {8, 0, 0, 0, 0, 0}, true, true, true, ""},
        // Doubled separators where one belongs.
        SplitCase{"C:\\\\server\\f.x", {2, 8, 1, 1, 1, 1}, false, false, true, "x"},
        SplitCase{"\\\\\\three\\f.x", {0, 8, 1, 1, 1, 1}, false, false, true, "x"},
        SplitCase{"\\\\server\\\\share\\f.x", {8, 7, 1, 1, 1, 1}, false, false, true, "x"},
        SplitCase{"dir\\\\f.x", {0, 3, 2, 1, 1, 1}, true, false, false, "x"}));

TEST(PathParts, EmptyTextIsNotParsed) {
    for (const char* text : {static_cast<const char*>(nullptr), ""}) {
        PathParts parts{SharedString(text)};
        EXPECT_FALSE(parts.IsParsed());
        EXPECT_FALSE(parts.IsWellFormed());
        EXPECT_TRUE(parts.HasNoFileName());
        SharedString extension("stale");
        parts.GetExtension(extension);
        EXPECT_EQ(extension.Length(), 0);
    }
}

TEST(PathParts, TrailingSeparatorMeansNoFileName) {
    // The last named component still supplies the name, so a folder's dot shows.
    PathParts parts{SharedString("/exports/folder/")};
    EXPECT_TRUE(parts.HasNoFileName());
    EXPECT_TRUE(parts.IsAbsolute());
    EXPECT_EQ(parts.DirectoryLength(), 8);
    EXPECT_EQ(parts.NameLength(), 6);
}

TEST(PathParts, VeryDeepPathIsSplitWithoutOverrun) {
    // More than 256 components: the ones beyond are not examined, but nothing is read or written
    // outside the text.
    std::string path;
    for (int i = 0; i < 400; ++i) {
        path += "/d";
    }
    path += "/file.fvx";
    PathParts parts{SharedString(path.c_str())};
    EXPECT_TRUE(parts.IsParsed());
    const int covered = parts.DriveLength() + parts.DirectoryLength() + parts.SeparatorLength() +
                        parts.NameLength() + parts.DotLength() + parts.ExtensionLength();
    EXPECT_LE(covered, static_cast<int>(path.size()));
    EXPECT_EQ(parts.NameLength(), 1);  // the 256th component, "d"
}
