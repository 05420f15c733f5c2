// The text form of positions: writing with the locale's separator, reading either separator.
#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "store/PositionText.h"

namespace {

// The buffer starts with other text, so a result that was not written or not terminated shows up
// in the comparison. A return of 0 means the text fitted; size may not exceed the 128 bytes here.
std::string Format(DWORD tenths, int size = 128) {
    char buffer[128] = "garbage";
    EXPECT_EQ(0, FormatPosition(tenths, buffer, size, 0)) << tenths;
    return buffer;
}

struct FormatCase {
    DWORD tenths;
    const char* text;
};

// Once days appear the hours are shown even when zero, as in "01:00:01:15.4". The largest value,
// 4294967295 tenths, is 4971 days with 23295 tenths over, which is 38 minutes 49.5 seconds; days
// may thus take more than two digits.
TEST(FormatPositionTest, ShowsHoursAndDaysOnlyWhenThereAreAny) {
    const FormatCase cases[] = {
        {0, "00:00.0"},
        {754, "01:15.4"},
        {599, "00:59.9"},
        {36000, "01:00:00.0"},
        {36000 * 23 + 754, "23:01:15.4"},
        {864000, "01:00:00:00.0"},
        {864000 + 754, "01:00:01:15.4"},
        {0xFFFFFFFFu, "4971:00:38:49.5"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(c.text, Format(c.tenths)) << c.tenths;
    }
}

// Size 4 holds "01:" and its NUL, size 7 holds "01:15." and its NUL. A null buffer of size 0 just
// asks for the size.
TEST(FormatPositionTest, ATooSmallBufferKeepsTheCompletePartsAndGivesTheSizeNeeded) {
    char buffer[16];
    EXPECT_EQ(8, FormatPosition(754, buffer, 4, 0));  // "01:15.4" and its NUL
    EXPECT_STREQ("01:", buffer);
    EXPECT_EQ(8, FormatPosition(754, buffer, 7, 0));
    EXPECT_STREQ("01:15.", buffer);
    EXPECT_EQ(0, FormatPosition(754, buffer, 8, 0));
    EXPECT_STREQ("01:15.4", buffer);
    EXPECT_EQ(8, FormatPosition(754, nullptr, 0, 0));
}

TEST(FormatPositionTest, WritesTheLocalesSeparator) {
    ScopedEnv comma("MJ_DECIMAL", ",");
    EXPECT_EQ("01:15,4", Format(754));
    ScopedEnv tooLong("MJ_DECIMAL", "::");  // not one character: "." is used
    EXPECT_EQ("01:15.4", Format(754));
}

struct ParseCase {
    const char* text;
    DWORD tenths;
};

// Fields count from the right as seconds, minutes, hours and days, and have no upper limit: "90"
// is 90 seconds. Only the first decimal digit counts, so 3.45 gives 34 tenths. A fourth colon
// makes the whole text 0, while a field without digits adds nothing.
TEST(ParsePositionTest, ReadsUpToThreeColons) {
    const ParseCase cases[] = {
        {"1:2:3.45", (1 * 60 + 2) * 600 + 3 * 10 + 4},
        {"90", 900},
        {"1:2:3:4:5", 0},
        {"01:15.4", 754},
        {"1:2:3:4.5", ((1 * 1440 + 2 * 60 + 3) * 60 + 4) * 10 + 5},
        {"01:00:00.0", 36000},
        {"", 0},
        {"abc", 0},
        {"1:x", 600},
        {"15.", 150},
        {"15.x", 150},
        {"15,4", 150},  // a comma means nothing under a "." locale
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(c.tenths, ParsePosition(c.text)) << c.text;
    }
    EXPECT_EQ(0u, ParsePosition(nullptr));
}

// If the comma were not understood, 754 would be written as "01:15,4" and read back as 750.
TEST(ParsePositionTest, ATextWrittenUnderACommaLocaleReadsBackWhole) {
    ScopedEnv comma("MJ_DECIMAL", ",");
    for (DWORD tenths : {754u, 1u, 36000u * 5 + 9, 864000u * 2 + 17}) {
        EXPECT_EQ(tenths, ParsePosition(Format(tenths).c_str())) << Format(tenths);
    }
    EXPECT_EQ(754u, ParsePosition("01:15.4"));  // "." keeps its meaning
    // The first separator decides; the one after it and its digit are ignored.
    EXPECT_EQ(754u, ParsePosition("01:15.4,9"));
}

}  // namespace
