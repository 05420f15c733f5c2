// Strings and text routines in code page 932, where 0x81-0x9F and 0xE0-0xFC are lead bytes and a
// trail byte may be 0x5C, the backslash.
#include <gtest/gtest.h>

#include <cstring>

#include "favorites/SharedString.h"
#include "support/DbcsText.h"
#include "support/TextHash.h"

namespace {

// 0x95 0x5C is one double-byte character whose trail byte is a backslash.
const char kTrailBackslash[] = "\x95\x5C";

TEST(Dbcs932, SupportIsOn) {
    ASSERT_NE(DbcsEnabled(), 0) << "run with MJ_ACP=932";
    EXPECT_NE(DbcsIsLeadByte(0x95), 0);
    EXPECT_EQ(DbcsIsLeadByte('a'), 0);
    EXPECT_EQ(DbcsIsLeadByte(0x5C), 0);
}

TEST(Dbcs932, SteppingTakesWholeCharacters) {
    const char text[] =
        "a\x95\x5C"
        "b";
    EXPECT_EQ(DbcsNext(text), text + 1);
    EXPECT_EQ(DbcsNext(text + 1), text + 3);
    EXPECT_EQ(DbcsPrev(text, text + 3), text + 1);
    EXPECT_EQ(DbcsNext(text + 4), text + 5);  // at the NUL: one byte on
    EXPECT_FALSE(DbcsIsByteChar(text + 1, '\x95'));
    EXPECT_TRUE(DbcsIsByteChar(text + 3, 'b'));
}

TEST(Dbcs932, TrailBackslashIsNeverABackslash) {
    const char text[] =
        "dir\x95\x5C"
        "x\\name\x95\x5C";
    EXPECT_EQ(DbcsFindChar(text, '\\'), text + 6);
    EXPECT_EQ(DbcsFindLastChar(text, '\\'), text + 6);

    SharedString s(text);
    EXPECT_EQ(s.Find('\\'), 6);
    EXPECT_EQ(s.FindLast('\\'), 6);
    SharedString onlyTrail(kTrailBackslash);
    EXPECT_EQ(onlyTrail.Find('\\'), -1);
    EXPECT_EQ(onlyTrail.FindLast('\\'), -1);
}

TEST(Dbcs932, FindTextMatchesOnCharacterBoundariesOnly) {
    // "\x5C" "a" appears at index 2, but index 2 is a trail byte.
    SharedString s(
        "x\x95\x5C"
        "a\\a");
    EXPECT_EQ(s.FindText("\\a"), 4);
    // A match may not end inside a double-byte character either.
    SharedString t("ab\x95\x5C");
    EXPECT_EQ(t.FindText("b\x95"), -1);
    EXPECT_EQ(t.FindText("b\x95\x5C"), 1);
    const char u[] = "\x95\x5C\x5C";
    EXPECT_EQ(DbcsFindText(u, "\x5C"), u + 2);
}

TEST(Dbcs932, ReplaceDoesNotTouchTrailBytes) {
    SharedString s("\x95\x5C\\");
    EXPECT_EQ(s.Replace("\\", "/", 1), 1);
    EXPECT_STREQ(s.Text(), "\x95\x5C/");
}

TEST(Dbcs932, TrimmingNeverSplitsACharacter) {
    // 0x81 0x20 is one double-byte character whose trail byte is the ASCII space.
    SharedString right("ab\x81\x20");
    right.TrimRight();
    EXPECT_STREQ(right.Text(), "ab\x81\x20");
    SharedString right2("ab\x81\x20  ");
    right2.TrimRight();
    EXPECT_STREQ(right2.Text(), "ab\x81\x20");
    EXPECT_EQ(right2.Length(), 4);

    SharedString left(" \x81\x20x");
    left.TrimLeft();
    EXPECT_STREQ(left.Text(), "\x81\x20x");
}

TEST(Dbcs932, TextHashSkipsTrailBytes) {
    // The trail byte does not enter the hash: two characters with the same lead byte hash alike.
    EXPECT_EQ(TextHash("\x95\x5C"), TextHash("\x95\x41"));
    EXPECT_EQ(TextHash("\x95\x5C"), static_cast<UINT>(static_cast<signed char>('\x95')));
    EXPECT_EQ(TextHash("a\x95\x5C"
                       "b"),
              (97u * 33 + static_cast<UINT>(static_cast<signed char>('\x95'))) * 33 + 98);
}

}  // namespace
