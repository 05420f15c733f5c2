// OrganizeFavorites (slot 10): the dialog works on a working copy that OK copies back and Cancel
// drops, and a Cancel also takes back what commands inside the dialog wrote to the file.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "DialogCommandFixture.h"
#include "dialogs/FolderNameDialog.h"
#include "dialogs/OrganizeDialog.h"
#include "mjplatform/testhooks.h"

namespace {

// The low word, 105, is also the number that DialogsShown takes further down when it counts how
// often this dialog came up.
constexpr DWORD kOrganizeTemplate = (34u << 16) | 105;
constexpr DWORD kFolderNameTemplate = (34u << 16) | 132;

using Entries = std::vector<std::string>;

// The name dialog's script is queued first because the click on New Folder is what opens that
// dialog. The lambda keeps only the pointer, so name must stay valid until the click has been
// handled; the callers pass literals. A failed ASSERT_TRUE leaves this helper, not the test that
// called it.
void MakeFolder(MJAutoDialog& d, const char* name) {
    MJAutomationOnNextDialog(
        [name](MJAutoDialog& n) {
            n.Type(FolderNameDialog::kNameBox, name);
            n.Click(IDOK);
        },
        kFolderNameTemplate);
    ASSERT_TRUE(d.Click(OrganizeDialog::kNewFolderButton));
}

class OrganizeFavoritesTest : public DialogCommandFixture {
protected:
    // The order matters: the bytes are recorded before Load runs, and the observer is cleared last
    // so that later checks see only what the dialog caused. The three favorites give the folders
    // Jazz and Talk. The import file brings a folder neither of them matches, so an import shows
    // up as a third folder.
    OrganizeFavoritesTest() {
        WritePresetFileOf(FavoritesFile(), {{"Morning", "Jazz", "http://a/morning"},
                                            {"Evening", "Jazz", "http://a/evening"},
                                            {"News", "Talk", "http://a/news"}});
        before = ReadBytes(FavoritesFile());
        import = dir.File("shared.fvx");
        WritePresetFileOf(import, {{"Sonata", "Classical", "http://c/sonata"}});
        impl->Load();
        observer.codes.clear();  // the load told it once
    }

    // Runs the dialog through the slot; script ends it with result.
    void Organize(MJDialogScript script, int result) {
        // The lambda holds script and result by reference, which works because the dialog opens
        // and ends within the OrganizeFavorites call below.
        MJAutomationOnNextDialog(
            [&](MJAutoDialog& d) {
                // An ASSERT that fails in the script returns only from the script, so the click on
                // result still follows and the modal dialog does not stay open.
                script(d);
                // The host's observers hear nothing while the working copy changes.
                EXPECT_EQ(Changes(), 0u);
                d.Click(result);
            },
            kOrganizeTemplate);
        EXPECT_EQ(S_OK, manager->OrganizeFavorites(nullptr));
        EXPECT_EQ(impl->OrganizeDialog(), nullptr);
    }
    // The folder comes first because the favorites list shows the chosen folder's entries.
    // Selecting a favorite then makes Delete act on it instead of on the folder. No message box
    // answer is queued, unlike for deleting a folder.
    static void DeleteFavorite(MJAutoDialog& d, const char* folder, const char* title) {
        ASSERT_TRUE(d.SelectEntry(OrganizeDialog::kFolderList, folder));
        ASSERT_TRUE(d.SelectEntry(OrganizeDialog::kFavoriteList, title));
        ASSERT_TRUE(d.Click(OrganizeDialog::kDeleteButton));
    }
    void ImportThroughTheButton(MJAutoDialog& d) {
        // Both answers have to be waiting before the click: the path for the file dialog, then Yes
        // for the message box that the import raises.
        MJAutomationOnNextFileDialog(import.c_str());
        MJAutomationOnNextMessageBox(IDYES);
        ASSERT_TRUE(d.Click(OrganizeDialog::kImportButton));
        EXPECT_EQ(d.GetEntries(OrganizeDialog::kFolderList),
                  (Entries{"Classical", "Jazz", "Talk"}));
    }

    std::string before;  // the file's bytes before the dialog
    std::string import;  // an export file holding one new favorite
};

TEST_F(OrganizeFavoritesTest, OkCopiesTheWorkingCopyBackSavesAndTells) {
    Organize([](MJAutoDialog& d) { DeleteFavorite(d, "Jazz", "Morning"); }, IDOK);
    // Records read as title|folder|address, so deleting Morning leaves Evening and News in their
    // old order.
    EXPECT_EQ(Records(), (Entries{"Evening|Jazz|http://a/evening", "News|Talk|http://a/news"}));
    EXPECT_EQ(FileRecords(), Records());
    // Comparing the whole vector also fails on a second notification, so an OK must tell the host
    // exactly once.
    EXPECT_EQ(observer.codes, std::vector<DWORD>{EVENT_FAVORITES_CHANGED});
}

TEST_F(OrganizeFavoritesTest, CancelWithoutASaveInsideWritesNothing) {
    // Deleting a favorite does not save, so the file never saw the change.
    Organize([](MJAutoDialog& d) { DeleteFavorite(d, "Jazz", "Morning"); }, IDCANCEL);
    EXPECT_EQ(Records(), (Entries{"Morning|Jazz|http://a/morning", "Evening|Jazz|http://a/evening",
                                  "News|Talk|http://a/news"}));
    // Bytes are compared, not records, so even a rewrite with the same favorites but another
    // layout would fail.
    EXPECT_EQ(ReadBytes(FavoritesFile()), before);
    EXPECT_EQ(Changes(), 0u);
}

struct SavingCommand {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // characters that GoogleTest accepts there.
    const char* name;
    std::function<void(MJAutoDialog&)> run;
    // GoogleTest finds this by argument-dependent lookup and prints the name; otherwise it would
    // dump the raw bytes of the struct.
    friend void PrintTo(const SavingCommand& c, std::ostream* os) { *os << c.name; }
};

class CancelAfterASave : public OrganizeFavoritesTest,
                         public ::testing::WithParamInterface<SavingCommand> {};

TEST_P(CancelAfterASave, PutsTheFileBackToWhatTheUserKept) {
    const std::string original = ReadBytes(FavoritesFile());
    Organize(
        [this, &original](MJAutoDialog& d) {
            // The check after this call gives the test its meaning: a command that never wrote to
            // the file would leave Cancel nothing to take back, and the final comparison would
            // pass for no reason.
            GetParam().run(d);
            // The command saved the working copy at once.
            EXPECT_NE(ReadBytes(FavoritesFile()), original);
        },
        IDCANCEL);
    EXPECT_EQ(Records(), (Entries{"Morning|Jazz|http://a/morning", "Evening|Jazz|http://a/evening",
                                  "News|Talk|http://a/news"}));
    EXPECT_EQ(FileRecords(), Records());
    EXPECT_EQ(ReadBytes(FavoritesFile()), original);
    EXPECT_EQ(Changes(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CancelAfterASave,
    ::testing::Values(SavingCommand{"NewFolder", [](MJAutoDialog& d) { MakeFolder(d, "Soul"); }},
                      SavingCommand{"RenameFolder",
                                    [](MJAutoDialog& d) {
                                        // No favorite is selected here, so Edit acts on the folder
                                        // selected at the start, Jazz, and opens the same name
                                        // dialog that New Folder uses.
                                        MJAutomationOnNextDialog(
                                            [](MJAutoDialog& n) {
                                                n.Type(FolderNameDialog::kNameBox, "Cool Jazz");
                                                n.Click(IDOK);
                                            },
                                            kFolderNameTemplate);
                                        ASSERT_TRUE(d.Click(OrganizeDialog::kEditButton));
                                    }},
                      SavingCommand{"DeleteFolder",
                                    [](MJAutoDialog& d) {
                                        // Answers the confirmation. Jazz goes together with its
                                        // two favorites, which leaves Talk as the only row.
                                        MJAutomationOnNextMessageBox(IDOK);
                                        ASSERT_TRUE(d.Click(OrganizeDialog::kDeleteButton));
                                        EXPECT_EQ(d.GetEntries(OrganizeDialog::kFolderList),
                                                  Entries{"Talk"});
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrganizeFavoritesTest, CancelAfterAnEditTakesItBack) {
    Organize(
        [this](MJAutoDialog& d) {
            // No folder needs choosing first: Jazz is selected when the dialog opens, so Morning
            // is already in the list.
            ASSERT_TRUE(d.SelectEntry(OrganizeDialog::kFavoriteList, "Morning"));
            MJAutomationOnNextDialog(
                [](MJAutoDialog& e) {
                    e.Type(1016, "http://b/morning");
                    e.Click(IDOK);
                },
                (34u << 16) | 108);
            ASSERT_TRUE(d.Click(OrganizeDialog::kEditButton));
            // Shows that the edit reached the file while the dialog was still open, so the
            // restored bytes below are the work of Cancel.
            EXPECT_NE(ReadBytes(FavoritesFile()).find("http://b/morning"), std::string::npos);
        },
        IDCANCEL);
    EXPECT_EQ(ReadBytes(FavoritesFile()), before);
    EXPECT_EQ(FileRecords(), Records());
}

TEST_F(OrganizeFavoritesTest, AnImportCancelledWithTheDialogIsNeitherStoredNorSaved) {
    Organize([this](MJAutoDialog& d) { ImportThroughTheButton(d); }, IDCANCEL);
    EXPECT_EQ(Folders(), (Entries{"Jazz", "Talk"}));
    EXPECT_EQ(ReadBytes(FavoritesFile()), before);
    EXPECT_EQ(FileRecords(), Records());
}

TEST_F(OrganizeFavoritesTest, AnImportKeptWithOkIsStoredAndSaved) {
    Organize([this](MJAutoDialog& d) { ImportThroughTheButton(d); }, IDOK);
    EXPECT_EQ(Folders(), (Entries{"Classical", "Jazz", "Talk"}));
    EXPECT_EQ(FileRecords(), Records());
    // The imported record goes behind the existing three, although its folder Classical is listed
    // first.
    EXPECT_EQ(FileRecords().back(), "Sonata|Classical|http://c/sonata");
}

TEST_F(OrganizeFavoritesTest, AnImportAskedOfTheHostsManagerGoesIntoTheWorkingCopy) {
    Organize(
        [this](MJAutoDialog& d) {
            MJAutomationOnNextMessageBox(IDYES);
            // The path is passed in, so only the message box needs an answer and no file dialog is
            // queued. The open dialog's list must show the new folder at once, though its Import
            // button was not used.
            EXPECT_EQ(S_OK, manager->ImportFavorites(d.GetWindow(), import.c_str(), 0));
            EXPECT_EQ(d.GetEntries(OrganizeDialog::kFolderList),
                      (Entries{"Classical", "Jazz", "Talk"}));
            EXPECT_EQ(Folders(), (Entries{"Jazz", "Talk"}));  // the host's store is untouched
        },
        IDCANCEL);
    EXPECT_EQ(Folders(), (Entries{"Jazz", "Talk"}));
    EXPECT_EQ(ReadBytes(FavoritesFile()), before);
}

TEST_F(OrganizeFavoritesTest, ASecondOrganizeWhileOneRunsOnlyRaisesIt) {
    Organize(
        [this](MJAutoDialog& d) {
            // Kept so that the checks after the second call can tell that the same dialog object
            // is still registered and running.
            OrganizeDialog* running = static_cast<OrganizeDialog*>(d.GetDialog());
            EXPECT_EQ(impl->OrganizeDialog(), running);
            EXPECT_EQ(S_OK, manager->OrganizeFavorites(nullptr));
            EXPECT_EQ(impl->OrganizeDialog(), running);
            EXPECT_TRUE(running->IsRunning());
            // Deleting after the second call shows that the first dialog still works and that its
            // OK is still copied back.
            DeleteFavorite(d, "Talk", "News");
        },
        IDOK);
    EXPECT_EQ(DialogsShown(105), 1);
    EXPECT_EQ(Folders(), (Entries{"Jazz", "Talk"}));
    // News was the only favorite in Talk. The emptied folder survives as a record with no title
    // and no address, "|Talk|", which is why Folders still lists it.
    EXPECT_EQ(FileRecords(), (Entries{"Morning|Jazz|http://a/morning",
                                      "Evening|Jazz|http://a/evening", "|Talk|"}));
}

using OrganizeBeforeLoadingTest = DialogCommandFixture;

TEST_F(OrganizeBeforeLoadingTest, CancelPutsBackTheFileItWasOpenedOn) {
    // Nothing is loaded yet when the dialog opens; a Cancel still restores the file.
    WritePresetFileOf(FavoritesFile(), {{"News", "Talk", "http://a/news"}});
    const std::string before = ReadBytes(FavoritesFile());
    MJAutomationOnNextDialog(
        [](MJAutoDialog& d) {
            // The fixture has not called Load here, so seeing Talk means that opening the dialog
            // read the file.
            EXPECT_EQ(d.GetEntries(OrganizeDialog::kFolderList), Entries{"Talk"});
            // Creating a folder saves at once, so the file really differs by the time Cancel is
            // clicked.
            MakeFolder(d, "Soul");
            d.Click(IDCANCEL);
        },
        kOrganizeTemplate);
    EXPECT_EQ(S_OK, manager->OrganizeFavorites(nullptr));
    EXPECT_EQ(ReadBytes(FavoritesFile()), before);
    EXPECT_EQ(Folders(), Entries{"Talk"});
}

}  // namespace

namespace {

// OK on a change that cannot be saved keeps the favorites as they were, in memory as on disk.
TEST_F(OrganizeFavoritesTest, OkWhoseSaveFailsKeepsTheFavoritesAsTheyWere) {
    const Entries original = Records();
    MJTestSetWriteFailureCountdown(0);
    // Organize still expects S_OK from the slot: the failed save is reported through the message
    // box, not through the return value.
    Organize(
        [](MJAutoDialog& d) {
            DeleteFavorite(d, "Jazz", "Morning");
            // The delete above raises no box, so this answer is still waiting when Organize clicks
            // OK after the script.
            MJAutomationOnNextMessageBox(IDOK);  // the disk error, once OK has been clicked
        },
        IDOK);
    MJTestSetWriteFailureCountdown(-1);
    EXPECT_EQ(Records(), original);
    EXPECT_EQ(ReadBytes(FavoritesFile()), before);
    const auto boxes = Shown(MJAutomationRecord::MessageBox);
    // Has to be an ASSERT, because back() on an empty vector is undefined.
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().caption, "Error Saving");
}

}  // namespace
