// The DBCS routines in the default code page, UTF-8: DBCS support is off, but the steps and
// searches keep every valid UTF-8 sequence whole, and every other byte is a character of its own.
#include "support/DbcsText.h"

#include <gtest/gtest.h>

#include "support/TextHash.h"

namespace {

TEST(DbcsSingleByte, SupportIsOff) {
    EXPECT_EQ(DbcsEnabled(), 0);
    EXPECT_EQ(DbcsIsLeadByte(0x81), 0);
    EXPECT_EQ(DbcsIsLeadByte(0xE3), 0);
}

TEST(DbcsUtf8, SteppingKeepsSequencesWhole) {
    const char text[] = "\xE3\x81\x82z\xF0\x9F\x98\x80";
    EXPECT_EQ(DbcsNext(text), text + 3);
    EXPECT_EQ(DbcsNext(text + 3), text + 4);
    EXPECT_EQ(DbcsNext(text + 4), text + 8);
    EXPECT_EQ(DbcsNext(text + 8), text + 9) << "at the NUL the step is still one byte";
    EXPECT_EQ(DbcsPrev(text, text + 8), text + 4);
    EXPECT_EQ(DbcsPrev(text, text + 3), text);
    EXPECT_EQ(DbcsNext(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(DbcsPrev(text, static_cast<const char*>(nullptr)), nullptr);

    // Invalid bytes are characters of one byte, and a sequence cut off by the NUL is not read
    // past it.
    const char broken[] = "\xC3z\xE2\x82";
    EXPECT_EQ(DbcsNext(broken), broken + 1);
    EXPECT_EQ(DbcsNext(broken + 2), broken + 3);
    EXPECT_EQ(DbcsNext(broken + 3), broken + 4);
    EXPECT_EQ(DbcsPrev(broken, broken + 4), broken + 3);
}

TEST(DbcsUtf8, SearchesMatchWholeCharactersOnly) {
    const char text[] = "\xC3\xA9t\xC3\xA9\\";  // "été\"
    EXPECT_EQ(DbcsFindChar(text, '\\'), text + 5);
    EXPECT_EQ(DbcsFindLastChar(text, 't'), text + 2);
    EXPECT_EQ(DbcsFindText(text, "t\xC3\xA9"), text + 2);
    // Neither half of a character is found on its own.
    EXPECT_EQ(DbcsFindText(text, "\xA9t"), nullptr);
    EXPECT_EQ(DbcsFindText(text, "t\xC3"), nullptr);
    EXPECT_EQ(DbcsFindChar(text, '\xA9'), nullptr);
    EXPECT_FALSE(DbcsIsByteChar(text, '\xC3'));
    // A byte that is no part of a valid sequence is a one-byte character.
    const char stray[] = "a\xA9";
    EXPECT_EQ(DbcsFindChar(stray, '\xA9'), stray + 1);
    EXPECT_TRUE(DbcsIsByteChar(stray + 1, '\xA9'));
}

TEST(DbcsUtf8, FitLengthEndsOnACharacterBoundary) {
    const char text[] = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a, é, €, 😀: 1 + 2 + 3 + 4 bytes
    struct Case {
        int limit;
        int expected;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 1}, Case{3, 3}, Case{5, 3}, Case{6, 6},
                         Case{9, 6}, Case{10, 10}, Case{64, 10}}) {
        EXPECT_EQ(DbcsFitLength(text, c.limit), c.expected) << "limit " << c.limit;
    }
    // A broken sequence counts byte by byte and is never read past its NUL.
    EXPECT_EQ(DbcsFitLength("z\xE2\x82", 2), 2);
    EXPECT_EQ(DbcsFitLength("z\xE2\x82", 8), 3);
    EXPECT_EQ(DbcsFitLength(nullptr, 8), 0);
}

TEST(DbcsSingleByte, SearchesAreTheByteSearches) {
    const char text[] = "a\\b\\c";
    EXPECT_EQ(DbcsFindChar(text, '\\'), text + 1);
    EXPECT_EQ(DbcsFindLastChar(text, '\\'), text + 3);
    EXPECT_EQ(DbcsFindChar(text, 'z'), nullptr);
    EXPECT_EQ(DbcsFindText(text, "b\\"), text + 2);
    EXPECT_EQ(DbcsFindText(text, "zz"), nullptr);
    EXPECT_EQ(DbcsFindChar(static_cast<const char*>(nullptr), 'a'), nullptr);
    EXPECT_TRUE(DbcsIsByteChar(text + 1, '\\'));
    EXPECT_FALSE(DbcsIsByteChar(text, '\\'));
    EXPECT_FALSE(DbcsIsByteChar(nullptr, 'a'));
}

TEST(DbcsSingleByte, WhiteSpace) {
    for (unsigned char c : {' ', '\t', '\r', '\n', '\v', '\f'}) {
        EXPECT_NE(DbcsIsSpace(c), 0) << int(c);
    }
    for (unsigned char c : {'a', '0', '\0', '_'}) {
        EXPECT_EQ(DbcsIsSpace(c), 0) << int(c);
    }
}

TEST(TextHashSingleByte, EveryByteEntersTheHashAsASignedByte) {
    // In UTF-8 too: no boundary matters to a hash.
    EXPECT_EQ(TextHash(""), 0u);
    EXPECT_EQ(TextHash("a"), 97u);
    EXPECT_EQ(TextHash("ab"), 97u * 33 + 98);
    // 0xE3 counts as -29, 0x81 as -127.
    EXPECT_EQ(TextHash("\xE3\x81"), static_cast<UINT>(-29) * 33 + static_cast<UINT>(-127));
}

}  // namespace
