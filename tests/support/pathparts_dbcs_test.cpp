// Runs with the ANSI code page 932, where 0x5C ('\') and 0x7C ('|') are also trail bytes of
// double-byte characters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "favorites/SharedString.h"
#include "mjplatform/testhooks.h"
#include "support/DbcsText.h"
#include "support/MakeFileName.h"
#include "support/PathParts.h"
#include "support/PathSeparators.h"

namespace {

// The test registration's environment may not reach the process (CTest receives only the first
// of several variables), so the code page is also chosen here, before any test asks for it.
const bool g_codePage932 = [] {
    // Set before the reload, so that the reload can pick up the value. As the initializer of a
    // namespace-scope constant, this runs ahead of the test bodies.
    setenv("MJ_ACP", "932", 1);
    MJTestReloadEnvironment();
    return true;
}();

const std::string kHyou = "\x95\x5C";  // one character, trail byte 0x5C
const std::string kPo = "\x83\x7C";    // one character, trail byte 0x7C

// MakeFileName edits its text in place, so it gets a writable, terminated copy; the returned
// string ends at the terminator the call leaves.
std::string Clean(const std::string& text, int* result) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    *result = MakeFileName(buffer.data());
    return buffer.data();
}

}  // namespace

TEST(PathPartsDbcs, CodePageIsDoubleByte) {
    // The tests below rest on this: in a single-byte code page the trail bytes would count as
    // separators or forbidden characters.
    ASSERT_NE(DbcsEnabled(), 0);
}

TEST(PathPartsDbcs, TrailByteBackslashDoesNotSplit) {
    // C:\<hyou>\file.txt: the directory is "\<hyou>", not "\<lead byte>".
    const std::string path = "C:\\" + kHyou + "\\file.txt";
    PathParts parts{SharedString(path.c_str())};
    EXPECT_TRUE(parts.IsWellFormed());
    EXPECT_EQ(parts.DriveLength(), 2);
    // Lengths are in bytes, not characters: the separator and the two bytes of the character make
    // 3.
    EXPECT_EQ(parts.DirectoryLength(), 3);
    EXPECT_EQ(parts.SeparatorLength(), 1);
    EXPECT_EQ(parts.NameLength(), 4);
    SharedString extension;
    parts.GetExtension(extension);
    EXPECT_STREQ(extension.Text(), "txt");
}

TEST(PathPartsDbcs, NameEndingInTrailByteBackslashIsAFileName) {
    const std::string path = "dir\\" + kHyou + "." + kHyou;
    PathParts parts{SharedString(path.c_str())};
    // The last byte is 0x5C but belongs to a character, so the path does not end in a separator.
    EXPECT_FALSE(parts.HasNoFileName());
    EXPECT_EQ(parts.DirectoryLength(), 3);
    EXPECT_EQ(parts.NameLength(), 2);
    EXPECT_EQ(parts.ExtensionLength(), 2);
    SharedString extension;
    parts.GetExtension(extension);
    EXPECT_EQ(std::string(extension.Text()), kHyou);
}

TEST(PathPartsDbcs, LeadByteAtTheEndStaysInsideTheText) {
    PathParts parts{SharedString("dir\\a\x95")};
    // 3 for "dir", 1 for the separator and 2 for "a" with the lone lead byte make 6, the whole
    // text. Pairing that lead byte with the terminator would give 7.
    EXPECT_EQ(parts.DirectoryLength() + parts.SeparatorLength() + parts.NameLength(), 6);
}

TEST(PathPartsDbcs, EndsWithPathSeparator) {
    // The last byte here is a trail byte; the next check appends a real backslash and must give
    // true.
    EXPECT_FALSE(EndsWithPathSeparator(("/lib/" + kHyou).c_str()));
    EXPECT_TRUE(EndsWithPathSeparator(("/lib/" + kHyou + "\\").c_str()));
    EXPECT_TRUE(EndsWithPathSeparator("/lib/"));
    EXPECT_FALSE(EndsWithPathSeparator(""));
    EXPECT_FALSE(EndsWithPathSeparator(nullptr));
}

TEST(MakeFileNameDbcs, TrailBytesAreNotReplaced) {
    // Starts at -1, which is neither expected result, so a value left unset would show.
    int result = -1;
    EXPECT_EQ(Clean(kHyou + kPo + ":", &result), kHyou + kPo + "-");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Clean(kHyou + kPo, &result), kHyou + kPo);
    EXPECT_EQ(result, 0);
}

TEST(MakeFileNameDbcs, CutNeverSplitsADoubleByteCharacter) {
    // The limit is 255 bytes, with offsets counted from 0. A character at 254 and 255 would need
    // 256 bytes and is dropped whole, leaving 254; one at 253 and 254 just fits.
    struct {
        const char* what;
        std::string text;
        std::string expected;
        int result;
    } cases[] = {
        {"character over bytes 254 and 255", std::string(254, 'x') + kHyou + "tail",
         std::string(254, 'x'), 1},
        {"character over bytes 253 and 254", std::string(253, 'x') + kHyou + "tail",
         std::string(253, 'x') + kHyou, 1},
        {"character ends the text at byte 255", std::string(253, 'x') + kHyou,
         std::string(253, 'x') + kHyou, 0},
        {"all double-byte",
         [] {
             std::string s;
             for (int i = 0; i < 200; ++i)
                 s += kPo;
             return s;
         }(),
         [] {
             std::string s;
             // 127 characters take 254 bytes, and a 128th would need 256, so one byte of the limit
             // stays unused.
             for (int i = 0; i < 127; ++i)
                 s += kPo;
             return s;
         }(),
         1},
    };
    for (const auto& c : cases) {
        int result = -1;
        EXPECT_EQ(Clean(c.text, &result), c.expected) << c.what;
        EXPECT_EQ(result, c.result) << c.what;
    }
}
