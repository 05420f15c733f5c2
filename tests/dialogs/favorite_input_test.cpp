// The Add and Edit Favorite dialogs and the folder name dialog under a user's mouse, keys and
// wheel, as real input events on their widgets: typing decides OK as the automation's typing
// does, a folder picked from the drop-down, with the arrow keys or with the wheel is the one
// stored, the radios and the icon button answer clicks.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DialogTestSupport.h"
#include "UserInput.h"
#include "dialogs/FavoriteDialog.h"
#include "dialogs/FolderNameDialog.h"
#include "dialogs/IconPicker.h"
#include "favorites/Favorite.h"

namespace {

using dialog_test::DialogTest;
using dialog_test::FolderNames;
using user_input::Key;

// Drives the dialogs with mouse, key and wheel events sent to the widgets, where automation calls
// would set values directly. Run shows the add dialog on the fixture's favorite, lets a script act
// on it, and returns the result of DoModal; tests then read the choice from that favorite. Control
// finds the widget that receives the events, and Clear empties an edit by selecting and deleting.
// The favorite belongs to the fixture and not to a run, so a second run in one test starts from
// what the first one stored.
constexpr DWORD kAddTemplate = (34u << 16) | 125;
constexpr DWORD kFolderNameTemplate = (34u << 16) | 132;

// The id must name an item with a control attached. FindControl gives null otherwise, as for the
// URL box in the add template, and the result is dereferenced unchecked.
CMJWindow& Control(MJAutoDialog& d, UINT id) {
    return *d.FindControl(id);
}

// Empties an edit as a user does: everything selected, then deleted.
void Clear(MJAutoDialog& d, UINT id) {
    user_input::Click(Control(d, id));
    // The click may leave the caret anywhere. End moves it behind the text, so that Home with
    // Shift then selects all of it.
    user_input::PressKey(Control(d, id), Key::End);
    user_input::PressKey(Control(d, id), Key::Home, user_input::kShift);
    user_input::PressKey(Control(d, id), Key::Delete);
}

class FavoriteInputTest : public DialogTest {
protected:
    FavoriteInputTest() {
        favorite.SetTitle("Morning Jazz");
        favorite.SetFolder("Jazz");
        favorite.url = "http://radio.example/jazz";
        favorite.startAt = "d00:10.0";
        favorite.SetImage("5");
    }
    // Runs the add dialog once with the given script. The script is captured by reference, which
    // holds because DoModal returns before Run does.
    int Run(const MJDialogScript& script) {
        FavoriteDialog dialog(nullptr, &favorite, folders.List(), FavoriteDialog::kAddMode);
        MJAutomationOnNextDialog(
            [&script](MJAutoDialog& d) {
                script(d);
                // A script may return with the dialog still open, at its normal end or through a
                // failed ASSERT. Cancelling then lets DoModal return.
                if (d.GetDialog()->IsRunning()) {
                    d.Click(IDCANCEL);
                }
            },
            kAddTemplate);
        return dialog.DoModal();
    }
    FolderNames folders{"Blues", "Jazz", "Rock"};
    Favorite favorite;
};

// Takes title and folder through empty and filled in turn, so each of the two boxes is shown to
// disable and enable OK on its own.
TEST_F(FavoriteInputTest, TypedKeysDecideOk) {
    EXPECT_EQ(IDOK, Run([](MJAutoDialog& d) {
                  Clear(d, FavoriteDialog::kTitleBox);
                  EXPECT_EQ(d.GetItemText(FavoriteDialog::kTitleBox), "");
                  EXPECT_FALSE(d.IsItemEnabled(IDOK));
                  user_input::TypeKeys(Control(d, FavoriteDialog::kTitleBox), "Late Jazz");
                  EXPECT_TRUE(d.IsItemEnabled(IDOK));
                  Clear(d, FavoriteDialog::kFolderBox);
                  EXPECT_FALSE(d.IsItemEnabled(IDOK));
                  user_input::TypeKeys(Control(d, FavoriteDialog::kFolderBox), "Swing");
                  EXPECT_TRUE(d.IsItemEnabled(IDOK));
                  user_input::Click(Control(d, IDOK));
              }));
    EXPECT_STREQ(favorite.title, "Late Jazz");
    EXPECT_STREQ(favorite.folder, "Swing");
}

// Types without clearing first. The result is "Late Jazz" and not a mix with "Morning Jazz", so
// the proposed title must be selected when the dialog opens.
TEST_F(FavoriteInputTest, TypingAtOnceReplacesTheProposedTitle) {
    EXPECT_EQ(IDOK, Run([](MJAutoDialog& d) {
                  user_input::TypeKeys(Control(d, FavoriteDialog::kTitleBox), "Late Jazz");
                  user_input::Click(Control(d, IDOK));
              }));
    EXPECT_STREQ(favorite.title, "Late Jazz");
}

// Each way of choosing a folder from the list, starting on "Jazz".
struct FolderWay {
    const char* name;
    // Receives the folder list with entry 1, "Jazz", selected.
    std::function<void(CMJPopupList&)> choose;
    const char* stored;
};

void PrintTo(const FolderWay& way, std::ostream* out) {
    *out << way.name;
}

class FolderChoices : public FavoriteInputTest, public ::testing::WithParamInterface<FolderWay> {};

TEST_P(FolderChoices, TheChosenFolderIsStored) {
    EXPECT_EQ(IDOK, Run([](MJAutoDialog& d) {
                  auto& folder = static_cast<CMJPopupList&>(Control(d, FavoriteDialog::kFolderBox));
                  // From a typed folder that left OK disabled, a chosen one enables it again.
                  Clear(d, FavoriteDialog::kFolderBox);
                  ASSERT_FALSE(d.IsItemEnabled(IDOK));
                  // The entries are Blues 0, Jazz 1 and Rock 2. Starting in the middle leaves room
                  // for a step either way.
                  folder.SetSelection(1);
                  GetParam().choose(folder);
                  EXPECT_TRUE(d.IsItemEnabled(IDOK));
                  // Return in the title box confirms the dialog, so no click on OK is needed.
                  user_input::PressKey(Control(d, FavoriteDialog::kTitleBox), Key::Return);
              }));
    EXPECT_STREQ(favorite.folder, GetParam().stored);
}

// From entry 1 the drop-down picks entry 2 directly, Down and a wheel step of -1 go to 2, "Rock",
// and Up goes to 0, "Blues".
INSTANTIATE_TEST_SUITE_P(
    Input, FolderChoices,
    ::testing::Values(
        FolderWay{"DropDown",
                  [](CMJPopupList& list) { EXPECT_TRUE(user_input::ChooseFromDropDown(list, 2)); },
                  "Rock"},
        FolderWay{"ArrowDown", [](CMJPopupList& list) { user_input::PressKey(list, Key::Down); },
                  "Rock"},
        FolderWay{"ArrowUp", [](CMJPopupList& list) { user_input::PressKey(list, Key::Up); },
                  "Blues"},
        FolderWay{"Wheel", [](CMJPopupList& list) { user_input::Wheel(list, -1); }, "Rock"}),
    [](const ::testing::TestParamInfo<FolderWay>& info) { return std::string(info.param.name); });

TEST_F(FavoriteInputTest, TheRadiosAnswerClicksAndSpace) {
    EXPECT_EQ(IDOK, Run([](MJAutoDialog& d) {
                  user_input::Click(Control(d, FavoriteDialog::kPositionRadio));
                  user_input::Click(Control(d, IDOK));
              }));
    EXPECT_STREQ(favorite.startAt, "p00:10.0");
    // Starts from the "p00:10.0" stored by the first run, so Space on the other radio has
    // something to change and must bring "d00:10.0" back.
    EXPECT_EQ(IDOK, Run([](MJAutoDialog& d) {
                  user_input::PressKey(Control(d, FavoriteDialog::kBeginningRadio), Key::Space);
                  user_input::Click(Control(d, IDOK));
              }));
    EXPECT_STREQ(favorite.startAt, "d00:10.0");
}

TEST_F(FavoriteInputTest, AClickOnTheIconButtonOpensTheGrid) {
    // The script ends with the grid open and the dialog running; Run cancels it, and the result is
    // of no interest here.
    Run([](MJAutoDialog& d) {
        auto& dialog = static_cast<FavoriteDialog&>(*d.GetDialog());
        ASSERT_TRUE(user_input::Click(Control(d, FavoriteDialog::kIconButton)));
        EXPECT_NE(dialog.OpenPicker(), nullptr);
    });
}

// The grid from the keyboard alone: Space on the button, arrows from the favorite's own icon,
// Return to choose.
TEST_F(FavoriteInputTest, TheKeysChooseAnIconFromTheGrid) {
    EXPECT_EQ(IDOK, Run([](MJAutoDialog& d) {
                  auto& dialog = static_cast<FavoriteDialog&>(*d.GetDialog());
                  user_input::PressKey(Control(d, FavoriteDialog::kIconButton), Key::Space);
                  IconPicker* picker = dialog.OpenPicker();
                  ASSERT_NE(picker, nullptr);
                  // The first arrow does not move: it highlights the favorite's own icon, cell 5.
                  user_input::PressKey(*picker, Key::Down);
                  EXPECT_EQ(picker->HighlightedCell(), 5);
                  user_input::PressKey(*picker, Key::Right);
                  user_input::PressKey(*picker, Key::Down);
                  // Right goes from 5 to 6, and Down adds a row of 7 columns: 6 + 7 = 13.
                  EXPECT_EQ(picker->HighlightedCell(), 13);
                  user_input::PressKey(*picker, Key::Up);
                  user_input::PressKey(*picker, Key::Up);  // round to the bottom row
                  // The first Up goes from 13 back to 6 in the top row. The second wraps to the
                  // last row in the same column: 6 + 5 * 7 = 41, the image stored in the end.
                  EXPECT_EQ(picker->HighlightedCell(), 6 + 5 * IconPicker::kColumns);
                  d.ProcessEvents();
                  EXPECT_TRUE(MJRenderWindowWithPopupsToPng(
                      d.GetWindow(), dialog_test::PicturePath("icon_grid_keys.png").c_str()));
                  user_input::PressKey(*picker, Key::Return);
                  // Return only marks the picker as closing. It is gone from the dialog after the
                  // events have been processed, so the order of these checks matters.
                  EXPECT_TRUE(picker->IsClosing());
                  d.ProcessEvents();
                  EXPECT_EQ(dialog.OpenPicker(), nullptr);
                  user_input::Click(Control(d, IDOK));
              }));
    EXPECT_STREQ(favorite.image, "41");
}

// Needs no favorite and so uses the plain fixture. Two blanks leave OK disabled; "Soul" typed
// after them enables it. Unlike the title and folder of a favorite, the name is handed back with
// its leading blanks.
TEST_F(DialogTest, TheFolderNameTakesTypedKeysAndReturn) {
    FolderNameDialog dialog(nullptr, FolderNameDialog::kNewFolderMode, "");
    MJAutomationOnNextDialog(
        [](MJAutoDialog& d) {
            CMJWindow& name = Control(d, FolderNameDialog::kNameBox);
            user_input::TypeKeys(name, "  ");
            EXPECT_FALSE(d.IsItemEnabled(IDOK));
            user_input::TypeKeys(name, "Soul");
            EXPECT_TRUE(d.IsItemEnabled(IDOK));
            user_input::PressKey(name, Key::Return);
        },
        kFolderNameTemplate);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_STREQ(dialog.Name(), "  Soul");  // as typed
}

}  // namespace
