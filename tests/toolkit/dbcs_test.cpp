// With a double-byte ANSI code page (932, set for this program), text limits count bytes and
// neither typing nor reading back ever splits a character.
#include <gtest/gtest.h>

#include <string>

#include "GuiTestSupport.h"
#include "mjplatform/windows.h"

namespace {

using toolkit_test::GuiTest;

// Shift-JIS bytes: "nichi", "hon" and "go", two bytes each.
const std::string kNichi = "\x93\xFA";
// The second byte, 0x7B, is also the ASCII code of an opening brace, so a byte can only be told
// apart by what stands before it.
const std::string kHon = "\x96\x7B";
const std::string kGo = "\x8C\xEA";

class DbcsTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // Checked before anything else is made. A fatal failure here skips the test body, so a
        // wrong code page is reported once and not as puzzling text differences.
        ASSERT_EQ(GetACP(), 932u) << "the test program must run with MJ_ACP=932";
        ASSERT_TRUE(frame.Create(nullptr, "dbcs", 0, 0, 0, 300, 200));
    }
    CMJFrame frame;
};

// The limit is in bytes; kept is the text that should remain.
struct LimitCase {
    const char* name;
    std::string typed;
    int limit;
    std::string kept;
};

class EditLimits : public DbcsTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(EditLimits, TypingStopsBeforeACharacterThatDoesNotFit) {
    CMJEdit edit;
    ASSERT_TRUE(edit.Create(1018, &frame, 0, 0, 200, 22));
    edit.SetLimit(GetParam().limit);
    // In odd_limit the letter takes 1 byte and the first character 2, which makes 3. The next
    // would need 5, so it is dropped whole and one byte of the limit stays unused.
    ASSERT_TRUE(MJAutoType(&edit, GetParam().typed.c_str()));
    char text[64];
    edit.GetText(text, sizeof text);
    EXPECT_EQ(std::string(text), GetParam().kept);
    // The length counts bytes as well, not characters.
    EXPECT_EQ(edit.GetTextLength(), static_cast<int>(GetParam().kept.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditLimits,
    ::testing::Values(LimitCase{"whole_characters", kNichi + kHon + kGo, 4, kNichi + kHon},
                      LimitCase{"odd_limit", "a" + kNichi + kHon, 4, "a" + kNichi},
                      LimitCase{"fits", "ab" + kGo, 4, "ab" + kGo},
                      LimitCase{"single_bytes", "abcdef", 4, "abcd"}),
    [](const auto& info) { return info.param.name; });

TEST_F(DbcsTest, ReadingIntoASmallBufferNeverSplitsACharacter) {
    CMJEdit edit;
    ASSERT_TRUE(edit.Create(1018, &frame, 0, 0, 200, 22));
    edit.SetText(("a" + kNichi + kHon).c_str());
    EXPECT_EQ(edit.GetTextLength(), 5);
    char small[5];  // room for 4 bytes: "a" + nichi + the first byte of hon would split it
    EXPECT_EQ(edit.GetText(small, sizeof small), 3);
    EXPECT_EQ(std::string(small), "a" + kNichi);
}

TEST_F(DbcsTest, PopupListLimitCountsBytes) {
    CMJPopupList folder;
    ASSERT_TRUE(folder.Create(1025, &frame, 0, 30, 200, 22));
    // Three bytes hold one character of two bytes; a second would need four and is refused.
    folder.SetLimit(3);
    ASSERT_TRUE(MJAutoType(&folder, (kNichi + kHon).c_str()));
    char text[16];
    folder.GetText(text, sizeof text);
    EXPECT_EQ(std::string(text), kNichi);
    // The limit applies to typing only: this entry has four bytes, is added and is found again.
    EXPECT_EQ(folder.AddString((kGo + kHon).c_str()), 0);
    EXPECT_EQ(folder.GetStringIndex((kGo + kHon).c_str()), 0);
}

}  // namespace
