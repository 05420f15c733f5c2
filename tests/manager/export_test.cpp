// ExportFolder and ExportFavorite: the save dialog with its default name, the ".fvx" rule, the
// remembered directory, the files written and the disk error message.
#include <cstring>

#include "ManagerFixture.h"
#include "mjplatform/testhooks.h"

namespace {

// Runs the manager's two export commands against a small store and checks the dialog they open,
// the file they leave and the value they return. A test queues the answers to the coming dialog
// and message box, calls the command, then reads the recorded history and the files in dir. The
// answers come first because the command opens its dialog inside the call. The history grows
// through a test, so repeated exports are checked by the last entry or by the total.
constexpr char kDiskError[] =
    "There was an error writing to the disk.  Check that it has space available and is not "
    "write-protected.";
// A file dialog's record carries its filter in the caption field, which is where this text is
// compared.
constexpr char kFilter[] = "Favorites Export Files (*.fvx)|*.fvx";

class ExportTest : public ManagerFixture {
protected:
    // Records without a title and an address are folder markers. Rock is spelled two ways and has
    // a Jazz record in between, so exporting it shows both the case-insensitive match and the
    // store order. My Favorites and Empty hold a marker and nothing else.
    ExportTest() {
        Put({"", "My Favorites", ""});
        Put({"Song", "Rock", "http://song", "p01:15.4", 3});
        Put({"Tune", "Jazz", "http://tune"});
        Put({"Hit", "rock", "http://hit"});
        Put({"", "Empty", ""});
    }
    // The countdown lives outside the fixture: a test that stopped early with it armed would make
    // writes fail in the tests after it. -1 turns it off.
    ~ExportTest() override { MJTestSetWriteFailureCountdown(-1); }

    // Walks the store with an empty folder name, which does not limit the walk to one folder, and
    // returns the first record whose title matches exactly, or nullptr. The pointer is to the
    // store's own record, which ExportFavorite requires.
    Favorite* Find(const char* title) {
        ListPosition position = manager->GetFirstPosition();
        Favorite* favorite = nullptr;
        SharedString found;
        while (manager->GetNextFavorite(&position, "", &found, &favorite)) {
            if (std::strcmp(found.Text(), title) == 0) {
                return favorite;
            }
        }
        return nullptr;
    }
    // The only file dialog shown was the export dialog titled title, offering name.
    void ExpectOneExportDialog(const char* title, const char* name) {
        const auto dialogs = Shown(MJAutomationRecord::FileDialog);
        // A failed ASSERT leaves this helper but not the calling test; here it keeps dialogs[0]
        // from being read when no dialog was shown.
        ASSERT_EQ(1u, dialogs.size());
        EXPECT_EQ(title, dialogs[0].text);
        EXPECT_EQ(kFilter, dialogs[0].caption);
        EXPECT_EQ(56u, dialogs[0].style);
        EXPECT_EQ(name, dialogs[0].defaultName);
        EXPECT_EQ("fvx", dialogs[0].defaultExtension);
        // Expects that no export file was remembered when the dialog opened; with one, the
        // directory would be that file's.
        EXPECT_EQ(dir.Prefix(), dialogs[0].directory);
    }
    // The last message box was the disk error.
    static void ExpectDiskError() {
        const auto boxes = Shown(MJAutomationRecord::MessageBox);
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(kDiskError, boxes.back().text);
        EXPECT_EQ("Error Saving", boxes.back().caption);
        EXPECT_EQ(16u, boxes.back().style);
    }
};

TEST_F(ExportTest, AFolderGoesToTheChosenFileWithItsRecordsInStoreOrder) {
    const std::string path = dir.File("rock.fvx");
    MJAutomationOnNextFileDialog(path.c_str());
    EXPECT_EQ(S_OK, manager->ExportFolder(&window, "Rock"));

    ExpectOneExportDialog("Export Folder To A File", "Rock");
    // Read back, "rock" takes the spelling of the folder's first record.
    EXPECT_EQ((std::vector<std::string>{"Song|Rock|http://song", "Hit|Rock|http://hit"}),
              FileRecords(path));
    EXPECT_EQ(path, fake.preferences.values[PREF_LAST_EXPORT_FILE]);
}

// The ending is compared without regard to case, so CAPS.FVX stays as it is. Another extension
// does not count: notes.txt becomes notes.txt.fvx.
TEST_F(ExportTest, TheChosenNameEndsInFvx) {
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"plain", "plain.fvx"},
        {"CAPS.FVX", "CAPS.FVX"},
        {"notes.txt", "notes.txt.fvx"},
        {"mixed.FvX", "mixed.FvX"},
    };
    for (const auto& c : cases) {
        MJAutomationOnNextFileDialog(dir.File(c.chosen).c_str());
        manager->ExportFolder(&window, "Jazz");
        EXPECT_EQ(std::vector<std::string>{"Tune|Jazz|http://tune"},
                  FileRecords(dir.File(c.written)))
            << c.chosen;
        // The remembered path is the one written, with any added ending, not the one the dialog
        // returned.
        EXPECT_EQ(dir.File(c.written), fake.preferences.values[PREF_LAST_EXPORT_FILE]);
    }
}

// Reserved characters are replaced one for one by a hyphen and the rest is kept, so "Live:
// rock/pop" becomes "Live- rock-pop" with its space. Cancelling is enough here, since the dialog
// is recorded with its default name either way.
TEST_F(ExportTest, TheDefaultNameIsMadeFitForAFileName) {
    // The marker gives the folder a record; without one ExportFolder would return before showing a
    // dialog.
    Put({"", "Live: rock/pop", ""});
    MJAutomationOnNextFileDialog(nullptr);
    manager->ExportFolder(&window, "Live: rock/pop");
    Favorite* song = Find("Song");
    song->SetTitle("a\\b*c?d\"e<f>g|h");
    MJAutomationOnNextFileDialog(nullptr);
    manager->ExportFavorite(&window, song);

    const auto dialogs = Shown(MJAutomationRecord::FileDialog);
    ASSERT_EQ(2u, dialogs.size());
    EXPECT_EQ("Live- rock-pop", dialogs[0].defaultName);
    EXPECT_EQ("a-b-c-d-e-f-g-h", dialogs[1].defaultName);
}

TEST_F(ExportTest, TheNextDialogOpensWhereTheLastFileWasChosen) {
    // An export does not create a missing directory, so this one has to exist before the file is
    // chosen.
    std::filesystem::create_directories(dir.Path() / "exports");
    const std::string exported = dir.File("exports/jazz.fvx");
    MJAutomationOnNextFileDialog(exported.c_str());
    manager->ExportFolder(&window, "Jazz");
    MJAutomationOnNextFileDialog(nullptr);
    manager->ExportFavorite(&window, Find("Tune"));
    MJAutomationOnNextFileDialog(nullptr);
    // Import takes its starting directory from the same remembered file as export.
    manager->ImportFavorites(&window, nullptr, 0);

    const auto dialogs = Shown(MJAutomationRecord::FileDialog);
    ASSERT_EQ(3u, dialogs.size());
    EXPECT_EQ(dir.Prefix(), dialogs[0].directory);
    EXPECT_EQ(dir.File("exports"), dialogs[1].directory);
    EXPECT_EQ(dir.File("exports"), dialogs[2].directory);
}

// The cut is at the last separator of either kind. In the second case that is the slash before
// c.fvx, so the backslash further left stays inside the directory.
TEST_F(ExportTest, TheRememberedFileIsCutAtEitherSeparator) {
    const struct {
        const char* remembered;
        std::string directory;
    } cases[] = {
        {"C:\\Users\\me\\shared.fvx", "C:\\Users\\me"},
        {"/home/me/a\\b/c.fvx", "/home/me/a\\b"},
        {"shared.fvx", dir.Prefix()},  // no directory: the favorites directory
        {"", dir.Prefix()},
    };
    for (const auto& c : cases) {
        fake.preferences.values[PREF_LAST_EXPORT_FILE] = c.remembered;
        MJAutomationOnNextFileDialog(nullptr);
        manager->ExportFolder(&window, "Jazz");
        EXPECT_EQ(c.directory, Shown(MJAutomationRecord::FileDialog).back().directory)
            << c.remembered;
        EXPECT_EQ(c.remembered, fake.preferences.values[PREF_LAST_EXPORT_FILE]);  // cancelled
    }
}

TEST_F(ExportTest, AFolderNoRecordCarriesExportsNothingAndShowsNoDialog) {
    EXPECT_EQ(S_OK, manager->ExportFolder(&window, "Nowhere"));
    EXPECT_EQ(S_OK, manager->ExportFolder(&window, nullptr));
    EXPECT_TRUE(MJAutomationHistory().empty());
}

TEST_F(ExportTest, AFolderWithNothingWritableLeavesNoFile) {
    const std::string path = dir.File("empty.fvx");
    MJAutomationOnNextFileDialog(path.c_str());
    EXPECT_EQ(S_OK, manager->ExportFolder(&window, "Empty"));
    EXPECT_EQ((std::vector<std::string>{"|Empty|"}), FileRecords(path));  // its marker
    // The same path is chosen again, so the file of the first export is still there and the second
    // export has to remove it.
    MJAutomationOnNextFileDialog(path.c_str());
    EXPECT_EQ(S_OK, manager->ExportFolder(&window, "My Favorites"));  // marker never written
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(Shown(MJAutomationRecord::MessageBox).empty());
}

TEST_F(ExportTest, AFolderThatCannotBeWrittenShowsTheDiskError) {
    MJAutomationOnNextFileDialog(dir.File("missing/rock.fvx").c_str());
    MJAutomationOnNextMessageBox(IDOK);
    // ExportFolder returns S_OK even when the write fails, so the message box is what tells of it;
    // ExportFavorite returns E_FAIL in the same situation.
    EXPECT_EQ(S_OK, manager->ExportFolder(&window, "Rock"));
    EXPECT_EQ(1u, Shown(MJAutomationRecord::MessageBox).size());
    ExpectDiskError();
}

TEST_F(ExportTest, OneFavoriteGoesToItsOwnFile) {
    const std::string path = dir.File("song");
    MJAutomationOnNextFileDialog(path.c_str());
    EXPECT_EQ(S_OK, manager->ExportFavorite(&window, Find("Song")));

    ExpectOneExportDialog("Export Favorite To A File", "Song");
    // Compared byte for byte because FileRecords gives title, folder and address alone. This also
    // fixes the line ends, the Image entry that is written though empty, the start and the clip
    // number.
    EXPECT_EQ(
        "<Presets>\r\n <Preset>\r\n  <Var Title=\"Song\"/>\r\n  <Var Category=\"Rock\"/>\r\n"
        "  <Var URL=\"http://song\"/>\r\n  <Var Image=\"\"/>\r\n  <Var StartAt=\"p01:15.4\"/>\r\n"
        "  <Var ClipNum=\"3\"/>\r\n </Preset>\r\n</Presets>\r\n",
        ReadBytes(path + ".fvx"));
}

TEST_F(ExportTest, AFavoriteThatCannotBeWrittenShowsTheDiskErrorAndFails) {
    const std::string path = dir.File("song.fvx");
    WriteBytes(path, "previous");
    MJAutomationOnNextFileDialog(path.c_str());
    MJAutomationOnNextMessageBox(IDOK);
    // Zero makes the write fail at once. It is armed after the old file is in place and turned off
    // before that file is read back.
    MJTestSetWriteFailureCountdown(0);
    EXPECT_EQ(E_FAIL, manager->ExportFavorite(&window, Find("Song")));
    MJTestSetWriteFailureCountdown(-1);
    EXPECT_EQ(1u, Shown(MJAutomationRecord::MessageBox).size());
    ExpectDiskError();
    EXPECT_EQ("previous", ReadBytes(path));  // the old file is left whole

    MJAutomationOnNextFileDialog(dir.File("missing/song.fvx").c_str());
    MJAutomationOnNextMessageBox(IDOK);
    EXPECT_EQ(E_FAIL, manager->ExportFavorite(&window, Find("Song")));
    // Two, because the history still holds the box from the first half of the test.
    EXPECT_EQ(2u, Shown(MJAutomationRecord::MessageBox).size());
    ExpectDiskError();
}

TEST_F(ExportTest, CancelOrAStrangerExportsNothing) {
    MJAutomationOnNextFileDialog(nullptr);
    EXPECT_EQ(S_OK, manager->ExportFavorite(&window, Find("Song")));
    // Equal contents are not enough: the favorite has to be the store's own object, so a copy is
    // refused.
    Favorite stranger(*Find("Song"));
    EXPECT_EQ(E_FAIL, manager->ExportFavorite(&window, &stranger));
    EXPECT_EQ(E_FAIL, manager->ExportFavorite(&window, nullptr));
    // The one entry is the cancelled dialog; both refusals came before a dialog was opened.
    EXPECT_EQ(1u, MJAutomationHistory().size());
    EXPECT_TRUE(dir.Names().empty());
}

}  // namespace
