// The Organize Favorites dialog under a user's mouse and keys (real input events on its widgets):
// a row chosen either way selects exactly as the other does, with the folder shown and the
// buttons in the matching mode, and the buttons then act on what is selected.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "DialogCommandFixture.h"
#include "UserInput.h"
#include "dialogs/OrganizeDialog.h"

namespace {

using Entries = std::vector<std::string>;
using user_input::Key;

constexpr DWORD kOrganizeTemplate = (34u << 16) | 105;
// The tests read the dialog's mode from these texts. Their order, Export, Edit, Delete, must match
// the order in which Captions collects them.
const Entries kFolderCaptions{"E&xport Folder", "&Edit Folder", "&Delete Folder"};
const Entries kFavoriteCaptions{"E&xport Favorite", "&Edit Favorite", "&Delete Favorite"};

// The cast is unchecked, so id must name a list box that exists in the open dialog.
CMJListBox& Box(MJAutoDialog& d, UINT id) {
    return *static_cast<CMJListBox*>(d.FindControl(id));
}
CMJListBox& FolderBox(MJAutoDialog& d) {
    return Box(d, OrganizeDialog::kFolderList);
}
CMJListBox& FavoriteBox(MJAutoDialog& d) {
    return Box(d, OrganizeDialog::kFavoriteList);
}

// Gives the first row whose text matches exactly, or -1. With the folders Jazz, My Favorites,
// Places and Solo, "Places" gives 2. Rows shift when the list is refilled, so look them up again
// after choosing another folder.
int RowOf(MJAutoDialog& d, UINT list, const std::string& text) {
    const Entries entries = d.GetEntries(list);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == text) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string Selected(MJAutoDialog& d, UINT list) {
    CMJListBox& box = Box(d, list);
    char text[300] = "";
    // With no selection the index is LB_ERR, which is negative; the text then stays empty and
    // GetText is not asked for a row that does not exist.
    if (box.GetSelection() >= 0) {
        box.GetText(box.GetSelection(), text, sizeof text);
    }
    return text;
}

std::string FolderShown(MJAutoDialog& d) {
    char shown[64] = "";
    // The folder name text may be null, in which case the result is empty and a comparison fails
    // instead of crashing.
    if (auto* text = static_cast<OrganizeDialog*>(d.GetDialog())->FolderNameText()) {
        text->GetText(shown, sizeof shown);
    }
    return shown;
}

Entries Captions(MJAutoDialog& d) {
    return {d.GetItemText(OrganizeDialog::kExportButton),
            d.GetItemText(OrganizeDialog::kEditButton),
            d.GetItemText(OrganizeDialog::kDeleteButton)};
}

// Sends a real mouse click to the widget, where MJAutoDialog::Click would go through the
// automation. Returns false if the dialog has no such control.
bool ClickButton(MJAutoDialog& d, UINT id) {
    CMJWindow* button = d.FindControl(id);
    return button != nullptr && user_input::Click(*button);
}

class OrganizeInputTest : public DialogCommandFixture {
protected:
    // Solo gets a single favorite on purpose, for the test of a list with one row. The folder list
    // also holds My Favorites, which none of these calls names, so Places is row 2 and Solo row 3.
    OrganizeInputTest() {
        Put({"Morning", "Jazz", "http://a/morning"});
        Put({"Evening", "Jazz", "http://a/evening"});
        Put({"News", "Places", "http://a/news"});
        Put({"Weather", "Places", "http://a/weather"});
        Put({"Only", "Solo", "http://a/only"});
    }

    // Builds the dialog directly instead of going through the manager's slot. The script is
    // captured by reference, which holds because DoModal returns only after the dialog has ended.
    void Run(const MJDialogScript& script) {
        OrganizeDialog dialog(nullptr, manager, &impl->Router());
        MJAutomationOnNextDialog(
            [&script](MJAutoDialog& d) {
                script(d);
                // A script may close the dialog itself, and then there is nothing left to click.
                // It must close it with OK, since the result is checked below.
                if (d.GetDialog()->IsRunning()) {
                    d.Click(IDOK);
                }
            },
            kOrganizeTemplate);
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
};

// The same choices made with the mouse and with the keys leave the dialog in the same state.
struct Way {
    const char* name;
    // Chooses the folder, then (when favorite is set) the favorite.
    std::function<void(MJAutoDialog&, const std::string& folder, const std::string& favorite)>
        choose;
};

void PrintTo(const Way& way, std::ostream* out) {
    *out << way.name;
}

// Each way treats an empty favorite as "choose the folder only". The favorite's row is looked up
// after the folder was chosen, because only then does the list hold that folder's entries.
const Way kWays[] = {
    {"Mouse",
     [](MJAutoDialog& d, const std::string& folder, const std::string& favorite) {
         ASSERT_TRUE(
             user_input::ClickRow(FolderBox(d), RowOf(d, OrganizeDialog::kFolderList, folder)));
         if (!favorite.empty()) {
             ASSERT_TRUE(user_input::ClickRow(FavoriteBox(d),
                                              RowOf(d, OrganizeDialog::kFavoriteList, favorite)));
         }
     }},
    {"Keys",
     [](MJAutoDialog& d, const std::string& folder, const std::string& favorite) {
         // The first folder is selected at the start: Down moves to the next ones.
         for (int i = 0; i < RowOf(d, OrganizeDialog::kFolderList, folder); ++i) {
             // The count is right only when the first row is current: Places, row 2, takes two
             // presses. Choosing Solo a second time starts on row 3, the last one, and relies on
             // further presses staying there.
             user_input::PressKey(FolderBox(d), Key::Down);
         }
         if (!favorite.empty()) {
             // Into the list from the keyboard, then Space on the first row, Down to the rest.
             user_input::TabInto(FavoriteBox(d));
             // Having the focus does not select anything, so Space picks row 0 first. News then
             // needs no Down and Weather, row 1, needs one.
             user_input::PressKey(FavoriteBox(d), Key::Space);
             for (int i = 0; i < RowOf(d, OrganizeDialog::kFavoriteList, favorite); ++i) {
                 user_input::PressKey(FavoriteBox(d), Key::Down);
             }
         }
     }},
    {"DoubleClick",
     [](MJAutoDialog& d, const std::string& folder, const std::string& favorite) {
         // No dialog answers are queued for this way: a double click is expected to leave the same
         // state as a single one.
         user_input::DoubleClickRow(FolderBox(d), RowOf(d, OrganizeDialog::kFolderList, folder));
         if (!favorite.empty()) {
             user_input::DoubleClickRow(FavoriteBox(d),
                                        RowOf(d, OrganizeDialog::kFavoriteList, favorite));
         }
     }},
};

// Three ways and three tests give nine cases, each with a fresh fixture.
class OrganizeChoices : public OrganizeInputTest, public ::testing::WithParamInterface<Way> {};

TEST_P(OrganizeChoices, AFolderShowsItsFavoritesInFolderMode) {
    Run([](MJAutoDialog& d) {
        GetParam().choose(d, "Places", "");
        EXPECT_EQ(Selected(d, OrganizeDialog::kFolderList), "Places");
        EXPECT_EQ(d.GetEntries(OrganizeDialog::kFavoriteList), (Entries{"News", "Weather"}));
        EXPECT_EQ(FolderShown(d), "Places");
        EXPECT_EQ(Captions(d), kFolderCaptions);
    });
}

TEST_P(OrganizeChoices, AFavoriteSwitchesToFavoriteModeAndDeleteRemovesOnlyIt) {
    Run([](MJAutoDialog& d) {
        GetParam().choose(d, "Places", "Weather");
        EXPECT_EQ(Selected(d, OrganizeDialog::kFolderList), "Places");
        EXPECT_EQ(Selected(d, OrganizeDialog::kFavoriteList), "Weather");
        EXPECT_EQ(Captions(d), kFavoriteCaptions);
        // Delete in favorite mode asks nothing, which the empty MessagesShown below confirms.
        ASSERT_TRUE(ClickButton(d, OrganizeDialog::kDeleteButton));
        EXPECT_EQ(d.GetEntries(OrganizeDialog::kFavoriteList), Entries{"News"});
    });
    EXPECT_EQ(MessagesShown(), Entries{});
    EXPECT_EQ(Folders(), (Entries{"Jazz", "My Favorites", "Places", "Solo"}));
    const Entries records = Records();
    // Counting catches duplicates as well as losses. Run has clicked OK by now, so these are the
    // stored favorites and not the dialog's working copy.
    EXPECT_EQ(std::count(records.begin(), records.end(), "News|Places|http://a/news"), 1);
    EXPECT_EQ(std::count(records.begin(), records.end(), "Weather|Places|http://a/weather"), 0);
    EXPECT_EQ(std::count(records.begin(), records.end(), "Morning|Jazz|http://a/morning"), 1);
}

// The only favorite of a folder is current but unselected once the list has the focus; the
// choice must still select it.
TEST_P(OrganizeChoices, TheOnlyFavoriteOfAFolderCanBeChosen) {
    Run([](MJAutoDialog& d) {
        GetParam().choose(d, "Solo", "");
        user_input::TabInto(FavoriteBox(d));
        // Moving the focus into the list must neither select its only row nor switch the buttons
        // to favorite mode.
        EXPECT_EQ(FavoriteBox(d).GetSelection(), LB_ERR);
        EXPECT_EQ(Captions(d), kFolderCaptions);
        GetParam().choose(d, "Solo", "Only");
        EXPECT_EQ(Selected(d, OrganizeDialog::kFavoriteList), "Only");
        EXPECT_EQ(Captions(d), kFavoriteCaptions);
    });
}

INSTANTIATE_TEST_SUITE_P(Input, OrganizeChoices, ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<Way>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(OrganizeInputTest, DeleteFolderAfterAClickDeletesTheClickedFolder) {
    Run([](MJAutoDialog& d) {
        ASSERT_TRUE(
            user_input::ClickRow(FolderBox(d), RowOf(d, OrganizeDialog::kFolderList, "Places")));
        // Deleting a folder does ask for confirmation, so the answer has to be queued before the
        // click.
        MJAutomationOnNextMessageBox(IDOK);
        ASSERT_TRUE(ClickButton(d, OrganizeDialog::kDeleteButton));
        EXPECT_EQ(d.GetEntries(OrganizeDialog::kFolderList),
                  (Entries{"Jazz", "My Favorites", "Solo"}));
    });
    EXPECT_EQ(Folders(), (Entries{"Jazz", "My Favorites", "Solo"}));
}

TEST_F(OrganizeInputTest, ClickingTheSelectedFolderAgainGoesBackToFolderMode) {
    Run([](MJAutoDialog& d) {
        // The row can be kept for both clicks because nothing in this test changes the folder
        // list.
        const int places = RowOf(d, OrganizeDialog::kFolderList, "Places");
        ASSERT_TRUE(user_input::ClickRow(FolderBox(d), places));
        ASSERT_TRUE(user_input::ClickRow(FavoriteBox(d), 0));
        // Makes sure the buttons really were in favorite mode; otherwise the folder captions
        // expected below could be there without the second click having done anything.
        ASSERT_EQ(Captions(d), kFavoriteCaptions);
        // The folder selection does not change with this click, so the dialog has to react to the
        // click itself and not only to a new row.
        ASSERT_TRUE(user_input::ClickRow(FolderBox(d), places));
        EXPECT_EQ(Captions(d), kFolderCaptions);
        EXPECT_EQ(Selected(d, OrganizeDialog::kFavoriteList), "");
    });
}

TEST_F(OrganizeInputTest, EditFavoriteAfterAClickEditsTheClickedFavorite) {
    Run([](MJAutoDialog& d) {
        // Jazz is selected at the start, so Morning can be clicked without choosing a folder.
        ASSERT_TRUE(user_input::ClickRow(FavoriteBox(d),
                                         RowOf(d, OrganizeDialog::kFavoriteList, "Morning")));
        MJAutomationOnNextDialog(
            [](MJAutoDialog& edit) {
                // Control 1018 of the edit dialog shows the title, which tells which favorite was
                // opened.
                EXPECT_EQ(edit.GetItemText(1018), "Morning");
                edit.Click(IDCANCEL);
            },
            (34u << 16) | 108);
        ASSERT_TRUE(ClickButton(d, OrganizeDialog::kEditButton));
    });
    // The check on the title sits in the script and runs only if the edit dialog opens. This count
    // fails the test when it never does.
    EXPECT_EQ(DialogsShown(108), 1);
}

// A click below the rows and a turn of the wheel change nothing the buttons act on.
TEST_F(OrganizeInputTest, EmptySpaceAndTheWheelLeaveTheChoiceAlone) {
    Run([](MJAutoDialog& d) {
        ASSERT_TRUE(
            user_input::ClickRow(FolderBox(d), RowOf(d, OrganizeDialog::kFolderList, "Places")));
        // Row 1 of Places is Weather, the favorite that must still be selected at the end.
        ASSERT_TRUE(user_input::ClickRow(FavoriteBox(d), 1));
        ASSERT_TRUE(user_input::ClickBelowRows(FavoriteBox(d)));
        // A click on a folder row would return the buttons to folder mode; a click in the empty
        // space under the rows must not.
        ASSERT_TRUE(user_input::ClickBelowRows(FolderBox(d)));
        user_input::Wheel(FolderBox(d), -1);
        user_input::Wheel(FavoriteBox(d), 1);
        EXPECT_EQ(Selected(d, OrganizeDialog::kFolderList), "Places");
        EXPECT_EQ(Selected(d, OrganizeDialog::kFavoriteList), "Weather");
        EXPECT_EQ(Captions(d), kFavoriteCaptions);
    });
}

// Pictures of the dialog after a favorite was chosen with the mouse.
TEST_F(OrganizeInputTest, PictureAfterAMouseChoice) {
    Run([](MJAutoDialog& d) {
        ASSERT_TRUE(
            user_input::ClickRow(FolderBox(d), RowOf(d, OrganizeDialog::kFolderList, "Places")));
        ASSERT_TRUE(user_input::ClickRow(FavoriteBox(d),
                                         RowOf(d, OrganizeDialog::kFavoriteList, "Weather")));
        // Lets the dialog handle what the clicks left pending before the picture is taken.
        d.ProcessEvents();
        // Checks only that the screenshot call succeeds; the picture is not compared with a
        // reference here.
        EXPECT_TRUE(d.Screenshot(dialog_test::PicturePath("organize_mouse_choice.png").c_str()));
    });
}

}  // namespace
