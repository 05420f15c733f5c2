/*
 * Tests conversion between narrow text and UTF-16 in both directions. ToWide and ToNarrow wrap the
 * two-call pattern: ask for the size with a null buffer, then convert into exactly that much room
 * and expect the same count again. Tests of size rules, bad arguments and flags call the API
 * directly, because there the return value and the error code are the point. Cases using CP_ACP
 * depend on MJ_ACP, which they set through ScopedEnv.
 */
#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "mjplatform/windows.h"

namespace {

// Converts all of `text` (without its NUL) into UTF-16.
std::u16string ToWide(UINT codePage, const std::string& text) {
    const int length = static_cast<int>(text.size());
    const int needed = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    // An explicit length produces no NUL, so needed is exactly the number of units the string has
    // to hold.
    std::u16string wide(static_cast<size_t>(needed), u'\0');
    EXPECT_EQ(MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), needed), needed);
    return wide;
}

// Mirrors ToWide. Both calls receive defaultChar and used, so used ends up holding the verdict of
// the real conversion. Leave defaultChar null for UTF-8, which fails when given one.
std::string ToNarrow(UINT codePage, const std::u16string& wide, const char* defaultChar = nullptr,
                     BOOL* used = nullptr) {
    const int length = static_cast<int>(wide.size());
    const int needed =
        WideCharToMultiByte(codePage, 0, wide.data(), length, nullptr, 0, defaultChar, used);
    std::string text(static_cast<size_t>(needed), '\0');
    EXPECT_EQ(WideCharToMultiByte(codePage, 0, wide.data(), length, text.data(), needed,
                                  defaultChar, used),
              needed);
    return text;
}

}  // namespace

TEST(ConversionTest, RoundTripsEveryCodePage) {
    struct Case {
        UINT codePage;
        std::string text;
        std::u16string wide;
    };
    // The UTF-8 row has characters of 1, 2, 3 and 4 bytes. The last becomes a surrogate pair, so
    // 10 bytes turn into 5 units.
    const Case cases[] = {
        {65001, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", u"a\u00E9\u20AC\U0001F600"},
        {1252, "\x80\xE9z", u"\u20AC\u00E9z"},
        {932,
         "\x82\xA0\x83\x5C"
         "a",
         u"\u3042\u30BDa"},  // the second trail byte is '\'
        {936, "\xC4\xE3\xBA\xC3", u"\u4F60\u597D"},
        {949, "\xB0\xA1", u"\uAC00"},
        {950, "\xA4\xA4\xA4\xE5", u"\u4E2D\u6587"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        EXPECT_EQ(ToWide(c.codePage, c.text), c.wide);
        EXPECT_EQ(ToNarrow(c.codePage, c.wide), c.text);
    }
}

TEST(ConversionTest, WindowsSizeRules) {
    const char text[] = "h\xC3\xA9";  // 2 characters, then the NUL
    // Length -1 includes the NUL; size 0 asks for the size.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0), 3);
    WCHAR wide[8];
    std::fill(std::begin(wide), std::end(wide), u'#');
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, -1, wide, 8), 3);
    EXPECT_EQ(std::u16string(wide, 4), std::u16string(u"h\u00E9\0#", 4));
    // An explicit length converts exactly that, without a NUL.
    std::fill(std::begin(wide), std::end(wide), u'#');
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, 3, wide, 8), 2);
    EXPECT_EQ(wide[2], u'#');

    SetLastError(0);
    // With its NUL the text needs 3 units, so a buffer of 2 makes the call return 0 and set an
    // error.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, -1, wide, 2), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

    char narrow[8];
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"h\u00E9", -1, nullptr, 0, nullptr, nullptr), 4);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"h\u00E9", -1, narrow, 8, nullptr, nullptr), 4);
    EXPECT_STREQ(narrow, text);
    SetLastError(0);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"h\u00E9", -1, narrow, 3, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(ConversionTest, InvalidArgumentsFail) {
    WCHAR wide[4];
    char narrow[4];
    struct Case {
        const char* what;
        int result;
    };
    // The calls run while the table is being initialised; the loop just compares the stored
    // results, with 0 meaning failure.
    const Case cases[] = {
        {"zero length", MultiByteToWideChar(CP_UTF8, 0, "a", 0, wide, 4)},
        {"null text", MultiByteToWideChar(CP_UTF8, 0, nullptr, -1, wide, 4)},
        {"unknown code page", MultiByteToWideChar(437, 0, "a", -1, wide, 4)},
        {"zero wide length", WideCharToMultiByte(CP_UTF8, 0, u"a", 0, narrow, 4, nullptr, nullptr)},
        {"default char with UTF-8",
         WideCharToMultiByte(CP_UTF8, 0, u"a", -1, narrow, 4, "?", nullptr)},
        {"unknown target", WideCharToMultiByte(437, 0, u"a", -1, narrow, 4, nullptr, nullptr)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, 0) << c.what;
    }
}

TEST(ConversionTest, BadInputIsReplacedNotRefused) {
    // The bad byte turns into one U+FFFD and conversion resumes right after it, so the b survives.
    EXPECT_EQ(ToWide(CP_UTF8,
                     "a\xFF"
                     "b"),
              u"a\uFFFDb");
    EXPECT_EQ(ToWide(CP_UTF8, "ab\xE2\x82"), u"ab\uFFFD");  // cut sequence at the end
    // A space cannot be a trail byte, so it is kept as a character of its own.
    EXPECT_EQ(ToWide(932, "\x82 a"), u"\uFFFD a");          // a lead byte without a trail byte
    EXPECT_EQ(ToWide(932, "x\x82"), u"x\uFFFD");

    BOOL used = FALSE;
    // U+6F22 does not exist in 1252 and becomes '?' when no default character is given, whereas
    // the euro sign does exist there, as 0x80.
    EXPECT_EQ(ToNarrow(1252, u"\u20AC\u6F22!", nullptr, &used), "\x80?!");
    EXPECT_TRUE(used);
    EXPECT_EQ(ToNarrow(1252, u"\u6F22x", "#", &used), "#x");
    EXPECT_TRUE(used);
    // used still holds TRUE from the call before, so this also checks that a conversion without
    // replacements resets it.
    EXPECT_EQ(ToNarrow(1252, u"plain", nullptr, &used), "plain");
    EXPECT_FALSE(used);
    // A lone surrogate has no UTF-8 form; it becomes U+FFFD.
    EXPECT_EQ(ToNarrow(CP_UTF8, std::u16string(u"a") + char16_t(0xD800) + u"b"),
              "a\xEF\xBF\xBD"
              "b");
}

TEST(ConversionTest, AnsiCodePageFollowsTheEnvironment) {
    {
        ScopedEnv env("MJ_ACP", "1252");
        EXPECT_EQ(ToWide(CP_ACP, "\xE9"), u"\u00E9");
        EXPECT_EQ(ToNarrow(CP_ACP, u"\u00E9"), "\xE9");
    }
    // The inner ScopedEnv has already restored the variable by now. Unset means UTF-8, so the two
    // bytes form one character.
    ScopedEnv env("MJ_ACP", nullptr);
    EXPECT_EQ(ToWide(CP_ACP, "\xC3\xA9"), u"\u00E9");
}

TEST(ConversionTest, StrictFlagRefusesInvalidInput) {
    WCHAR wide[8];
    SetLastError(0);
    // Without the flag the byte FF would become U+FFFD; with it the whole call fails.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xFF", -1, wide, 8), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "ok", -1, wide, 8), 3);
}

// Arbitrary bytes in every code page: the size asked for is the size converted, nothing is
// written past it, and converting back never fails.
TEST(ConversionTest, GarbageInputAlwaysConverts) {
    // The fixed seed gives the same bytes on every run, so a failure can be reproduced.
    uint32_t seed = 12345;
    auto next = [&seed] {
        // Unsigned arithmetic wraps by definition. The byte comes from bits 16 to 23 because the
        // low bits of such a generator repeat after short periods.
        seed = seed * 1103515245u + 12345u;
        return static_cast<char>(seed >> 16);
    };
    for (UINT codePage : {65001u, 1252u, 932u, 936u, 949u, 950u}) {
        SCOPED_TRACE(codePage);
        for (int round = 0; round < 200; ++round) {
            // Lengths run from 1 to 37. Zero is left out because a zero length is an error.
            std::string text(static_cast<size_t>(1 + round % 37), '\0');
            for (char& c : text) {
                c = next();
            }
            const int length = static_cast<int>(text.size());
            const int needed = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
            ASSERT_GT(needed, 0);
            // A character never needs more units than it has bytes: even four UTF-8 bytes give
            // just two units.
            ASSERT_LE(needed, length);
            // The extra unit lies beyond the size passed to the call and serves as a guard. It is
            // checked, then dropped before converting back.
            std::u16string wide(static_cast<size_t>(needed) + 1, u'#');
            ASSERT_EQ(MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), needed),
                      needed);
            EXPECT_EQ(wide.back(), u'#');
            wide.pop_back();
            EXPECT_GT(ToNarrow(codePage, wide).size(), 0u);
        }
    }
}
