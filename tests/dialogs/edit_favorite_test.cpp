// EditFavorite (slot 20): the Edit Favorite dialog on a copy, what an edit changes in the store
// and on disk, and the loop that shows message 1093 and the dialog again for a duplicate.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "DialogCommandFixture.h"
#include "dialogs/FavoriteDialog.h"
#include "dialogs/IconPicker.h"

namespace {

// Runs the manager's edit call on a store of three favorites and checks the result in the store,
// in the file and in the change notices. The fixture fills the store; a test then queues its
// dialog scripts through Edit, and they answer the modal dialog while EditFavorite is still
// running, so scripts and message box answers must be queued before the call. An edit that changes
// something returns 1, replaces the record and points the caller's variable at the new one.
// Cancel, an unchanged OK and a refused favorite return 0 and leave that variable alone.
constexpr DWORD kEditTemplate = (34u << 16) | 108;
// Compared as a whole with the text shown, so the two spaces after "exists." count.
const std::string kDuplicateMessage =
    "Duplicate Favorite Error: This Favorite already exists.  Choose a different title or folder.";

// Gives the tests two favorites in "Jazz" and one alone in "Talk". The two in "Jazz" can be edited
// into each other for the duplicate tests, and moving the one in "Talk" empties its folder.
class EditFavoriteTest : public DialogCommandFixture {
protected:
    EditFavoriteTest() {
        jazz = Put({"Morning", "Jazz", "http://a/morning", "d01:00.0", 0, "4"});
        // The empty start counts as playing from the beginning, as the "d" start of jazz does.
        // Once title and URL agree, the two are therefore duplicates although the start strings
        // differ.
        other = Put({"Evening", "Jazz", "http://a/evening", "", 0, "7"});
        Put({"News", "Talk", "http://a/news"});
        // Without this the tests that expect zero changes would count the notices from filling the
        // store.
        observer.codes.clear();  // loading told it once
    }

    // Runs EditFavorite with a script for each run of the dialog, in order.
    int Edit(Favorite** favorite, MJDialogScript script, MJDialogScript again = nullptr) {
        // Both scripts are tied to the edit template and are used in the order queued. The second
        // is queued just for tests that expect the dialog to come back.
        MJAutomationOnNextDialog(std::move(script), kEditTemplate);
        if (again) {
            MJAutomationOnNextDialog(std::move(again), kEditTemplate);
        }
        return manager->EditFavorite(nullptr, favorite);
    }
    // The stored record titled title in folder, or null.
    Favorite* Find(const char* title, const char* folder) {
        // Walks the favorites of one folder, with pos carrying the place from call to call. The
        // title must match exactly, case included. The result points at the stored record, and an
        // edit that changes something replaces that record, so look it up again or use the pointer
        // EditFavorite updated.
        ListPosition pos = manager->GetFirstPosition();
        SharedString found;
        Favorite* f = nullptr;
        while (manager->GetNextFavorite(&pos, folder, &found, &f)) {
            if (std::string(found.Text()) == title) {
                return f;
            }
        }
        return nullptr;
    }

    Favorite* jazz;
    Favorite* other;
};

TEST_F(EditFavoriteTest, TheDialogShowsTheFavoriteAndTheFolders) {
    Favorite* f = jazz;
    EXPECT_EQ(0, Edit(&f, [](MJAutoDialog& d) {
                  EXPECT_EQ(d.GetItemText(FavoriteDialog::kTitleBox), "Morning");
                  EXPECT_EQ(d.GetItemText(FavoriteDialog::kUrlBox), "http://a/morning");
                  EXPECT_EQ(d.GetItemText(FavoriteDialog::kFolderBox), "Jazz");
                  // The box shows the stored start without its leading letter: "d01:00.0" appears
                  // as "01:00.0".
                  EXPECT_EQ(d.GetItemText(FavoriteDialog::kPositionBox), "01:00.0");
                  EXPECT_EQ(d.GetEntries(FavoriteDialog::kFolderBox),
                            (std::vector<std::string>{"Jazz", "My Favorites", "Talk"}));
                  d.Click(IDCANCEL);
              }));
    EXPECT_EQ(f, jazz);
}

struct ChangeCase {
    const char* name;
    std::function<void(MJAutoDialog&)> change;
    const char* url;
    const char* startAt;
    const char* image;
    // GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes
    // of the struct.
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

class EditFavoriteChanges : public EditFavoriteTest,
                            public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(EditFavoriteChanges, ASingleChangedFieldIsApplied) {
    const ChangeCase& c = GetParam();
    Favorite* f = jazz;
    // Read before the edit, because the record it belongs to is replaced.
    const DWORD oldId = jazz->RecordId();
    EXPECT_EQ(1, Edit(&f, [&c](MJAutoDialog& d) {
                  c.change(d);
                  EXPECT_TRUE(d.Click(IDOK));
              }));
    // Stops here if f is not a stored record, since the checks below read through it.
    ASSERT_TRUE(manager->IsFavorite(f));
    EXPECT_NE(f->RecordId(), oldId);  // the record that replaced the old one
    EXPECT_EQ(impl->Store().FindById(oldId), nullptr);
    EXPECT_STREQ(f->title, "Morning");
    EXPECT_STREQ(f->folder, "Jazz");
    EXPECT_STREQ(f->url, c.url);
    EXPECT_STREQ(f->startAt, c.startAt);
    EXPECT_STREQ(f->image, c.image);
    // Replaced in place of nothing: the new record stands at the end and the file has it.
    EXPECT_EQ(Records().back(), std::string("Morning|Jazz|") + c.url);
    // Morning was stored first, yet it comes last: the old record goes and the new one is
    // appended, so Evening and News move up.
    EXPECT_EQ(FileRecords(),
              (std::vector<std::string>{"Evening|Jazz|http://a/evening", "News|Talk|http://a/news",
                                        std::string("Morning|Jazz|") + c.url}));
    EXPECT_EQ(fake.preferences.values[PREF_CURRENT_FOLDER], "Jazz");
    // Checks that observers were told at least once; the exact number of notices is left open.
    EXPECT_GE(Changes(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, EditFavoriteChanges,
    ::testing::Values(
        ChangeCase{"Url",
                   [](MJAutoDialog& d) { d.Type(FavoriteDialog::kUrlBox, "http://b/morning"); },
                   "http://b/morning", "d01:00.0", "4"},
        ChangeCase{"Start", [](MJAutoDialog& d) { d.Click(FavoriteDialog::kPositionRadio); },
                   "http://a/morning", "p01:00.0", "4"},
        ChangeCase{"Icon",
                   [](MJAutoDialog& d) {
                       auto* dialog = static_cast<FavoriteDialog*>(d.GetDialog());
                       d.Click(FavoriteDialog::kIconButton);
                       // A failed ASSERT leaves just this lambda; the calling script still goes on
                       // to click OK.
                       ASSERT_NE(dialog->OpenPicker(), nullptr);
                       // Cells are 22 wide after a border of 2, and the 8 lands inside the cell. x
                       // = 2 + 110 + 8 = 120 is column 5 and y = 10 is row 0, which gives icon
                       // "5".
                       MJAutoMouse(dialog->OpenPicker(), MJMouseUp, 2 + 22 * 5 + 8, 2 + 8);
                       // Handles what the click posted before the script goes on to OK.
                       MJTestProcessPostedMessages();
                   },
                   "http://a/morning", "d01:00.0", "5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditFavoriteTest, AnEditThatChangesNothingReturnsZeroAndSavesNothing) {
    Favorite* f = jazz;
    // A different recorded position alone is no change: neither start plays from a position.
    EXPECT_EQ(0, Edit(&f, [](MJAutoDialog& d) { EXPECT_TRUE(d.Click(IDOK)); }));
    EXPECT_EQ(f, jazz);
    EXPECT_TRUE(manager->IsFavorite(jazz));
    // Filling the store writes no file, so a file here would mean that the unchanged edit had
    // saved.
    EXPECT_FALSE(FileExists());
    EXPECT_EQ(Changes(), 0u);
}

TEST_F(EditFavoriteTest, CancelAfterChoosingAnIconChangesNothing) {
    Favorite* f = jazz;
    EXPECT_EQ(0, Edit(&f, [](MJAutoDialog& d) {
                  auto* dialog = static_cast<FavoriteDialog*>(d.GetDialog());
                  d.Click(FavoriteDialog::kIconButton);
                  ASSERT_NE(dialog->OpenPicker(), nullptr);
                  // x = 10 and y = 32 hit column 0 of the second row, an icon other than the
                  // stored "4", so a choice that survived Cancel would show in the image check.
                  MJAutoMouse(dialog->OpenPicker(), MJMouseUp, 2 + 8, 2 + 22 + 8);
                  MJTestProcessPostedMessages();
                  EXPECT_TRUE(d.Click(IDCANCEL));
              }));
    EXPECT_EQ(f, jazz);
    EXPECT_STREQ(jazz->image, "4");
    EXPECT_FALSE(FileExists());
    EXPECT_EQ(Changes(), 0u);
}

TEST_F(EditFavoriteTest, EditingIntoAnotherFavoriteShowsTheMessageAndTheDialogAgain) {
    Favorite* f = jazz;
    // Title, folder, start and URL of "Evening"; the icons differ.
    MJAutomationOnNextMessageBox(IDOK);
    EXPECT_EQ(0, Edit(
                     &f,
                     [](MJAutoDialog& d) {
                         d.Type(FavoriteDialog::kTitleBox, "Evening");
                         d.Type(FavoriteDialog::kUrlBox, "http://a/evening");
                         EXPECT_TRUE(d.Click(IDOK));
                     },
                     [](MJAutoDialog& d) {
                         // The user's entries again, not the stored favorite's.
                         EXPECT_EQ(d.GetItemText(FavoriteDialog::kTitleBox), "Evening");
                         EXPECT_EQ(d.GetItemText(FavoriteDialog::kUrlBox), "http://a/evening");
                         EXPECT_TRUE(d.Click(IDCANCEL));
                     }));
    EXPECT_EQ(MessagesShown(), std::vector<std::string>{kDuplicateMessage});
    // 108 is the low word of kEditTemplate. Two showings are the first run and the one after the
    // message.
    EXPECT_EQ(DialogsShown(108), 2);
    // The first OK was turned down and the second run cancelled, so the stored record was never
    // replaced and the caller's pointer still holds.
    EXPECT_EQ(f, jazz);
    EXPECT_TRUE(manager->IsFavorite(jazz));
    EXPECT_TRUE(manager->IsFavorite(other));
    EXPECT_STREQ(jazz->title, "Morning");
    EXPECT_FALSE(FileExists());
    EXPECT_EQ(Changes(), 0u);
}

TEST_F(EditFavoriteTest, AfterTheDuplicateMessageANewTitleIsApplied) {
    Favorite* f = jazz;
    MJAutomationOnNextMessageBox(IDOK);
    EXPECT_EQ(1, Edit(
                     &f,
                     [](MJAutoDialog& d) {
                         // Capitals still collide with "Evening", so this also shows that the
                         // duplicate check ignores case in titles.
                         d.Type(FavoriteDialog::kTitleBox, "EVENING");
                         d.Type(FavoriteDialog::kUrlBox, "http://a/evening");
                         d.Click(FavoriteDialog::kBeginningRadio);
                         EXPECT_TRUE(d.Click(IDOK));
                     },
                     [](MJAutoDialog& d) {
                         // Only the title is typed. The URL expected below is the one entered in
                         // the first run, carried over into the second.
                         d.Type(FavoriteDialog::kTitleBox, "Late Evening");
                         EXPECT_TRUE(d.Click(IDOK));
                     }));
    EXPECT_EQ(MessagesShown().size(), 1u);
    EXPECT_STREQ(f->title, "Late Evening");
    EXPECT_STREQ(f->url, "http://a/evening");
    EXPECT_TRUE(manager->IsFavorite(other));
}

// Same title, folder and URL as the other favorite, but "p01:00.0" starts at a position while the
// other's empty start means the beginning. That difference alone is enough for both to be stored,
// without a message.
TEST_F(EditFavoriteTest, AStartAtAPositionIsNotADuplicateOfOneFromTheBeginning) {
    Favorite* f = jazz;
    EXPECT_EQ(1, Edit(&f, [](MJAutoDialog& d) {
                  d.Type(FavoriteDialog::kTitleBox, "Evening");
                  d.Type(FavoriteDialog::kUrlBox, "http://a/evening");
                  d.Click(FavoriteDialog::kPositionRadio);
                  EXPECT_TRUE(d.Click(IDOK));
              }));
    EXPECT_TRUE(MessagesShown().empty());
    EXPECT_STREQ(f->startAt, "p01:00.0");
    EXPECT_TRUE(manager->IsFavorite(other));
}

TEST_F(EditFavoriteTest, ATypedFolderMovesTheFavoriteAndTheOldFolderStays) {
    Favorite* news = Find("News", "Talk");
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(1, Edit(&news, [](MJAutoDialog& d) {
                  d.Type(FavoriteDialog::kFolderBox, "Radio Plays");
                  EXPECT_TRUE(d.Click(IDOK));
              }));
    EXPECT_STREQ(news->folder, "Radio Plays");
    // "Talk" held just this favorite and remains as an empty folder, while the typed folder has
    // been added.
    EXPECT_EQ(Folders(), (std::vector<std::string>{"Jazz", "My Favorites", "Radio Plays", "Talk"}));
    EXPECT_EQ(Find("News", "Talk"), nullptr);
    EXPECT_EQ(fake.preferences.values[PREF_CURRENT_FOLDER], "Radio Plays");
}

// The typed "JAZZ" is matched to the folder "Jazz" without regard to case, so no second folder
// differing only in case comes about.
TEST_F(EditFavoriteTest, AFolderTypedInAnotherCaseTakesTheExistingSpelling) {
    Favorite* news = Find("News", "Talk");
    EXPECT_EQ(1, Edit(&news, [](MJAutoDialog& d) {
                  d.Type(FavoriteDialog::kFolderBox, "JAZZ");
                  EXPECT_TRUE(d.Click(IDOK));
              }));
    EXPECT_STREQ(news->folder, "Jazz");
    EXPECT_NE(Find("News", "Jazz"), nullptr);
}

TEST_F(EditFavoriteTest, AFavoriteThatIsNotInTheStoreIsRefused) {
    Favorite stranger;
    stranger.SetTitle("Stranger");
    Favorite* f = &stranger;
    // Nothing is queued to answer a dialog, since both calls must return 0 before one opens: first
    // for a favorite the store does not hold, then for a null pointer.
    EXPECT_EQ(0, manager->EditFavorite(nullptr, &f));
    EXPECT_EQ(0, manager->EditFavorite(nullptr, nullptr));
    EXPECT_EQ(DialogsShown(108), 0);
}

}  // namespace
