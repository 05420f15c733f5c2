// In the default ANSI code page, UTF-8, text limits count bytes and neither typing nor reading
// back ever splits a character.
#include <gtest/gtest.h>

#include <string>

#include "GuiTestSupport.h"
#include "mjplatform/windows.h"

namespace {

using toolkit_test::GuiTest;

const std::string kE = "\xC3\xA9";             // é, 2 bytes
const std::string kEuro = "\xE2\x82\xAC";      // €, 3 bytes
const std::string kFace = "\xF0\x9F\x98\x80";  // 😀, 4 bytes (a surrogate pair on screen)

class Utf8Test : public GuiTest {
protected:
    // These cases count UTF-8 bytes, so a failed code page check here ends setup and gtest skips
    // the test body.
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
        ASSERT_TRUE(frame.Create(nullptr, "utf8", 0, 0, 0, 300, 200));
    }
    CMJFrame frame;
};

struct LimitCase {
    const char* name;
    std::string typed;
    int limit;
    std::string kept;
};

// Each case gets a fresh frame from the base fixture, so no text or limit carries over from the
// case before.
class Utf8EditLimits : public Utf8Test, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(Utf8EditLimits, TypingRefusesTheCharacterThatWouldNotFitWhole) {
    CMJEdit edit;
    ASSERT_TRUE(edit.Create(1018, &frame, 0, 0, 200, 22));
    edit.SetLimit(GetParam().limit);
    ASSERT_TRUE(MJAutoType(&edit, GetParam().typed.c_str()));
    char text[64];
    edit.GetText(text, sizeof text);
    EXPECT_EQ(std::string(text), GetParam().kept);
    // The length is compared with size(), which counts bytes, so "a" plus kE must report 3 and not
    // 2.
    EXPECT_EQ(edit.GetTextLength(), static_cast<int>(GetParam().kept.size()));
}

// In "three_bytes" the second euro sign would bring 3 bytes to 6, over the limit of 5, so none of
// it is kept. In "smaller_after_a_refused_one" the euro sign would also reach 6 and is refused,
// yet the 2-byte character after it still fits at exactly 5: a refusal does not stop the typing.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8EditLimits,
    ::testing::Values(LimitCase{"two_bytes", "a" + kE + kE, 4, "a" + kE},
                      LimitCase{"three_bytes", kEuro + kEuro, 5, kEuro},
                      LimitCase{"four_bytes", "ab" + kFace, 5, "ab"},
                      LimitCase{"smaller_after_a_refused_one", "abc" + kEuro + kE, 5, "abc" + kE},
                      LimitCase{"fits_exactly", kFace + kEuro + kE, 9, kFace + kEuro + kE}),
    [](const auto& info) { return info.param.name; });

TEST_F(Utf8Test, ReadingIntoASmallBufferNeverSplitsACharacter) {
    CMJEdit edit;
    ASSERT_TRUE(edit.Create(1018, &frame, 0, 0, 200, 22));
    // 1 + 4 + 2 bytes make the 7 expected below.
    edit.SetText(("a" + kFace + kE).c_str());
    EXPECT_EQ(edit.GetTextLength(), 7);
    char small[5];  // room for 4 bytes: "a" and 3 bytes of the face would split it
    // The return value is the count of bytes copied, without the terminator.
    EXPECT_EQ(edit.GetText(small, sizeof small), 1);
    EXPECT_EQ(std::string(small), "a");
}

TEST_F(Utf8Test, PopupListLimitCountsBytes) {
    CMJPopupList folder;
    ASSERT_TRUE(folder.Create(1025, &frame, 0, 30, 200, 22));
    folder.SetLimit(4);
    // 3 + 2 bytes exceed the limit of 4, so only the first character stays.
    ASSERT_TRUE(MJAutoType(&folder, (kEuro + kE).c_str()));
    char text[16];
    folder.GetText(text, sizeof text);
    EXPECT_EQ(std::string(text), kEuro);
}

}  // namespace
