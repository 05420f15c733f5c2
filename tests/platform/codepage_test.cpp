/*
 * Covers how MJ_ACP selects the ANSI code page and how character stepping and lead-byte tests
 * follow from that choice. The setting is cached, so a ScopedEnv, which sets the variable and
 * reloads the cache, has to be built before the calls under test; its destructor restores the old
 * setting for the next test. Stepping is checked in single-byte 1252 and in UTF-8, while the
 * lead-byte table names its code page in each call and needs no environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TempDir.h"
#include "mjplatform/crt.h"
#include "mjplatform/testhooks.h"
#include "mjplatform/windows.h"

TEST(CodePageTest, EnvironmentChoosesTheAnsiCodePage) {
    struct Case {
        const char* value;
        UINT codePage;
        bool dbcs;
    };
    // 437, the malformed "93x" and an empty value fall back to 65001, the same page an unset
    // variable gives.
    const Case cases[] = {
        {nullptr, 65001, false}, {"65001", 65001, false}, {"1252", 1252, false},
        {"932", 932, true},      {"936", 936, true},      {"949", 949, true},
        {"950", 950, true},      {"437", 65001, false},   {"93x", 65001, false},
        {"", 65001, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value != nullptr ? c.value : "(unset)");
        ScopedEnv env("MJ_ACP", c.value);
        EXPECT_EQ(GetACP(), c.codePage);
        EXPECT_EQ(GetSystemMetrics(SM_DBCSENABLED) != 0, c.dbcs);
        // _getmbcp gives the page number just for double-byte pages: 932 yields 932, but 1252 and
        // 65001 yield 0.
        EXPECT_EQ(_getmbcp(), c.dbcs ? static_cast<int>(c.codePage) : 0);
    }
}

TEST(CodePageTest, ReadOnceUntilReloaded) {
    ScopedEnv env("MJ_ACP", "1252");
    // A bare setenv skips the reload that ScopedEnv does, so the page must stay 1252 until the
    // explicit reload below.
    setenv("MJ_ACP", "932", 1);
    EXPECT_EQ(GetACP(), 1252u);
    MJTestReloadEnvironment();
    EXPECT_EQ(GetACP(), 932u);
}

TEST(CodePageTest, LeadByteRanges) {
    struct Case {
        UINT codePage;
        BYTE byte;
        bool lead;
    };
    // Most rows sit on the edges of a range. Page 932 has two, 0x81 to 0x9F and 0xE0 to 0xFC, with
    // a gap between them; 936 has one, 0x81 to 0xFE.
    const Case cases[] = {
        {932, 0x40, false},   {932, 0x80, false},  {932, 0x81, true},  {932, 0x9F, true},
        {932, 0xA0, false},   {932, 0xDF, false},  {932, 0xE0, true},  {932, 0xFC, true},
        {932, 0xFD, false},   {936, 0x80, false},  {936, 0x81, true},  {936, 0xFE, true},
        {936, 0xFF, false},   {949, 0xA1, true},   {950, 0x81, true},  {950, 0xFE, true},
        {65001, 0xE3, false}, {1252, 0x81, false}, {437, 0x81, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.codePage << " " << int{c.byte});
        EXPECT_EQ(IsDBCSLeadByteEx(c.codePage, c.byte) != 0, c.lead);
    }
}

TEST(CodePageTest, CodePage1252StepsBytes) {
    ScopedEnv env("MJ_ACP", "1252");
    const char text[] = "\xE3\x81\x82z";  // a UTF-8 sequence is three characters here
    EXPECT_EQ(CharNextA(text), text + 1);
    // text + 4 is the NUL, where CharNextA stays put.
    EXPECT_EQ(CharNextA(text + 4), text + 4);
    EXPECT_EQ(CharPrevA(text, text + 3), text + 2);
    EXPECT_EQ(CharPrevA(text, text), text);
    EXPECT_FALSE(IsDBCSLeadByte(0x81));
    EXPECT_EQ(_ismbblead(0x81), 0);
}

// In UTF-8 a valid sequence is one character and every other byte one of its own. The steps stop
// at the terminating NUL, which a truncated sequence never reaches past.
TEST(CodePageTest, Utf8StepsWholeSequences) {
    ScopedEnv env("MJ_ACP", "65001");
    EXPECT_EQ(GetSystemMetrics(SM_DBCSENABLED), 0) << "UTF-8 is not a double-byte code page";
    EXPECT_EQ(_getmbcp(), 0);
    EXPECT_FALSE(IsDBCSLeadByte(0xC3));
    struct Case {
        const char* name;
        std::string text;
        std::vector<size_t> starts;  // every character start, in order
    };
    // In "two_three_four" the characters take 1, 2, 3, 4 and 1 bytes, so they start at 0, 1, 3, 6
    // and 10. Bytes of an invalid sequence count singly: the five overlong bytes give five starts.
    const Case cases[] = {
        {"ascii", "ab", {0, 1}},
        {"two_three_four", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z", {0, 1, 3, 6, 10}},
        {"lone_continuation",
         "\x80\xA9"
         "a",
         {0, 1, 2}},
        {"truncated_at_the_end", "a\xE2\x82", {0, 1, 2}},
        {"truncated_before_ascii", "\xF0\x9F\x98z", {0, 1, 2, 3}},
        {"overlong", "\xC0\x80\xE0\x80\x80", {0, 1, 2, 3, 4}},
        {"surrogate", "\xED\xA0\x80", {0, 1, 2}},
        {"beyond_the_last_code_point", "\xF4\x90\x80\x80\xF5\x80", {0, 1, 2, 3, 4, 5}},
        {"highest_code_points", "\xED\x9F\xBF\xF4\x8F\xBF\xBF", {0, 3}},
        {"extra_continuation", "\xC3\xA9\xA9", {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* text = c.text.c_str();
        const char* end = text + c.text.size();
        std::vector<size_t> forward;
        for (const char* p = text; *p != '\0'; p = CharNextA(p)) {
            forward.push_back(static_cast<size_t>(p - text));
        }
        EXPECT_EQ(forward, c.starts);
        EXPECT_EQ(CharNextA(end), end);
        std::vector<size_t> backward;
        // Records where each step back lands. Inserting at the front puts the offsets in ascending
        // order, so both directions are compared with the same list.
        for (const char* p = end; p > text; p = CharPrevA(text, p)) {
            backward.insert(backward.begin(), static_cast<size_t>(CharPrevA(text, p) - text));
        }
        EXPECT_EQ(backward, c.starts);
    }
    // A step back never goes before the start, even from inside a sequence cut off there.
    const char text[] = "\xE2\x82\xAC";
    // With the start moved to text + 1, the bytes 82 AC have lost their first byte and are stepped
    // one at a time.
    EXPECT_EQ(CharPrevA(text + 1, text + 3), text + 2);
    EXPECT_EQ(CharPrevA(text, text), text);
}

TEST(CodePageTest, MultibyteSpace) {
    for (unsigned c : {0x20u, 0x09u, 0x0Au, 0x0Bu, 0x0Cu, 0x0Du}) {
        EXPECT_NE(_ismbcspace(c), 0) << c;
    }
    // 0x08 and 0x0E pin the two edges of the run from 0x09 to 0x0D.
    for (unsigned c : {0x78u, 0x00u, 0x08u, 0x0Eu, 0xA0u, 0x8140u}) {
        EXPECT_EQ(_ismbcspace(c), 0) << c;
    }
}
