// RenameFolder (slot 15), NewFolder (slot 16) and DeleteFolder (slot 18) through
// IFavoritesManager: the folder name rules, the messages, and what reaches the store and the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogCommandFixture.h"
#include "dialogs/FolderNameDialog.h"

namespace {

// Packs 34 into the high word and 132 into the low word. The low word is the number the tests pass
// to DialogsShown to count this dialog.
constexpr DWORD kFolderNameTemplate = (34u << 16) | 132;
const std::string kFolderExists =
    "Error Creating Folder: A folder with that name already exists.  Choose another name.";
const std::string kDeleteQuestion =
    "Delete: Deleting this folder will remove all Favorites it contains.\n\nDelete this folder?";

// The script keeps only the pointer, so the text must live until the dialog runs. The string
// literals passed here do.
MJDialogScript TypeAndConfirm(const char* name) {
    return [name](MJAutoDialog& d) {
        EXPECT_TRUE(d.Type(FolderNameDialog::kNameBox, name));
        EXPECT_TRUE(d.Click(IDOK));
    };
}

// Checks the text the box starts with before it cancels. As the last script of a series it also
// proves that the dialog came back, and with which name.
MJDialogScript CancelShowing(const char* shown) {
    return [shown](MJAutoDialog& d) {
        EXPECT_EQ(d.GetItemText(FolderNameDialog::kNameBox), shown);
        EXPECT_TRUE(d.Click(IDCANCEL));
    };
}

// Each test queues its scripts and message box answers first, then calls one manager command,
// which uses them up in order while it runs. Afterwards the result is checked in the records in
// memory, the file on disk and the number of change notifications. The seeded folders are "jazz"
// with two favorites and a marker, and "Talk" with one favorite.
class FolderCommandsTest : public DialogCommandFixture {
protected:
    FolderCommandsTest() {
        Put({"Morning", "jazz", "http://a/morning"});
        Put({"Evening", "jazz", "http://a/evening"});
        Put({"", "jazz", ""});  // an old marker of the folder
        Put({"News", "Talk", "http://a/news"});
        // Cleared last, so that the notification counts in the tests start from zero at the
        // command under test.
        observer.codes.clear();
    }
    // Queues one script for the next folder name dialog. Several calls line up, one for each time
    // the dialog opens.
    void Script(MJDialogScript script) {
        MJAutomationOnNextDialog(std::move(script), kFolderNameTemplate);
    }
    // Passes no owner window. The new name comes back through renamed, which may be null when the
    // caller does not need it.
    int Rename(const char* folder, SharedString* renamed) {
        return manager->RenameFolder(nullptr, folder, renamed);
    }
};

// ---- RenameFolder

TEST_F(FolderCommandsTest, RenameMovesEveryRecordOfTheFolderMarkersIncluded) {
    SharedString renamed;
    // The blanks around the name are trimmed before it is stored, so "  Cool Jazz " becomes "Cool
    // Jazz".
    Script(TypeAndConfirm("  Cool Jazz "));
    EXPECT_EQ(1, Rename("JAZZ", &renamed));  // the folder is found without regard to case
    EXPECT_STREQ(renamed, "Cool Jazz");
    // A record with an empty title is a folder marker, and it moves with the favorites. The
    // records keep their order, because a rename changes only their folder.
    EXPECT_EQ(Records(),
              (std::vector<std::string>{"|My Favorites|", "Morning|Cool Jazz|http://a/morning",
                                        "Evening|Cool Jazz|http://a/evening", "|Cool Jazz|",
                                        "News|Talk|http://a/news"}));
    // The file has the same records except the marker of "My Favorites", which is present only in
    // memory.
    EXPECT_EQ(FileRecords(), (std::vector<std::string>{"Morning|Cool Jazz|http://a/morning",
                                                       "Evening|Cool Jazz|http://a/evening",
                                                       "|Cool Jazz|", "News|Talk|http://a/news"}));
    // Three records changed, yet observers hear of it once.
    EXPECT_EQ(Changes(), 1u);
}

// "Jazz" equals the existing "jazz" when case is ignored, so the check for a taken name must not
// count the folder being renamed.
TEST_F(FolderCommandsTest, AChangeOfLetterCaseIsAccepted) {
    SharedString renamed;
    Script(TypeAndConfirm("Jazz"));
    EXPECT_EQ(1, Rename("jazz", &renamed));
    EXPECT_TRUE(MessagesShown().empty());
    EXPECT_EQ(Folders(), (std::vector<std::string>{"Jazz", "My Favorites", "Talk"}));
    // Looks at every saved record, the marker too. One left with the old spelling would still
    // carry "jazz".
    for (const std::string& record : FileRecords()) {
        EXPECT_EQ(record.find("jazz"), std::string::npos) << record;
    }
}

// The refused name leads to the message box and then to a second dialog, all within one
// RenameFolder call. Only the cancel in the second script ends the loop.
TEST_F(FolderCommandsTest, RenamingIntoAnExistingFolderShowsTheMessageAndTheDialogAgain) {
    SharedString renamed("untouched");
    Script(TypeAndConfirm("TALK"));
    Script(CancelShowing("jazz"));  // starts again with the old name
    MJAutomationOnNextMessageBox(IDOK);
    EXPECT_EQ(1, Rename("jazz", &renamed));
    EXPECT_EQ(MessagesShown(), std::vector<std::string>{kFolderExists});
    // Entry 0 of the history is the first dialog, so the message box is entry 1.
    EXPECT_EQ(MJAutomationHistory()[1].style, static_cast<UINT>(MB_OK | MB_ICONERROR));
    EXPECT_EQ(DialogsShown(132), 2);
    // The call returns 1 although nothing was renamed. A caller can tell only because the output
    // string keeps its earlier value.
    EXPECT_STREQ(renamed, "untouched");
    EXPECT_EQ(Folders(), (std::vector<std::string>{"jazz", "My Favorites", "Talk"}));
    EXPECT_FALSE(FileExists());
    EXPECT_EQ(Changes(), 0u);
}

// The name is trimmed before it is compared. Otherwise "  Talk  " would pass as new and then be
// stored as a second "Talk".
TEST_F(FolderCommandsTest, ANameWithBlanksAroundAnExistingOneIsRefusedToo) {
    Script(TypeAndConfirm("  Talk  "));
    Script(CancelShowing("jazz"));
    MJAutomationOnNextMessageBox(IDOK);
    EXPECT_EQ(1, Rename("jazz", nullptr));
    EXPECT_EQ(MessagesShown(), std::vector<std::string>{kFolderExists});
    EXPECT_EQ(Folders(), (std::vector<std::string>{"jazz", "My Favorites", "Talk"}));
}

// A cancel is not a failure, so the result is still 1, but nothing is written and nobody is
// notified.
TEST_F(FolderCommandsTest, CancelRenamesNothing) {
    Script(CancelShowing("jazz"));
    EXPECT_EQ(1, Rename("jazz", nullptr));
    EXPECT_FALSE(FileExists());
    EXPECT_EQ(Changes(), 0u);
}

// A folder without records gives 0, unlike a cancel, which gives 1. A null folder name gives 0 as
// well.
TEST_F(FolderCommandsTest, RenamingAFolderThatIsGoneFails) {
    Script(TypeAndConfirm("Blues"));
    EXPECT_EQ(0, Rename("Classical", nullptr));
    EXPECT_EQ(Folders(), (std::vector<std::string>{"jazz", "My Favorites", "Talk"}));
    EXPECT_FALSE(FileExists());
    EXPECT_EQ(0, manager->RenameFolder(nullptr, nullptr, nullptr));
}

// The stored current folder is matched without regard to case, so "JAZZ" follows the rename of
// "jazz" to "Blues". In the second half another folder is current, and renaming "Blues" must leave
// "Talk" in place.
TEST_F(FolderCommandsTest, TheCurrentFolderFollowsItsRename) {
    fake.preferences.values[PREF_CURRENT_FOLDER] = "JAZZ";
    Script(TypeAndConfirm("Blues"));
    EXPECT_EQ(1, Rename("jazz", nullptr));
    EXPECT_EQ(fake.preferences.values[PREF_CURRENT_FOLDER], "Blues");

    fake.preferences.values[PREF_CURRENT_FOLDER] = "Talk";
    Script(TypeAndConfirm("Soul"));
    EXPECT_EQ(1, Rename("Blues", nullptr));
    EXPECT_EQ(fake.preferences.values[PREF_CURRENT_FOLDER], "Talk");
}

// ---- NewFolder

TEST_F(FolderCommandsTest, ANewFolderIsSavedAtOnceAsAnEmptyFolder) {
    Script(TypeAndConfirm(" Soul "));
    EXPECT_EQ(S_OK, manager->NewFolder(nullptr, nullptr));
    EXPECT_EQ(Folders(), (std::vector<std::string>{"jazz", "My Favorites", "Soul", "Talk"}));
    // An empty folder exists only through its marker, a record with neither title nor address,
    // added at the end.
    EXPECT_EQ(Records().back(), "|Soul|");
    EXPECT_EQ(FileRecords().back(), "|Soul|");
    ListPosition pos = manager->GetFirstPosition();
    SharedString title;
    Favorite* f = nullptr;
    // The walk over the folder's favorites finds none, because the marker is not handed out as a
    // favorite. The new folder also becomes the current one.
    EXPECT_EQ(0, manager->GetNextFavorite(&pos, "Soul", &title, &f));
    EXPECT_EQ(fake.preferences.values[PREF_CURRENT_FOLDER], "Soul");
    EXPECT_EQ(Changes(), 1u);
}

// Each refusal costs one message box and one more dialog: two refused names and a cancel need
// three scripts and two answers. The result is S_OK even though no folder was made.
TEST_F(FolderCommandsTest, ANewFolderNamedLikeAnExistingOneInAnyCaseIsRefused) {
    Script(TypeAndConfirm("JAZZ"));
    Script(TypeAndConfirm("talk"));
    Script(CancelShowing(""));  // the new-folder form starts empty again
    MJAutomationOnNextMessageBox(IDOK);
    MJAutomationOnNextMessageBox(IDOK);
    EXPECT_EQ(S_OK, manager->NewFolder(nullptr, nullptr));
    EXPECT_EQ(MessagesShown(), (std::vector<std::string>{kFolderExists, kFolderExists}));
    EXPECT_EQ(Folders(), (std::vector<std::string>{"jazz", "My Favorites", "Talk"}));
    EXPECT_FALSE(FileExists());
}

// The whole name is compared, so "Jazz Live" is free although it begins with an existing name.
TEST_F(FolderCommandsTest, AfterARefusalAnotherNameIsCreated) {
    Script(TypeAndConfirm("Jazz"));
    Script(TypeAndConfirm("Jazz Live"));
    MJAutomationOnNextMessageBox(IDOK);
    EXPECT_EQ(S_OK, manager->NewFolder(nullptr, nullptr));
    EXPECT_EQ(Folders(), (std::vector<std::string>{"jazz", "Jazz Live", "My Favorites", "Talk"}));
}

// With a name from the caller the command goes straight to creating the folder, and the marker is
// saved at once.
TEST_F(FolderCommandsTest, AGivenNameIsCreatedWithoutADialog) {
    EXPECT_EQ(S_OK, manager->NewFolder(nullptr, "Classical"));
    EXPECT_EQ(DialogsShown(132), 0);
    EXPECT_EQ(FileRecords().back(), "|Classical|");
}

// There is no dialog to ask again in, so a taken or blank name ends the call with E_FAIL. Both
// checks work on the trimmed text: " Talk" counts as "Talk", and "   " as empty.
TEST_F(FolderCommandsTest, AGivenNameThatExistsOrIsBlankFails) {
    EXPECT_EQ(E_FAIL, manager->NewFolder(nullptr, "TALK"));
    EXPECT_EQ(E_FAIL, manager->NewFolder(nullptr, " Talk"));
    // A record never has an empty folder.
    EXPECT_EQ(E_FAIL, manager->NewFolder(nullptr, ""));
    EXPECT_EQ(E_FAIL, manager->NewFolder(nullptr, "   "));
    EXPECT_EQ(DialogsShown(132), 0);
    EXPECT_FALSE(FileExists());
    EXPECT_EQ(Changes(), 0u);
}

TEST_F(FolderCommandsTest, CancelCreatesNoFolder) {
    Script(CancelShowing(""));
    EXPECT_EQ(S_OK, manager->NewFolder(nullptr, nullptr));
    EXPECT_FALSE(FileExists());
    EXPECT_EQ(Changes(), 0u);
}

// ---- DeleteFolder

TEST_F(FolderCommandsTest, DeleteAsksAndRemovesTheFavoritesAndTheMarker) {
    // "JAZZ" finds "jazz", and all three of its records go, the marker included. If the marker
    // stayed, the folder would still be listed.
    MJAutomationOnNextMessageBox(IDOK);
    EXPECT_EQ(S_OK, manager->DeleteFolder(nullptr, "JAZZ"));
    EXPECT_EQ(MessagesShown(), std::vector<std::string>{kDeleteQuestion});
    // No dialog comes before the question, so it is entry 0 here.
    EXPECT_EQ(MJAutomationHistory()[0].style, static_cast<UINT>(MB_OKCANCEL | MB_ICONEXCLAMATION));
    EXPECT_EQ(Records(), (std::vector<std::string>{"|My Favorites|", "News|Talk|http://a/news"}));
    EXPECT_EQ(FileRecords(), std::vector<std::string>{"News|Talk|http://a/news"});
    EXPECT_EQ(Changes(), 1u);
}

// A declined question also returns S_OK, so the result does not tell whether the folder was
// deleted.
TEST_F(FolderCommandsTest, CancellingTheQuestionDeletesNothing) {
    MJAutomationOnNextMessageBox(IDCANCEL);
    EXPECT_EQ(S_OK, manager->DeleteFolder(nullptr, "jazz"));
    EXPECT_EQ(Folders(), (std::vector<std::string>{"jazz", "My Favorites", "Talk"}));
    EXPECT_FALSE(FileExists());
    EXPECT_EQ(Changes(), 0u);
}

TEST_F(FolderCommandsTest, DeletingAFolderThatIsNotThereChangesNothing) {
    MJAutomationOnNextMessageBox(IDOK);
    EXPECT_EQ(S_OK, manager->DeleteFolder(nullptr, "Classical"));
    EXPECT_FALSE(FileExists());
    EXPECT_EQ(Changes(), 0u);
}

using DeleteLastFolderTest = DialogCommandFixture;

// The favorites come from a file written first, and the listing in the ASSERT proves they were
// loaded before the delete.
TEST_F(DeleteLastFolderTest, DeletingTheLastFolderLeavesTheDefaultFolderAndNoFile) {
    WritePresetFileOf(FavoritesFile(), {{"Only", "Solo", "http://a/only"}});
    ASSERT_EQ(Folders(), std::vector<std::string>{"Solo"});
    MJAutomationOnNextMessageBox(IDOK);
    EXPECT_EQ(S_OK, manager->DeleteFolder(nullptr, "Solo"));
    // The store does not stay empty: the marker of the default folder takes the place of the
    // deleted records.
    EXPECT_EQ(Records(), std::vector<std::string>{"|My Favorites|"});
    // The file would otherwise bring the deleted favorites back at the next listing.
    EXPECT_FALSE(FileExists());
    EXPECT_EQ(Folders(), std::vector<std::string>{"My Favorites"});
}

}  // namespace
