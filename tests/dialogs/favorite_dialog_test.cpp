// The Add and Edit Favorite dialog driven through the toolkit's automation: what each mode shows,
// the OK rule, the start position, typed folders and reruns.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "DialogTestSupport.h"
#include "dialogs/FavoriteDialog.h"
#include "favorites/Favorite.h"

namespace {

using dialog_test::DialogTest;
using dialog_test::FolderNames;

// Runs the Add and Edit Favorite dialog on a local favorite and checks what it shows and what it
// writes back. A test builds the dialog over its favorite and the folder list, queues a script,
// and calls DoModal, which blocks until that script has closed the dialog; queuing must therefore
// come first. The dialog works through the pointer it was given, so results are read from the same
// favorite afterwards: OK writes the entries to it and Cancel leaves it alone. Two parameterized
// groups cover the OK button and the start radios by table.
Favorite Sample(const char* startAt = "p01:02.3") {
    Favorite f;
    f.SetTitle("Morning Jazz");
    f.SetFolder("Jazz");
    f.url = "http://radio.example/jazz.ram";
    f.startAt = startAt;
    f.SetImage("5");
    return f;
}

class FavoriteDialogTest : public DialogTest {
protected:
    // Given out of order on purpose: the tests expect the drop-down to list Blues, Jazz, Rock.
    FolderNames folders{"Rock", "Jazz", "Blues"};
};

TEST_F(FavoriteDialogTest, AddModeShowsTheFavoriteWithoutAUrlBox) {
    Favorite f = Sample();
    FavoriteDialog dialog(nullptr, &f, folders.List(), FavoriteDialog::kAddMode);
    MJAutomationOnNextDialog(
        [](MJAutoDialog& d) {
            EXPECT_EQ(d.GetItemText(FavoriteDialog::kTitleBox), "Morning Jazz");
            EXPECT_EQ(d.GetItemText(FavoriteDialog::kFolderBox), "Jazz");
            EXPECT_EQ(d.GetEntries(FavoriteDialog::kFolderBox),
                      (std::vector<std::string>{"Blues", "Jazz", "Rock"}));
            // The leading "p" of the stored start is not shown; it decides which radio is checked.
            EXPECT_EQ(d.GetItemText(FavoriteDialog::kPositionBox), "01:02.3");
            // In template 125 the group box carries 1016; nothing is attached to it.
            EXPECT_EQ(d.FindControl(FavoriteDialog::kUrlBox), nullptr);
            EXPECT_TRUE(d.HasItem(FavoriteDialog::kIconButton));
            EXPECT_TRUE(d.IsItemEnabled(IDOK));
            EXPECT_TRUE(d.Click(IDOK));
        },
        (34u << 16) | 125);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_STREQ(f.title, "Morning Jazz");
    EXPECT_STREQ(f.folder, "Jazz");
    EXPECT_STREQ(f.startAt, "p01:02.3");
    // Add mode has no box for the URL, so OK must leave the value that came with the favorite.
    EXPECT_STREQ(f.url, "http://radio.example/jazz.ram");
}

// Changes each entry but the icon, to show which values are cleaned up on the way back: the title
// loses its outer blanks, the URL keeps its trailing one.
TEST_F(FavoriteDialogTest, EditModeWritesEveryEntryOnOk) {
    Favorite f = Sample();
    FavoriteDialog dialog(nullptr, &f, folders.List(), FavoriteDialog::kEditMode);
    MJAutomationOnNextDialog(
        [](MJAutoDialog& d) {
            EXPECT_EQ(d.GetItemText(FavoriteDialog::kUrlBox), "http://radio.example/jazz.ram");
            EXPECT_TRUE(d.Type(FavoriteDialog::kTitleBox, "  Evening Jazz  "));
            EXPECT_TRUE(d.Type(FavoriteDialog::kUrlBox, "rtsp://radio.example/evening "));
            EXPECT_TRUE(d.SelectEntry(FavoriteDialog::kFolderBox, "Blues"));
            EXPECT_TRUE(d.Click(FavoriteDialog::kBeginningRadio));
            EXPECT_TRUE(d.Click(IDOK));
        },
        (34u << 16) | 108);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_STREQ(f.title, "Evening Jazz");  // trimmed on both sides
    EXPECT_STREQ(f.folder, "Blues");
    EXPECT_STREQ(f.url, "rtsp://radio.example/evening ");  // as typed
    // Choosing the beginning replaces just the letter, from "p01:02.3" to "d01:02.3". The time is
    // kept, so a later edit can still switch back to it.
    EXPECT_STREQ(f.startAt, "d01:02.3");
    // The icon button was not used, so the image stays as it was.
    EXPECT_STREQ(f.image, "5");
}

// The entries live in the controls until OK, so neither the typed title nor the clicked radio may
// show up in the favorite.
TEST_F(FavoriteDialogTest, CancelLeavesTheFavoriteAsItWas) {
    Favorite f = Sample();
    FavoriteDialog dialog(nullptr, &f, folders.List(), FavoriteDialog::kEditMode);
    MJAutomationOnNextDialog([](MJAutoDialog& d) {
        d.Type(FavoriteDialog::kTitleBox, "Other");
        d.Click(FavoriteDialog::kBeginningRadio);
        EXPECT_TRUE(d.Click(IDCANCEL));
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_STREQ(f.title, "Morning Jazz");
    EXPECT_STREQ(f.startAt, "p01:02.3");
}

// One text typed into one box, and whether OK is enabled afterwards. The mode matters for the URL
// cases, which need edit mode because add mode has no URL box.
struct OkRuleCase {
    const char* name;
    int mode;
    UINT box;
    const char* typed;
    bool enabled;
    friend void PrintTo(const OkRuleCase& c, std::ostream* os) { *os << c.name; }
};

class FavoriteDialogOkRule : public FavoriteDialogTest,
                             public ::testing::WithParamInterface<OkRuleCase> {};

// The other boxes keep the valid sample values, so the state of OK depends on the typed box alone.
// Spaces and tabs count as empty, while "  x" is enough because something other than white space
// remains.
TEST_P(FavoriteDialogOkRule, OkNeedsTitleUrlAndFolderBeyondWhiteSpace) {
    const OkRuleCase& c = GetParam();
    Favorite f = Sample();
    FavoriteDialog dialog(nullptr, &f, folders.List(), c.mode);
    MJAutomationOnNextDialog([&c](MJAutoDialog& d) {
        // Checked before typing as well; otherwise a button that was disabled from the start would
        // pass the cases that expect false.
        EXPECT_TRUE(d.IsItemEnabled(IDOK));
        EXPECT_TRUE(d.Type(c.box, c.typed));
        // The comparison with FALSE turns the toolkit's BOOL into a bool, so that any nonzero
        // value equals true.
        EXPECT_EQ(d.IsItemEnabled(IDOK) != FALSE, c.enabled);
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, FavoriteDialogOkRule,
    ::testing::Values(
        OkRuleCase{"EmptyTitle", FavoriteDialog::kAddMode, FavoriteDialog::kTitleBox, "", false},
        OkRuleCase{"BlankTitle", FavoriteDialog::kEditMode, FavoriteDialog::kTitleBox, " \t ",
                   false},
        OkRuleCase{"TitleWithLeadingBlanks", FavoriteDialog::kEditMode, FavoriteDialog::kTitleBox,
                   "  x", true},
        OkRuleCase{"EmptyUrl", FavoriteDialog::kEditMode, FavoriteDialog::kUrlBox, "", false},
        OkRuleCase{"BlankUrl", FavoriteDialog::kEditMode, FavoriteDialog::kUrlBox, "   ", false},
        OkRuleCase{"EmptyFolder", FavoriteDialog::kAddMode, FavoriteDialog::kFolderBox, "", false},
        OkRuleCase{"BlankFolder", FavoriteDialog::kEditMode, FavoriteDialog::kFolderBox, "  ",
                   false},
        OkRuleCase{"NewFolder", FavoriteDialog::kAddMode, FavoriteDialog::kFolderBox, "Soul",
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// OK is decided again after each change, not once: emptying the title disables it and typing a new
// one enables it.
TEST_F(FavoriteDialogTest, OkComesBackWhenTheTitleIsTypedAgain) {
    Favorite f = Sample();
    FavoriteDialog dialog(nullptr, &f, folders.List(), FavoriteDialog::kAddMode);
    MJAutomationOnNextDialog([](MJAutoDialog& d) {
        d.Type(FavoriteDialog::kTitleBox, "");
        EXPECT_FALSE(d.IsItemEnabled(IDOK));
        d.Type(FavoriteDialog::kTitleBox, "Again");
        EXPECT_TRUE(d.IsItemEnabled(IDOK));
        EXPECT_TRUE(d.Click(IDOK));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_STREQ(f.title, "Again");
}

TEST_F(FavoriteDialogTest, AFavoriteWithoutTitleStartsWithOkDisabled) {
    Favorite f = Sample();
    f.SetTitle("");
    FavoriteDialog dialog(nullptr, &f, folders.List(), FavoriteDialog::kAddMode);
    MJAutomationOnNextDialog([](MJAutoDialog& d) {
        EXPECT_FALSE(d.IsItemEnabled(IDOK));
        // A click on the disabled button reports false and does not end the dialog, which is why
        // the script still has to cancel.
        EXPECT_FALSE(d.Click(IDOK));
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// A stored start, the radio states it must give, an optional click, and the start expected after
// OK. A leading "p" checks the position radio and "d" the beginning, while "l" also disables the
// position radio.
struct StartCase {
    const char* name;
    const char* startAt;
    bool positionEnabled;
    bool positionChecked;
    UINT click;  // 0: no click
    const char* after;
    friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
};

class FavoriteDialogStart : public FavoriteDialogTest,
                            public ::testing::WithParamInterface<StartCase> {};

// Each case ends with OK, so it also covers what is written when nothing was clicked:
// "p01:02:03.4" comes back unchanged, but an empty start comes back as "d".
TEST_P(FavoriteDialogStart, RadiosShowAndSetTheStartPosition) {
    const StartCase& c = GetParam();
    Favorite f = Sample(c.startAt);
    FavoriteDialog dialog(nullptr, &f, folders.List(), FavoriteDialog::kEditMode);
    MJAutomationOnNextDialog([&c](MJAutoDialog& d) {
        auto* position = static_cast<CMJRadioBtn*>(d.FindControl(FavoriteDialog::kPositionRadio));
        auto* beginning = static_cast<CMJRadioBtn*>(d.FindControl(FavoriteDialog::kBeginningRadio));
        ASSERT_NE(position, nullptr);
        ASSERT_NE(beginning, nullptr);
        EXPECT_EQ(d.IsItemEnabled(FavoriteDialog::kPositionRadio) != FALSE, c.positionEnabled);
        EXPECT_EQ(position->GetCheck() != FALSE, c.positionChecked);
        // The two radios are opposites in each case. A live start has the beginning checked too,
        // although OK then writes "l" and not "d".
        EXPECT_EQ(beginning->GetCheck() != FALSE, !c.positionChecked);
        if (c.click != 0) {
            // The result is not checked, because one case clicks the disabled position radio on
            // purpose and expects no effect.
            d.Click(c.click);
        }
        EXPECT_TRUE(d.Click(IDOK));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_STREQ(f.startAt, c.after);
}

// The cases cover staying, switching in both directions, clicking the radio already checked, and
// the two starts without a time. For "l" even a click on the position radio leaves "l". For an
// empty start the radio is enabled but unchecked, and OK writes a bare "d" since there is no time
// to keep.
INSTANTIATE_TEST_SUITE_P(
    Starts, FavoriteDialogStart,
    ::testing::Values(StartCase{"LiveStaysLive", "l", false, false, 0, "l"},
                      StartCase{"LiveIgnoresTheDisabledRadio", "l", false, false,
                                FavoriteDialog::kPositionRadio, "l"},
                      StartCase{"RecordedBecomesPositionWhenChecked", "d01:00.0", true, false,
                                FavoriteDialog::kPositionRadio, "p01:00.0"},
                      StartCase{"PositionBecomesBeginning", "p02:00.0", true, true,
                                FavoriteDialog::kBeginningRadio, "d02:00.0"},
                      StartCase{"PositionKept", "p01:02:03.4", true, true, 0, "p01:02:03.4"},
                      // Clicking the checked radio again keeps it checked.
                      StartCase{"BeginningClickedAgain", "d02:00.0", true, false,
                                FavoriteDialog::kBeginningRadio, "d02:00.0"},
                      StartCase{"PositionClickedAgain", "p02:00.0", true, true,
                                FavoriteDialog::kPositionRadio, "p02:00.0"},
                      StartCase{"NothingRecordedPlaysFromTheBeginning", "", true, false, 0, "d"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FavoriteDialogTest, ATypedFolderJoinsTheListAndBecomesTheFolder) {
    Favorite f = Sample();
    FavoriteDialog dialog(nullptr, &f, folders.List(), FavoriteDialog::kAddMode);
    // Declared outside the script so that the entries can still be compared after the dialog has
    // closed.
    std::vector<std::string> entries;
    MJAutomationOnNextDialog([&entries](MJAutoDialog& d) {
        EXPECT_TRUE(d.Type(FavoriteDialog::kFolderBox, "Soul  "));
        EXPECT_TRUE(d.Click(IDOK));
        // Read after the click on OK, so this is the list as OK leaves it. The new entry keeps its
        // trailing blanks, "Soul  ", while the favorite gets the trimmed "Soul".
        entries = d.GetEntries(FavoriteDialog::kFolderBox);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_STREQ(f.folder, "Soul");
    EXPECT_EQ(entries, (std::vector<std::string>{"Blues", "Jazz", "Rock", "Soul  "}));
}

// A folder missing from the list is not added to it. The box starts empty, which disables OK until
// a folder is picked, so "Gone" cannot be written back unnoticed.
TEST_F(FavoriteDialogTest, AFolderNotInTheListStartsWithNoSelection) {
    Favorite f = Sample();
    f.SetFolder("Gone");
    FavoriteDialog dialog(nullptr, &f, folders.List(), FavoriteDialog::kAddMode);
    MJAutomationOnNextDialog([](MJAutoDialog& d) {
        EXPECT_EQ(d.GetItemText(FavoriteDialog::kFolderBox), "");
        EXPECT_FALSE(d.IsItemEnabled(IDOK));
        EXPECT_TRUE(d.SelectEntry(FavoriteDialog::kFolderBox, "Rock"));
        EXPECT_TRUE(d.IsItemEnabled(IDOK));
        EXPECT_TRUE(d.Click(IDOK));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_STREQ(f.folder, "Rock");
}

// The stored "JAZZ" selects the entry "Jazz", and OK then writes the spelling of the list,
// changing the favorite even though the user touched nothing.
TEST_F(FavoriteDialogTest, FolderMatchingIgnoresCase) {
    Favorite f = Sample();
    f.SetFolder("JAZZ");
    FavoriteDialog dialog(nullptr, &f, folders.List(), FavoriteDialog::kAddMode);
    MJAutomationOnNextDialog([](MJAutoDialog& d) {
        EXPECT_EQ(d.GetItemText(FavoriteDialog::kFolderBox), "Jazz");
        EXPECT_TRUE(d.Click(IDOK));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_STREQ(f.folder, "Jazz");
}

// Types more than each box holds and expects the text cut, not refused: 300 becomes 255 for the
// title, 600 becomes 511 for the URL and 80 becomes 64 for the folder. The lengths are checked in
// the boxes and again in the favorite, so nothing is lost between the two.
TEST_F(FavoriteDialogTest, BoxesTakeTheirLimits) {
    Favorite f = Sample();
    FavoriteDialog dialog(nullptr, &f, folders.List(), FavoriteDialog::kEditMode);
    MJAutomationOnNextDialog([](MJAutoDialog& d) {
        d.Type(FavoriteDialog::kTitleBox, std::string(300, 't').c_str());
        d.Type(FavoriteDialog::kUrlBox, std::string(600, 'u').c_str());
        d.Type(FavoriteDialog::kFolderBox, std::string(80, 'f').c_str());
        EXPECT_EQ(d.GetItemText(FavoriteDialog::kTitleBox).size(), 255u);
        EXPECT_EQ(d.GetItemText(FavoriteDialog::kUrlBox).size(), 511u);
        EXPECT_EQ(d.GetItemText(FavoriteDialog::kFolderBox).size(), 64u);
        // The position box is the template's read-only box.
        EXPECT_FALSE(d.Type(FavoriteDialog::kPositionBox, "05:00.0"));
        EXPECT_TRUE(d.Click(IDOK));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(f.title.Length(), 255);
    EXPECT_EQ(f.url.Length(), 511);
    EXPECT_EQ(f.folder.Length(), 64);
}

// One dialog object is run twice. The second run must fill its boxes from the favorite as it then
// is, not from what the controls last held.
TEST_F(FavoriteDialogTest, EachRunStartsAgainFromTheFavorite) {
    Favorite f = Sample();
    FavoriteDialog dialog(nullptr, &f, folders.List(), FavoriteDialog::kEditMode);
    MJAutomationOnNextDialog([](MJAutoDialog& d) {
        d.Type(FavoriteDialog::kTitleBox, "Changed");
        d.Type(FavoriteDialog::kFolderBox, "Soul");
        d.Click(IDOK);
    });
    // The second run builds on what this OK wrote, so a failure ends the test here.
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Changed between the runs. The second must show "Rock", not the "Soul" typed before, while
    // the title "Changed" is there because the first OK stored it in the favorite.
    f.SetFolder("Rock");
    MJAutomationOnNextDialog([](MJAutoDialog& d) {
        EXPECT_EQ(d.GetItemText(FavoriteDialog::kTitleBox), "Changed");
        EXPECT_EQ(d.GetItemText(FavoriteDialog::kFolderBox), "Rock");
        // The folder typed in the first run is not in the list of the second.
        EXPECT_EQ(d.GetEntries(FavoriteDialog::kFolderBox),
                  (std::vector<std::string>{"Blues", "Jazz", "Rock"}));
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(FavoriteDialogTest, EscapeAndReturnCancelAndConfirm) {
    Favorite f = Sample();
    FavoriteDialog dialog(nullptr, &f, folders.List(), FavoriteDialog::kAddMode);
    // 27 is the Escape key, which ends the dialog as Cancel does.
    MJAutomationOnNextDialog([](MJAutoDialog& d) { EXPECT_TRUE(d.PressKey(27)); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    MJAutomationOnNextDialog([](MJAutoDialog& d) {
        d.Type(FavoriteDialog::kTitleBox, "By Return");
        // 13 is the Return key, which acts as OK and so also stores the title just typed.
        EXPECT_TRUE(d.PressKey(13));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_STREQ(f.title, "By Return");
}

}  // namespace
