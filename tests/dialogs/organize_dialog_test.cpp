// The Organize Favorites dialog on a manager: its lists, the two modes and their captions, every
// button, the tooltips, and the refill when the manager tells of a change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogCommandFixture.h"
#include "dialogs/FavoriteDialog.h"
#include "dialogs/FolderNameDialog.h"
#include "dialogs/OrganizeDialog.h"

namespace {

// Packs 34 and 105 into one value. It ties the main script to the Organize dialog, as the buttons
// open further dialogs with templates of their own.
constexpr DWORD kOrganizeTemplate = (34u << 16) | 105;
// Long enough to be wider than the favorite list, so that it needs a tooltip.
const std::string kLongTitle =
    "The complete late-night session recorded live at the harbour festival, second half";

using Entries = std::vector<std::string>;

// The text of the selected item of a list box, or "" without a selection.
std::string Selected(MJAutoDialog& d, UINT list) {
    // A missing control and an empty selection both give "", so a test that expects a name fails
    // with a readable text instead of crashing.
    auto* box = static_cast<CMJListBox*>(d.FindControl(list));
    char text[300] = "";
    if (box != nullptr && box->GetSelection() >= 0) {
        box->GetText(box->GetSelection(), text, sizeof text);
    }
    return text;
}

// The three captions that change with the mode, Export, Edit and Delete.
Entries Captions(MJAutoDialog& d) {
    // The order must match the two caption lists below, which are compared as a whole.
    return {d.GetItemText(OrganizeDialog::kExportButton),
            d.GetItemText(OrganizeDialog::kEditButton),
            d.GetItemText(OrganizeDialog::kDeleteButton)};
}

// The & marks the letter that works as the keyboard shortcut, and it is part of the text the
// buttons return.
const Entries kFolderCaptions{"E&xport Folder", "&Edit Folder", "&Delete Folder"};
const Entries kFavoriteCaptions{"E&xport Favorite", "&Edit Favorite", "&Delete Favorite"};

// Run opens the dialog on the fixture's manager and plays one script inside it. The script selects
// entries and clicks buttons, and before a click that opens a further dialog or message box it
// queues the answer for it. Because dialog and manager share the same favorites, a test can check
// the lists in the script and the manager's folders after Run.
class OrganizeDialogTest : public DialogCommandFixture {
protected:
    // Together with the marker of "My Favorites" these records give three folders, sorted as Jazz,
    // My Favorites, Talk. Morning is added before Evening, so a list in sorted order cannot be
    // mistaken for one in stored order.
    OrganizeDialogTest() {
        Put({"Morning", "Jazz", "http://a/morning"});
        Put({"Evening", "Jazz", "http://a/evening"});
        Put({"News", "Talk", "http://a/news"});
    }

    // Runs the dialog on the fixture's manager with script.
    int Run(MJDialogScript script) {
        OrganizeDialog dialog(nullptr, manager, &impl->Router());
        MJAutomationOnNextDialog(
            [&script](MJAutoDialog& d) {
                script(d);
                // Cancels a dialog the script left open, since DoModal would not return otherwise.
                // Most scripts here rely on this and never close the dialog themselves.
                if (d.GetDialog()->IsRunning()) {
                    d.Click(IDCANCEL);
                }
            },
            kOrganizeTemplate);
        return dialog.DoModal();
    }
    // The cast holds only for the script that Run plays. The scripts of the dialogs opened by the
    // buttons get a different dialog and must not call this.
    static OrganizeDialog& Dialog(MJAutoDialog& d) {
        return *static_cast<OrganizeDialog*>(d.GetDialog());
    }
};

TEST_F(OrganizeDialogTest, StartsOnTheFirstFolderInFolderMode) {
    EXPECT_EQ(
        IDCANCEL, Run([](MJAutoDialog& d) {
            EXPECT_EQ(d.GetEntries(OrganizeDialog::kFolderList),
                      (Entries{"Jazz", "My Favorites", "Talk"}));
            EXPECT_EQ(Selected(d, OrganizeDialog::kFolderList), "Jazz");
            // The favorites are sorted by title, and none is selected, which is why the dialog
            // starts in folder mode.
            EXPECT_EQ(d.GetEntries(OrganizeDialog::kFavoriteList), (Entries{"Evening", "Morning"}));
            EXPECT_EQ(Selected(d, OrganizeDialog::kFavoriteList), "");
            ASSERT_NE(Dialog(d).FolderNameText(), nullptr);
            char shown[64];
            Dialog(d).FolderNameText()->GetText(shown, sizeof shown);
            EXPECT_STREQ(shown, "Jazz");
            EXPECT_FALSE(Dialog(d).InFavoriteMode());
            EXPECT_EQ(Captions(d), kFolderCaptions);
            EXPECT_TRUE(d.IsItemEnabled(OrganizeDialog::kExportButton));
            EXPECT_TRUE(d.IsItemEnabled(OrganizeDialog::kDeleteButton));
        }));
}

// The mode follows the list selected last. Selecting a folder also refills the favorite list and
// changes the folder name shown, so the earlier selection of "Morning" is gone.
TEST_F(OrganizeDialogTest, SelectingAFavoriteOrAFolderSwitchesTheCaptions) {
    Run([](MJAutoDialog& d) {
        ASSERT_TRUE(d.SelectEntry(OrganizeDialog::kFavoriteList, "Morning"));
        EXPECT_TRUE(Dialog(d).InFavoriteMode());
        EXPECT_EQ(Captions(d), kFavoriteCaptions);
        EXPECT_TRUE(d.IsItemEnabled(OrganizeDialog::kExportButton));
        EXPECT_TRUE(d.IsItemEnabled(OrganizeDialog::kDeleteButton));

        ASSERT_TRUE(d.SelectEntry(OrganizeDialog::kFolderList, "Talk"));
        EXPECT_FALSE(Dialog(d).InFavoriteMode());
        EXPECT_EQ(Captions(d), kFolderCaptions);
        EXPECT_EQ(d.GetEntries(OrganizeDialog::kFavoriteList), Entries{"News"});
        char shown[64];
        Dialog(d).FolderNameText()->GetText(shown, sizeof shown);
        EXPECT_STREQ(shown, "Talk");
    });
}

// The folder exists only through its marker, which is not listed as a favorite. There is nothing
// to export, but the folder can be deleted because others remain.
TEST_F(OrganizeDialogTest, AFolderHoldingOnlyItsMarkerHasExportDisabled) {
    Run([](MJAutoDialog& d) {
        ASSERT_TRUE(d.SelectEntry(OrganizeDialog::kFolderList, "My Favorites"));
        EXPECT_TRUE(d.GetEntries(OrganizeDialog::kFavoriteList).empty());
        EXPECT_FALSE(d.IsItemEnabled(OrganizeDialog::kExportButton));
        EXPECT_TRUE(d.IsItemEnabled(OrganizeDialog::kDeleteButton));
    });
}

TEST_F(OrganizeDialogTest, DeletingTheLastFavoriteLeavesItsFolderListedWithExportDisabled) {
    Run([](MJAutoDialog& d) {
        ASSERT_TRUE(d.SelectEntry(OrganizeDialog::kFolderList, "Talk"));
        ASSERT_TRUE(d.SelectEntry(OrganizeDialog::kFavoriteList, "News"));
        // No message box answer is queued here, as deleting a favorite does not ask the way
        // deleting a folder does.
        ASSERT_TRUE(d.Click(OrganizeDialog::kDeleteButton));
        EXPECT_EQ(d.GetEntries(OrganizeDialog::kFolderList),
                  (Entries{"Jazz", "My Favorites", "Talk"}));
        // The folder outlives its last favorite and stays selected. With no favorite left to
        // select, the dialog goes back to folder mode.
        EXPECT_EQ(Selected(d, OrganizeDialog::kFolderList), "Talk");
        EXPECT_TRUE(d.GetEntries(OrganizeDialog::kFavoriteList).empty());
        EXPECT_FALSE(Dialog(d).InFavoriteMode());
        EXPECT_EQ(Captions(d), kFolderCaptions);
        EXPECT_FALSE(d.IsItemEnabled(OrganizeDialog::kExportButton));
    });
    EXPECT_EQ(Folders(), (Entries{"Jazz", "My Favorites", "Talk"}));
}

// With a favorite left the dialog stays in favorite mode and selects it, so Delete can be clicked
// again right away.
TEST_F(OrganizeDialogTest, DeletingAFavoriteSelectsTheFirstOneLeft) {
    Run([](MJAutoDialog& d) {
        ASSERT_TRUE(d.SelectEntry(OrganizeDialog::kFavoriteList, "Morning"));
        ASSERT_TRUE(d.Click(OrganizeDialog::kDeleteButton));
        EXPECT_EQ(d.GetEntries(OrganizeDialog::kFavoriteList), Entries{"Evening"});
        EXPECT_EQ(Selected(d, OrganizeDialog::kFavoriteList), "Evening");
        EXPECT_TRUE(Dialog(d).InFavoriteMode());
        EXPECT_EQ(Captions(d), kFavoriteCaptions);
    });
}

// Both answers end on the first folder: even after a cancel the selection moves from "Talk" to
// "Jazz". The test therefore selects "Talk" again before its second try.
TEST_F(OrganizeDialogTest, DeletingAFolderOrCancellingItSelectsTheFirstFolder) {
    Run([](MJAutoDialog& d) {
        ASSERT_TRUE(d.SelectEntry(OrganizeDialog::kFolderList, "Talk"));
        // Queued before the click, because the click returns only after the question has been
        // answered.
        MJAutomationOnNextMessageBox(IDCANCEL);
        ASSERT_TRUE(d.Click(OrganizeDialog::kDeleteButton));
        EXPECT_EQ(d.GetEntries(OrganizeDialog::kFolderList),
                  (Entries{"Jazz", "My Favorites", "Talk"}));
        EXPECT_EQ(Selected(d, OrganizeDialog::kFolderList), "Jazz");

        ASSERT_TRUE(d.SelectEntry(OrganizeDialog::kFolderList, "Talk"));
        MJAutomationOnNextMessageBox(IDOK);
        ASSERT_TRUE(d.Click(OrganizeDialog::kDeleteButton));
        EXPECT_EQ(d.GetEntries(OrganizeDialog::kFolderList), (Entries{"Jazz", "My Favorites"}));
        EXPECT_EQ(Selected(d, OrganizeDialog::kFolderList), "Jazz");
        EXPECT_EQ(d.GetEntries(OrganizeDialog::kFavoriteList), (Entries{"Evening", "Morning"}));
        EXPECT_EQ(Captions(d), kFolderCaptions);
    });
    EXPECT_EQ(Folders(), (Entries{"Jazz", "My Favorites"}));
}

TEST_F(OrganizeDialogTest, RenamingTheSelectedFolderSelectsItAgain) {
    Run([](MJAutoDialog& d) {
        ASSERT_TRUE(d.SelectEntry(OrganizeDialog::kFolderList, "Jazz"));
        // The click on Edit runs this dialog to its end before it returns, so the script has to be
        // waiting already.
        MJAutomationOnNextDialog(
            [](MJAutoDialog& name) {
                EXPECT_EQ(name.GetItemText(FolderNameDialog::kNameBox), "Jazz");
                name.Type(FolderNameDialog::kNameBox, "Smooth Jazz");
                name.Click(IDOK);
            },
            (34u << 16) | 132);
        ASSERT_TRUE(d.Click(OrganizeDialog::kEditButton));
        EXPECT_EQ(d.GetEntries(OrganizeDialog::kFolderList),
                  (Entries{"My Favorites", "Smooth Jazz", "Talk"}));
        // The selection follows the name and not the position: the folder moves from index 0 to
        // index 1 when the list is sorted again.
        EXPECT_EQ(Selected(d, OrganizeDialog::kFolderList), "Smooth Jazz");
        EXPECT_EQ(d.GetEntries(OrganizeDialog::kFavoriteList), (Entries{"Evening", "Morning"}));
    });
}

// Unlike a cancelled delete, a cancelled rename does not fall back to the first folder.
TEST_F(OrganizeDialogTest, ACancelledRenameKeepsTheFolderSelected) {
    Run([](MJAutoDialog& d) {
        ASSERT_TRUE(d.SelectEntry(OrganizeDialog::kFolderList, "Talk"));
        MJAutomationOnNextDialog([](MJAutoDialog& name) { name.Click(IDCANCEL); },
                                 (34u << 16) | 132);
        ASSERT_TRUE(d.Click(OrganizeDialog::kEditButton));
        EXPECT_EQ(Selected(d, OrganizeDialog::kFolderList), "Talk");
        EXPECT_EQ(d.GetEntries(OrganizeDialog::kFavoriteList), Entries{"News"});
    });
}

TEST_F(OrganizeDialogTest, EditingAFavoriteShowsTheFolderAgain) {
    Run([](MJAutoDialog& d) {
        ASSERT_TRUE(d.SelectEntry(OrganizeDialog::kFavoriteList, "Morning"));
        MJAutomationOnNextDialog(
            [](MJAutoDialog& edit) {
                EXPECT_EQ(edit.GetItemText(FavoriteDialog::kTitleBox), "Morning");
                // The new title changes the order too: "Early Morning" now sorts before "Evening",
                // so the list must be filled again and not just have one text replaced.
                edit.Type(FavoriteDialog::kTitleBox, "Early Morning");
                edit.Click(IDOK);
            },
            (34u << 16) | 108);
        ASSERT_TRUE(d.Click(OrganizeDialog::kEditButton));
        EXPECT_EQ(d.GetEntries(OrganizeDialog::kFavoriteList),
                  (Entries{"Early Morning", "Evening"}));
        EXPECT_EQ(Selected(d, OrganizeDialog::kFolderList), "Jazz");
    });
}

TEST_F(OrganizeDialogTest, NewFolderAddsItToTheList) {
    Run([](MJAutoDialog& d) {
        MJAutomationOnNextDialog(
            [](MJAutoDialog& name) {
                name.Type(FolderNameDialog::kNameBox, "Blues");
                name.Click(IDOK);
            },
            (34u << 16) | 132);
        ASSERT_TRUE(d.Click(OrganizeDialog::kNewFolderButton));
        EXPECT_EQ(d.GetEntries(OrganizeDialog::kFolderList),
                  (Entries{"Blues", "Jazz", "My Favorites", "Talk"}));
        // "Blues" is put in front of "Jazz" and moves it from index 0 to 1. The selection stays on
        // "Jazz" and does not jump to the new folder.
        EXPECT_EQ(Selected(d, OrganizeDialog::kFolderList), "Jazz");
    });
}

// The same button is clicked twice. The first click comes in folder mode and the second after a
// favorite was selected, and each answers the file dialog with a path of its own.
TEST_F(OrganizeDialogTest, ExportSavesTheFolderOrTheFavoriteTheModeNames) {
    const std::string folderFile = dir.File("jazz.fvx");
    const std::string favoriteFile = dir.File("morning.fvx");
    Run([&](MJAutoDialog& d) {
        MJAutomationOnNextFileDialog(folderFile.c_str());
        ASSERT_TRUE(d.Click(OrganizeDialog::kExportButton));
        ASSERT_TRUE(d.SelectEntry(OrganizeDialog::kFavoriteList, "Morning"));
        MJAutomationOnNextFileDialog(favoriteFile.c_str());
        ASSERT_TRUE(d.Click(OrganizeDialog::kExportButton));
    });
    const std::string folderText = ReadBytes(folderFile);
    EXPECT_NE(folderText.find("http://a/morning"), std::string::npos);
    EXPECT_NE(folderText.find("http://a/evening"), std::string::npos);
    const std::string favoriteText = ReadBytes(favoriteFile);
    EXPECT_NE(favoriteText.find("http://a/morning"), std::string::npos);
    // Finding "Morning" in the file is not enough. "Evening" from the same folder must be absent,
    // or the whole folder was exported.
    EXPECT_EQ(favoriteText.find("http://a/evening"), std::string::npos);
}

TEST_F(OrganizeDialogTest, ImportedFavoritesAppearInTheLists) {
    const std::string file = dir.File("shared.fvx");
    // The file holds a folder the manager does not know yet, so its name in the list can come only
    // from the import.
    WritePresetFileOf(file, {{"Sonata", "Classical", "http://c/sonata"}});
    Run([&](MJAutoDialog& d) {
        MJAutomationOnNextFileDialog(file.c_str());
        // Import asks a question before it takes the favorites over, and the test answers Yes.
        MJAutomationOnNextMessageBox(IDYES);
        ASSERT_TRUE(d.Click(OrganizeDialog::kImportButton));
        EXPECT_EQ(d.GetEntries(OrganizeDialog::kFolderList),
                  (Entries{"Classical", "Jazz", "My Favorites", "Talk"}));
        ASSERT_TRUE(d.SelectEntry(OrganizeDialog::kFolderList, "Classical"));
        EXPECT_EQ(d.GetEntries(OrganizeDialog::kFavoriteList), Entries{"Sonata"});
    });
}

// Calls the manager directly while the dialog is open, so only the change notification can bring
// the new entries into the lists.
TEST_F(OrganizeDialogTest, AChangeFromElsewhereRefillsAndKeepsTheSelectedFolder) {
    Run([this](MJAutoDialog& d) {
        ASSERT_TRUE(d.SelectEntry(OrganizeDialog::kFolderList, "Talk"));
        ASSERT_TRUE(d.SelectEntry(OrganizeDialog::kFavoriteList, "News"));
        // A folder sorted before it and a favorite in it, added through the same manager.
        EXPECT_EQ(1, manager->AddFavorite("Weather", "Talk", "http://a/weather"));
        EXPECT_EQ(S_OK, manager->NewFolder(nullptr, "Blues"));
        EXPECT_EQ(d.GetEntries(OrganizeDialog::kFolderList),
                  (Entries{"Blues", "Jazz", "My Favorites", "Talk"}));
        // "Blues" moves "Talk" one place down, and the folder is found again by name. The
        // favorite's selection is not kept, so the dialog drops from favorite mode to folder mode.
        EXPECT_EQ(Selected(d, OrganizeDialog::kFolderList), "Talk");
        EXPECT_EQ(d.GetEntries(OrganizeDialog::kFavoriteList), (Entries{"News", "Weather"}));
        EXPECT_FALSE(Dialog(d).InFavoriteMode());
        EXPECT_EQ(Captions(d), kFolderCaptions);
    });
}

// The folder selected before the refill no longer exists, so the first one is taken and its
// favorites are listed.
TEST_F(OrganizeDialogTest, ARefillAfterTheSelectedFolderWentSelectsTheFirst) {
    Run([this](MJAutoDialog& d) {
        ASSERT_TRUE(d.SelectEntry(OrganizeDialog::kFolderList, "Talk"));
        MJAutomationOnNextMessageBox(IDOK);
        manager->DeleteFolder(nullptr, "Talk");
        EXPECT_EQ(d.GetEntries(OrganizeDialog::kFolderList), (Entries{"Jazz", "My Favorites"}));
        EXPECT_EQ(Selected(d, OrganizeDialog::kFolderList), "Jazz");
        EXPECT_EQ(d.GetEntries(OrganizeDialog::kFavoriteList), (Entries{"Evening", "Morning"}));
    });
}

TEST_F(OrganizeDialogTest, ItemsWiderThanTheBoxGetTheirWholeTextAsATooltip) {
    // Both records are added before Run, so the lists are already filled with them when the dialog
    // opens.
    Put({kLongTitle.c_str(), "Jazz", "http://a/long"});
    Put({"Short", "A folder with a name long enough to be cut by the box", "http://a/short"});
    Run([](MJAutoDialog& d) {
        auto* favorites = static_cast<CMJListBox*>(d.FindControl(OrganizeDialog::kFavoriteList));
        auto* folders = static_cast<CMJListBox*>(d.FindControl(OrganizeDialog::kFolderList));
        // Needed because the long folder name starts with "A" and sorts first, so the dialog opens
        // on that folder and not on "Jazz".
        ASSERT_TRUE(d.SelectEntry(OrganizeDialog::kFolderList, "Jazz"));
        EXPECT_EQ(favorites->GetToolTipCount(), 1);
        const Entries titles = d.GetEntries(OrganizeDialog::kFavoriteList);
        // The position depends on the sorting, so it is looked up: after "Evening" and "Morning"
        // the long title is at index 2.
        const auto index = std::find(titles.begin(), titles.end(), kLongTitle) - titles.begin();
        RECT item{};
        ASSERT_TRUE(favorites->GetItemRect(static_cast<int>(index), &item));
        char tip[300] = "";
        // The point is 5 pixels right of the item's corner and 2 below it, so it lies inside the
        // item.
        EXPECT_TRUE(favorites->GetToolTipAt(POINT{item.left + 5, item.top + 2}, tip, sizeof tip));
        EXPECT_EQ(std::string(tip), kLongTitle);
        // The short titles beside it have none.
        RECT first{};
        // Picks a different item in either case: 1 when the long title is first, otherwise 0.
        favorites->GetItemRect(index == 0 ? 1 : 0, &first);
        EXPECT_FALSE(
            favorites->GetToolTipAt(POINT{first.left + 5, first.top + 2}, tip, sizeof tip));

        EXPECT_EQ(folders->GetToolTipCount(), 1);
        // The long folder name is at index 0 here, for the same reason that the dialog opens on
        // it.
        folders->GetItemRect(0, &item);
        EXPECT_TRUE(folders->GetToolTipAt(POINT{item.left + 5, item.top + 2}, tip, sizeof tip));
        EXPECT_STREQ(tip, "A folder with a name long enough to be cut by the box");
    });
}

// Tooltips depend on the width of the box, so they must be worked out again when it changes, both
// when items stop fitting and when they fit again.
TEST_F(OrganizeDialogTest, ResizingABoxFitsItsTooltipsAgain) {
    Run([](MJAutoDialog& d) {
        auto* favorites = static_cast<CMJListBox*>(d.FindControl(OrganizeDialog::kFavoriteList));
        EXPECT_EQ(favorites->GetToolTipCount(), 0);
        SIZE size{};
        favorites->GetSize(&size);
        favorites->SetSize(40, size.cy);  // "Evening" and "Morning" no longer fit
        // The pending events are handled before each count is read, so that the new size has taken
        // effect.
        d.ProcessEvents();
        EXPECT_EQ(favorites->GetToolTipCount(), 2);
        favorites->SetSize(size.cx, size.cy);
        d.ProcessEvents();
        EXPECT_EQ(favorites->GetToolTipCount(), 0);
    });
}

using SingleFolderTest = DialogCommandFixture;

TEST_F(SingleFolderTest, DeleteIsDisabledForTheOnlyFolder) {
    // Uses the plain fixture, because the constructor of OrganizeDialogTest would add further
    // folders. The preset file leaves "Solo" as the only one.
    WritePresetFileOf(FavoritesFile(), {{"Only", "Solo", "http://a/only"}});
    OrganizeDialog dialog(nullptr, manager, &impl->Router());
    MJAutomationOnNextDialog(
        [](MJAutoDialog& d) {
            EXPECT_EQ(d.GetEntries(OrganizeDialog::kFolderList), Entries{"Solo"});
            EXPECT_FALSE(d.IsItemEnabled(OrganizeDialog::kDeleteButton));
            // The click on the disabled button is refused, so no question appears and the folder
            // stays.
            EXPECT_FALSE(d.Click(OrganizeDialog::kDeleteButton));
            // The favorite itself can be deleted.
            ASSERT_TRUE(d.SelectEntry(OrganizeDialog::kFavoriteList, "Only"));
            // The limit applies to the last folder and not to its favorites: selecting "Only"
            // switches the mode and enables Delete again.
            EXPECT_TRUE(d.IsItemEnabled(OrganizeDialog::kDeleteButton));
            // Closes with OK here, since this test runs the dialog itself and has no cancel to end
            // it.
            d.Click(IDOK);
        },
        kOrganizeTemplate);
    EXPECT_EQ(IDOK, dialog.DoModal());
}

}  // namespace
