// The DBCS routines in a single-byte code page (the default UTF-8): they are the byte routines.
#include "DbcsText.h"

#include <gtest/gtest.h>

#include "TextHash.h"

namespace {

TEST(DbcsSingleByte, SupportIsOff) {
    EXPECT_EQ(DbcsEnabled(), 0);
    EXPECT_EQ(DbcsIsLeadByte(0x81), 0);
    EXPECT_EQ(DbcsIsLeadByte(0xE3), 0);
}

TEST(DbcsSingleByte, SteppingIsOneByte) {
    const char text[] = "\xE3\x81\x82z";  // a UTF-8 sequence is stepped byte by byte
    EXPECT_EQ(DbcsNext(text), text + 1);
    EXPECT_EQ(DbcsNext(text + 4), text + 5);
    EXPECT_EQ(DbcsPrev(text, text + 3), text + 2);
    EXPECT_EQ(DbcsNext(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(DbcsPrev(text, static_cast<const char*>(nullptr)), nullptr);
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
    EXPECT_EQ(TextHash(""), 0u);
    EXPECT_EQ(TextHash("a"), 97u);
    EXPECT_EQ(TextHash("ab"), 97u * 33 + 98);
    // 0xE3 counts as -29, 0x81 as -127.
    EXPECT_EQ(TextHash("\xE3\x81"), static_cast<UINT>(-29) * 33 + static_cast<UINT>(-127));
}

}  // namespace
