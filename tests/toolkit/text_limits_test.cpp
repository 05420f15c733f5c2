// Text limits count bytes of the ANSI code page, and neither typing nor reading back ever splits
// a character. Built twice: under the double-byte code page 932 and under UTF-8 (65001, the
// default), each with characters of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "mjplatform/windows.h"

namespace {

using toolkit_test::GuiTest;

// Shift-JIS: "nichi", "hon" and "go", two bytes each.
const std::string kNichi = "\x93\xFA";
const std::string kHon = "\x96\x7B";
const std::string kGo = "\x8C\xEA";
// UTF-8: two, three and four bytes (the last a surrogate pair on screen).
const std::string kE = "\xC3\xA9";
const std::string kEuro = "\xE2\x82\xAC";
const std::string kFace = "\xF0\x9F\x98\x80";

bool DoubleByte() {
    return GetACP() == 932;
}

struct LimitCase {
    const char* name;
    std::string typed;
    int limit;
    std::string kept;
};

std::vector<LimitCase> EditCases() {
    if (DoubleByte()) {
        return {{"whole_characters", kNichi + kHon + kGo, 4, kNichi + kHon},
                {"odd_limit", "a" + kNichi + kHon, 4, "a" + kNichi},
                {"fits", "ab" + kGo, 4, "ab" + kGo},
                {"single_bytes", "abcdef", 4, "abcd"}};
    }
    return {{"two_bytes", "a" + kE + kE, 4, "a" + kE},
            {"three_bytes", kEuro + kEuro, 5, kEuro},
            {"four_bytes", "ab" + kFace, 5, "ab"},
            {"smaller_after_a_refused_one", "abc" + kEuro + kE, 5, "abc" + kE},
            {"fits_exactly", kFace + kEuro + kE, 9, kFace + kEuro + kE},
            {"single_bytes", "abcdef", 4, "abcd"}};
}

class TextLimitsTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_TRUE(GetACP() == 932 || GetACP() == CP_UTF8) << "runs in 932 or in UTF-8";
        ASSERT_TRUE(frame.Create(nullptr, "limits", 0, 0, 0, 300, 200));
    }
    CMJFrame frame;
};

class EditLimits : public TextLimitsTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(EditLimits, TypingStopsBeforeACharacterThatDoesNotFitWhole) {
    CMJEdit edit;
    ASSERT_TRUE(edit.Create(1018, &frame, 0, 0, 200, 22));
    edit.SetLimit(GetParam().limit);
    ASSERT_TRUE(MJAutoType(&edit, GetParam().typed.c_str()));
    char text[64];
    edit.GetText(text, sizeof text);
    EXPECT_EQ(std::string(text), GetParam().kept);
    EXPECT_EQ(edit.GetTextLength(), static_cast<int>(GetParam().kept.size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, EditLimits, ::testing::ValuesIn(EditCases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(TextLimitsTest, ReadingIntoASmallBufferNeverSplitsACharacter) {
    // Room for 4 bytes, which would end inside the second character.
    const std::string first = DoubleByte() ? "a" + kNichi : "a";
    const std::string text = DoubleByte() ? first + kHon : first + kFace + kE;
    CMJEdit edit;
    ASSERT_TRUE(edit.Create(1018, &frame, 0, 0, 200, 22));
    edit.SetText(text.c_str());
    EXPECT_EQ(edit.GetTextLength(), static_cast<int>(text.size()));
    char small[5];
    EXPECT_EQ(edit.GetText(small, sizeof small), static_cast<int>(first.size()));
    EXPECT_EQ(std::string(small), first);
}

TEST_F(TextLimitsTest, PopupListLimitCountsBytes) {
    const std::string kept = DoubleByte() ? kNichi : kEuro;
    const std::string typed = DoubleByte() ? kNichi + kHon : kEuro + kE;
    const std::string entry = DoubleByte() ? kGo + kHon : kFace + kE;
    CMJPopupList folder;
    ASSERT_TRUE(folder.Create(1025, &frame, 0, 30, 200, 22));
    folder.SetLimit(static_cast<int>(kept.size()) + 1);
    ASSERT_TRUE(MJAutoType(&folder, typed.c_str()));
    char text[16];
    folder.GetText(text, sizeof text);
    EXPECT_EQ(std::string(text), kept);
    EXPECT_EQ(folder.AddString(entry.c_str()), 0);
    EXPECT_EQ(folder.GetStringIndex(entry.c_str()), 0);
}

}  // namespace
