// ImportUpdate merges "~Update.fvx" of the favorites directory without questions and removes
// it once its favorites are on the disk.
#include <sys/stat.h>

#include "ManagerFixture.h"
#include "fakes/FakeFavoritesObserver.h"
#include "mjplatform/testhooks.h"

namespace {

// Checks how ImportUpdate treats the update file in each outcome: merged and saved, it is removed;
// not a preset file, it is removed as well; not saved, or met during another import, it stays for
// a later call. The fixture writes the favorites file but does not load it, so most tests also
// rely on ImportUpdate loading the favorites itself. Inode identifies a file on disk, giving 0
// when stat fails, and lets a test see that a file was not replaced even by one with equal bytes.
ino_t Inode(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

class ImportUpdateTest : public ManagerFixture {
protected:
    ImportUpdateTest() {
        WritePresetFileOf(FavoritesFile(), {{"Song", "Rock", "http://song"},
                                            {"Gone", "Old", "http://gone"},
                                            {"Tune", "Jazz", "http://tune"}});
    }
    ~ImportUpdateTest() override { MJTestSetWriteFailureCountdown(-1); }

    std::string UpdateFile() const { return dir.File("~Update.fvx"); }
    // An update adding one favorite and asking for another to go.
    void WriteUpdate() {
        // WritePresetFileOf takes title, folder and address, so the delete request, which needs an
        // Action entry, is put in as text.
        WritePresetFileOf(UpdateFile(), {{"New", "Rock", "http://new"}});
        std::string text = ReadBytes(UpdateFile());
        const std::string request =
            " <Preset>\r\n  <Var Title=\"Gone\"/>\r\n  <Var Category=\"Old\"/>\r\n"
            "  <Var URL=\"http://gone\"/>\r\n  <Var Action=\"Delete\"/>\r\n </Preset>\r\n";
        // The request has to stand inside the root element. rfind must find the closing tag, or
        // insert would throw.
        text.insert(text.rfind("</Presets>"), request);
        WriteBytes(UpdateFile(), text);
    }

    // Gone has left its place in the middle and New comes last.
    const std::vector<std::string> updated{"Song|Rock|http://song", "Tune|Jazz|http://tune",
                                           "New|Rock|http://new"};
};

TEST_F(ImportUpdateTest, MergesWithoutQuestionsAppliesDeletesSavesAndRemovesTheFile) {
    WriteUpdate();
    // A successful update gives 1, not S_OK, so a caller must not compare the result with S_OK.
    EXPECT_EQ(1, manager->ImportUpdate());  // the save's result
    EXPECT_TRUE(MJAutomationHistory().empty());
    EXPECT_EQ(updated, Records());
    EXPECT_EQ(updated, FileRecords(FavoritesFile()));
    EXPECT_FALSE(std::filesystem::exists(UpdateFile()));
}

TEST_F(ImportUpdateTest, WithoutAnUpdateFileNothingChangesAndNothingIsSaved) {
    const std::string before = ReadBytes(FavoritesFile());
    const ino_t inode = Inode(FavoritesFile());
    EXPECT_EQ(E_FAIL, manager->ImportUpdate());
    EXPECT_EQ(before, ReadBytes(FavoritesFile()));
    EXPECT_EQ(inode, Inode(FavoritesFile()));  // not written again either
    // The test does not call Load, yet the records are there: the favorites are loaded even when
    // there is no update to merge.
    EXPECT_EQ((std::vector<std::string>{"Song|Rock|http://song", "Gone|Old|http://gone",
                                        "Tune|Jazz|http://tune"}),
              Records());
}

TEST_F(ImportUpdateTest, AnUpdateThatIsNoPresetFileIsRemoved) {
    WriteBytes(UpdateFile(), "not favorites");
    EXPECT_EQ(E_FAIL, manager->ImportUpdate());
    // Left in place, the file would be refused again by the next call.
    EXPECT_FALSE(std::filesystem::exists(UpdateFile()));
}

TEST_F(ImportUpdateTest, AnUpdateThatCouldNotBeSavedIsKeptForTheNextStart) {
    WriteUpdate();
    const std::string before = ReadBytes(FavoritesFile());
    manager->Load();
    // Armed after the favorites and the update file are written, so the write that fails is the
    // save inside ImportUpdate.
    MJTestSetWriteFailureCountdown(0);  // the disk is full
    EXPECT_TRUE(FAILED(manager->ImportUpdate()));
    MJTestSetWriteFailureCountdown(-1);
    EXPECT_TRUE(std::filesystem::exists(UpdateFile()));
    EXPECT_EQ(before, ReadBytes(FavoritesFile()));

    // The next start merges it again.
    StartNewManager();
    // The favorites file was left as it was, so the new manager starts without the change and the
    // same update applies in full.
    EXPECT_EQ(1, manager->ImportUpdate());
    EXPECT_EQ(updated, FileRecords(FavoritesFile()));
    EXPECT_FALSE(std::filesystem::exists(UpdateFile()));
}

TEST_F(ImportUpdateTest, AnUpdateArrivingDuringAnImportIsKept) {
    WriteUpdate();
    const std::string other = dir.File("other.fvx");
    WritePresetFileOf(other, {{"Other", "Rock", "http://other"}});
    FakeFavoritesObserver observer(fake.log);
    bool asked = false;
    observer.onEvent = [&](DWORD) {
        // One call is enough; without the guard every further event would start another.
        if (!asked) {
            asked = true;
            // Called while the outer import is running, so the update is not merged and its file
            // stays. The call after the import takes it.
            manager->ImportUpdate();
        }
    };
    manager->Load();
    manager->AddFavoritesObserver(&observer);
    manager->ImportFavorites(nullptr, other.c_str(), 0);
    // The observer is local to the test and dies before the manager, so it has to be removed
    // first.
    manager->RemoveFavoritesObserver(&observer);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(std::filesystem::exists(UpdateFile()));
    EXPECT_EQ(1, manager->ImportUpdate());
    EXPECT_FALSE(std::filesystem::exists(UpdateFile()));
}

}  // namespace
