// Runs with MJ_ACP=932: double-byte characters are stepped, folded and matched whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "mjplatform/crt.h"
#include "mjplatform/windows.h"

namespace {

// "a", HIRAGANA A (82 A0), KATAKANA SO (83 5C, its trail byte is a backslash), a lone lead byte.
const char kText[] = "a\x82\xA0\x83\x5C\x81";

}  // namespace

// Checks that text and file functions keep a lead byte and its trail byte together, even when the
// trail byte looks like a letter or a backslash. The tests for 932 set no variable themselves and
// rely on the process starting in that page, which the first test confirms; the 936 test switches
// pages through ScopedEnv. Both stepping tests index into kText, so changing that string shifts
// the offsets in their tables.
TEST(DbcsTest, CodePage932IsDoubleByte) {
    EXPECT_EQ(GetACP(), 932u);
    EXPECT_NE(GetSystemMetrics(SM_DBCSENABLED), 0);
    EXPECT_EQ(_getmbcp(), 932);
    EXPECT_TRUE(IsDBCSLeadByte(0x81));
    EXPECT_TRUE(IsDBCSLeadByteEx(CP_ACP, 0xE0));
    EXPECT_FALSE(IsDBCSLeadByte(0xA0));
    EXPECT_NE(_ismbblead(0x9F), 0);
    EXPECT_EQ(_ismbblead(0xA1), 0);
    // 0x181 has 0x81 as its low byte but must not be cut down to it.
    EXPECT_EQ(_ismbblead(0x181), 0);
}

TEST(DbcsTest, CharNextStepsWholeCharacters) {
    struct Case {
        int from;
        int to;
    };
    // The lone lead byte before the NUL is one byte; at the NUL nothing moves.
    const Case cases[] = {{0, 1}, {1, 3}, {3, 5}, {5, 6}, {6, 6}};
    for (const Case& c : cases) {
        EXPECT_EQ(CharNextA(kText + c.from), kText + c.to) << c.from;
    }
}

TEST(DbcsTest, CharPrevStepsWholeCharacters) {
    struct Case {
        const char* text;
        int from;
        int to;
    };
    // A byte in the lead range may itself be a trail byte, so the byte before the position does
    // not settle the pairing. In 81 81 81 61 the first two bytes form one character and 81 61 the
    // next, so stepping back from 4 lands on 2.
    const Case cases[] = {
        {kText, 6, 5},
        {kText, 5, 3},
        {kText, 3, 1},
        {kText, 1, 0},
        {kText, 0, 0},
        // Trail bytes in the lead-byte range: 88 9F 88 9F is two characters.
        {"\x88\x9F\x88\x9F", 4, 2},
        {"\x88\x9F\x88\x9F", 2, 0},
        {"x\x88\x9F\x88\x9F", 5, 3},
        {"x\x88\x9F\x88\x9F", 3, 1},
        {"\x81\x81\x81"
         "a",
         4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " in " << testing::PrintToString(c.text));
        EXPECT_EQ(CharPrevA(c.text, c.text + c.from), c.text + c.to);
    }
}

TEST(DbcsTest, FoldingNeverTouchesTrailBytes) {
    struct Case {
        const char* text;
        const char* upper;
        const char* lower;
    };
    // 0x61 and 0x41 are letters when they stand alone but trail bytes after 0x81 or 0x83, where
    // they keep their value. The last row ends in a lone lead byte, which stays unchanged too.
    const Case cases[] = {
        {"\x81\x61", "\x81\x61", "\x81\x61"},
        {"a\x81\x61z", "A\x81\x61Z", "a\x81\x61z"},
        {"\x83\x41X", "\x83\x41X", "\x83\x41x"},
        {"b\x81", "B\x81", "b\x81"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        // The four functions fold in place, so each one gets its own copy.
        std::string a = c.text, b = c.text, d = c.text, e = c.text;
        CharUpperA(a.data());
        _strupr(b.data());
        CharLowerA(d.data());
        _strlwr(e.data());
        EXPECT_EQ(a, c.upper);
        EXPECT_EQ(b, c.upper);
        EXPECT_EQ(d, c.lower);
        EXPECT_EQ(e, c.lower);
    }
}

TEST(DbcsTest, CompareFoldsSingleByteCharactersOnly) {
    EXPECT_NE(_stricmp("\x81\x61", "\x81\x41"), 0);
    // Folding byte by byte would turn 7A into 5A and make these two equal.
    EXPECT_NE(_strnicmp("x\x83\x7A", "X\x83\x5A", 3), 0);
    EXPECT_EQ(_stricmp("Ab\x81\x61", "aB\x81\x61"), 0);
    // The limit counts bytes: one for the letter and two for the next character make 3, so q and z
    // are not compared.
    EXPECT_EQ(_strnicmp("A\x81\x61q", "a\x81\x61z", 3), 0);
}

TEST(DbcsTest, ConvertsTheAnsiCodePage) {
    WCHAR wide[8] = {};
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\x82\xA0\x83\x5C", -1, wide, 8), 3);
    EXPECT_EQ(std::u16string(wide), u"\u3042\u30BD");
    char text[8] = {};
    // Two bytes for the katakana, one for '!' and one for the NUL make 4.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"\u30BD!", -1, text, 8, nullptr, nullptr), 4);
    EXPECT_STREQ(text, "\x83\x5C!");
}

class DbcsFindFileTest : public TempDirTest {};

TEST_F(DbcsFindFileTest, NamesAreMatchedByCharacter) {
    WriteRaw("\x83\x5C.txt", "");  // SO.txt: its trail byte must not split the search pattern
    WriteRaw("\x83\x5A.txt", "");
    WriteRaw("ab.txt", "");
    auto find = [&](const std::string& pattern) {
        std::vector<std::string> names;
        _finddata_t data{};
        const intptr_t handle = _findfirst((dir_ + "\\" + pattern).c_str(), &data);
        // -1 means no match and leaves no handle to close. Otherwise _findfirst has already filled
        // data, so the loop stores a name before asking for the next.
        if (handle != -1) {
            do {
                names.emplace_back(data.name);
            } while (_findnext(handle, &data) == 0);
            _findclose(handle);
        }
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(find("\x83\x5C.txt"), Names{"\x83\x5C.txt"});
    // '?' stands for one character, so it matches the two-byte names but not "ab". The names must
    // come back with 5A before 5C, although they were created the other way round.
    EXPECT_EQ(find("?.txt"), (Names{"\x83\x5A.txt", "\x83\x5C.txt"}));
    EXPECT_EQ(find("??.txt"), Names{"ab.txt"});
    // A trail byte is not a letter: 83 7A is another character than 83 5A.
    EXPECT_EQ(find("\x83\x7A.txt"), Names{});
    // The lone lead byte in the pattern is not a prefix of the two-byte names.
    EXPECT_EQ(find("\x83*"), Names{});
}

TEST(Dbcs936Test, LeadBytesAndSteppingOfGbk) {
    ScopedEnv env("MJ_ACP", "936");
    EXPECT_EQ(GetACP(), 936u);
    EXPECT_EQ(_getmbcp(), 936);
    EXPECT_TRUE(IsDBCSLeadByte(0xA0));  // a lead byte in 936, not in 932
    EXPECT_TRUE(IsDBCSLeadByte(0xFE));
    EXPECT_FALSE(IsDBCSLeadByte(0xFF));
    const char text[] = "\xC4\xE3\xBA\xC3z";  // NI HAO z
    EXPECT_EQ(CharNextA(text), text + 2);
    EXPECT_EQ(CharNextA(text + 2), text + 4);
    EXPECT_EQ(CharPrevA(text, text + 4), text + 2);
    // 61 is a trail byte here, so just the z is folded.
    std::string folded = "\xC4\x61z";
    CharUpperA(folded.data());
    EXPECT_EQ(folded, "\xC4\x61Z");
    WCHAR wide[4] = {};
    // Length 4 stops before the z and adds no NUL.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, 4, wide, 4), 2);
    EXPECT_EQ(std::u16string(wide, 2), u"\u4F60\u597D");
}
