/*
 * Checks the case-insensitive compares, the in-place case conversions and the integer formatting,
 * with emphasis on bytes outside ASCII, empty strings and extreme values. Each test runs a table
 * or a few direct calls, and functions that do the same job are held to the same expected result.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "mjplatform/crt.h"
#include "mjplatform/windows.h"

namespace {
// Reduces a compare result to -1, 0 or 1, because only its sign matters and not its size.
int Sign(int value) {
    return (value > 0) - (value < 0);
}
}  // namespace

TEST(StringsTest, CaseInsensitiveCompare) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"abc", "ABC", 0},
        {"Favorites.PRE", "favorites.pre", 0},
        {"abc", "abd", -1},
        {"b", "A", 1},
        {"", "", 0},
        {"a", "", 1},
        {"", "a", -1},
        // Letters fold to lower case, so '[' (0x5B) sorts before 'a'.
        {"[", "A", -1},
        // Only ASCII letters fold.
        {"\xC4", "\xE4", -1},
        {"\xC3\x84", "\xC3\xA4", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
        EXPECT_EQ(Sign(_stricmp(c.a, c.b)), c.sign);
        // The count of 100 is longer than these strings, so the result must agree with _stricmp.
        EXPECT_EQ(Sign(_strnicmp(c.a, c.b, 100)), c.sign);
    }
}

TEST(StringsTest, CompareStopsAfterCount) {
    EXPECT_EQ(_strnicmp("abcX", "ABCy", 3), 0);
    EXPECT_NE(_strnicmp("abcX", "ABCy", 4), 0);
    // A count of 0 compares nothing, so different strings are equal.
    EXPECT_EQ(_strnicmp("x", "y", 0), 0);
    EXPECT_EQ(_strnicmp("ab", "AB", 10), 0);  // stops at the NUL
}

TEST(StringsTest, CaseConversionInPlace) {
    struct Case {
        const char* text;
        const char* upper;
        const char* lower;
    };
    // '[', '`' and '{' sit directly beside the letter ranges in ASCII and catch a bound that is
    // off by one.
    const Case cases[] = {
        {"Hello, World! 123", "HELLO, WORLD! 123", "hello, world! 123"},
        {"", "", ""},
        {"\xE4\xC4 az[`{", "\xE4\xC4 AZ[`{", "\xE4\xC4 az[`{"},
        {"\xC3\xA4x", "\xC3\xA4X", "\xC3\xA4x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The functions overwrite their argument, so each of the four gets its own copy.
        std::string a = c.text, b = c.text, d = c.text, e = c.text;
        EXPECT_EQ(CharUpperA(a.data()), a.data());
        EXPECT_EQ(a, c.upper);
        EXPECT_EQ(_strupr(b.data()), b.data());
        EXPECT_EQ(b, c.upper);
        EXPECT_EQ(CharLowerA(d.data()), d.data());
        EXPECT_EQ(d, c.lower);
        EXPECT_EQ(_strlwr(e.data()), e.data());
        EXPECT_EQ(e, c.lower);
    }
}

TEST(StringsTest, IntegerToText) {
    struct Case {
        int value;
        int radix;
        const char* text;
    };
    // Other radixes show the 32-bit pattern as unsigned, so -8 is 4294967288, or 37777777770 in
    // octal. 1295 is 35 * 36 + 35, hence "zz".
    const Case cases[] = {
        {0, 10, "0"},
        {7, 10, "7"},
        {-123, 10, "-123"},
        {INT_MIN, 10, "-2147483648"},
        {INT_MAX, 10, "2147483647"},
        {255, 16, "ff"},
        {-1, 16, "ffffffff"},  // only radix 10 is signed
        {-8, 8, "37777777770"},
        {5, 2, "101"},
        {INT_MIN, 2, "10000000000000000000000000000000"},
        {35, 36, "z"},
        {1295, 36, "zz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " radix " << c.radix);
        // The longest text is 32 binary digits plus the NUL, 33 bytes.
        char buffer[40];
        EXPECT_EQ(_itoa(c.value, buffer, c.radix), buffer);
        EXPECT_STREQ(buffer, c.text);
    }
}
