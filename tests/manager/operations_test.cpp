// IFavoritesOperations as a host reaches it through the manager's QueryInterface: what each
// operation changes, saves and counts, the failures it reports, and that a change whose save
// fails is taken back in memory and announced as such.
#include <cstring>
#include <functional>

#include "ManagerFixture.h"
#include "fakes/FakeFavoritesObserver.h"
#include "favorites/FavoritesOperations.h"
#include "mjplatform/testhooks.h"

namespace {

// Calls IFavoritesOperations as a host would and compares three states after each operation: the
// FavoritesResult, the records in memory and the favorites file. Unlike the manager's own
// commands, these operations take paths and names as arguments and report a failure in the result
// instead of a message box. The fixture loads three favorites and keeps the records and bytes as
// they were, so a refused or reverted change can be checked against both. The last two tests arm
// the write failure for each change and expect memory and disk to be unchanged.
constexpr char kDiskError[] =
    "There was an error writing to the disk.  Check that it has space available and is not "
    "write-protected.";

class OperationsTest : public ManagerFixture {
protected:
    // The order matters: the favorites are loaded before the observer is added, so its codes start
    // empty, and the two snapshots are taken before a test changes anything. A failed
    // QueryInterface leaves operations null, which the first test asserts against.
    OperationsTest() {
        WritePresetFileOf(FavoritesFile(), {{"Song", "Rock", "http://song"},
                                            {"Tune", "Jazz", "http://tune"},
                                            {"Hit", "Rock", "http://hit"}});
        manager->Load();
        void* found = nullptr;
        EXPECT_EQ(S_OK, manager->QueryInterface(IID_IFavoritesOperations, &found));
        operations = static_cast<IFavoritesOperations*>(found);
        manager->AddFavoritesObserver(&observer);
        savedFile = ReadBytes(FavoritesFile());
        before = Records();
    }
    // Gives back the reference QueryInterface handed out, and removes the observer while both it
    // and the manager still exist. The countdown is turned off for tests that stopped with it
    // armed.
    ~OperationsTest() override {
        MJTestSetWriteFailureCountdown(-1);
        manager->RemoveFavoritesObserver(&observer);
        if (operations != nullptr) {
            operations->Release();
        }
    }
    // Gives the first favorite with exactly this title, or nullptr. Several tests use the nullptr
    // as proof that a favorite is gone; the others need the store's own object to pass on.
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

    IFavoritesOperations* operations = nullptr;
    FakeFavoritesObserver observer{fake.log};
    std::string savedFile;
    std::vector<std::string> before;
};

TEST_F(OperationsTest, IsReachedFromEveryInterfaceOfTheManagerAndLeadsBackToIt) {
    ASSERT_NE(nullptr, operations);
    void* back = nullptr;
    EXPECT_EQ(S_OK, operations->QueryInterface(IID_IFavoritesManager, &back));
    // Both ways lead to the same interface pointer, so a host may compare the pointers it gets. A
    // successful QueryInterface adds a reference, hence the Release after each.
    EXPECT_EQ(static_cast<void*>(manager), back);
    static_cast<IUnknown*>(back)->Release();
    void* viaCommands = nullptr;
    void* commandTarget = nullptr;
    ASSERT_EQ(S_OK, manager->QueryInterface(IID_ICommandTarget, &commandTarget));
    EXPECT_EQ(S_OK, static_cast<IUnknown*>(commandTarget)
                        ->QueryInterface(IID_IFavoritesOperations, &viaCommands));
    EXPECT_EQ(static_cast<void*>(operations), viaCommands);
    static_cast<IUnknown*>(viaCommands)->Release();
    static_cast<IUnknown*>(commandTarget)->Release();
}

TEST_F(OperationsTest, AddFavoriteFilesSavesAndAnnouncesIt) {
    // The start is given in tenths of a second: 754 is 75.4 seconds, one minute and 15.4 seconds,
    // and is kept as p01:15.4.
    const FavoriteEntry entry{" Late Set ", "http://late", {StartKind::Position, 754}};
    FavoritesResult result;
    EXPECT_EQ(S_OK, operations->AddFavorite(&entry, "rock", &result));
    EXPECT_EQ(FavoritesFailure::None, result.failure);
    EXPECT_EQ(1, result.added);
    EXPECT_EQ(1, result.saved);
    ASSERT_NE(nullptr, result.favorite);
    // The existing folder's spelling, trimmed title, the start as favorites keep it.
    EXPECT_STREQ("Late Set", result.favorite->title);
    EXPECT_STREQ("Rock", result.favorite->folder);
    EXPECT_STREQ("p01:15.4", result.favorite->startAt);
    // The whole store is compared with the file, so a save that dropped another favorite would
    // show as well.
    EXPECT_EQ(Records(), FileRecords(FavoritesFile()));
    EXPECT_EQ("Late Set|Rock|http://late", Records().back());
    ASSERT_FALSE(observer.codes.empty());
    EXPECT_EQ(EVENT_FAVORITES_CHANGED, observer.codes.back());
}

// The start a front end hands in is kept as the text favorites have always held.
TEST_F(OperationsTest, AddFavoriteKeepsTheStartAsFavoritesWriteIt) {
    // Values are tenths of a second. Minutes and seconds are written even for zero, hours and days
    // when they are reached: 36000 is 3600 seconds, p01:00:00.0. 937845 is 93784.5 seconds, that
    // is 1 day (86400), 2 hours (7200), 3 minutes (180) and 4.5 seconds, p01:02:03:04.5. Beginning
    // puts d in front instead of p; Live is a bare l, and None is empty.
    const struct {
        FavoriteStart start;
        const char* kept;
    } cases[] = {
        {{StartKind::Position, 0}, "p00:00.0"},
        {{StartKind::Position, 50}, "p00:05.0"},
        {{StartKind::Position, 900}, "p01:30.0"},
        {{StartKind::Position, 754}, "p01:15.4"},
        {{StartKind::Beginning, 1230}, "d02:03.0"},
        {{StartKind::Position, 36000}, "p01:00:00.0"},
        {{StartKind::Position, 937845}, "p01:02:03:04.5"},
        {{StartKind::Live, 0}, "l"},
        {{StartKind::None, 0}, ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        // A different address for each case, because the same title and address in the same folder
        // would be refused as a duplicate.
        const std::string url = "http://start/" + std::to_string(n++);
        const FavoriteEntry entry{"Start", url.c_str(), c.start};
        FavoritesResult result;
        ASSERT_EQ(S_OK, operations->AddFavorite(&entry, "Starts", &result));
        ASSERT_NE(nullptr, result.favorite);
        EXPECT_STREQ(c.kept, result.favorite->startAt);
    }
}

TEST_F(OperationsTest, AddFavoriteRefusesWhatItCannotFile) {
    // The duplicate is found although the folder is given as ROCK. A folder of nothing but blanks
    // counts as missing, like an empty title or address.
    const struct {
        FavoriteEntry entry;
        const char* folder;
        FavoritesFailure failure;
    } cases[] = {
        {{"Song", "http://song", {}}, "ROCK", FavoritesFailure::Duplicate},
        {{"", "http://x", {}}, "Rock", FavoritesFailure::InvalidArgument},
        {{"X", "", {}}, "Rock", FavoritesFailure::InvalidArgument},
        {{"X", "http://x", {}}, "  ", FavoritesFailure::InvalidArgument},
    };
    for (const auto& c : cases) {
        FavoritesResult result;
        EXPECT_EQ(E_FAIL, operations->AddFavorite(&c.entry, c.folder, &result)) << c.entry.title;
        EXPECT_EQ(c.failure, result.failure) << c.entry.title;
        EXPECT_EQ(0, result.added);
    }
    FavoritesResult duplicate;
    const FavoriteEntry song{"Song", "http://song", {}};
    operations->AddFavorite(&song, "Rock", &duplicate);
    // A duplicate is a failure, but the result still points to the favorite in the store, so a
    // caller can go on with that one.
    EXPECT_EQ(Find("Song"), duplicate.favorite);  // the one already there
    EXPECT_EQ(before, Records());
    EXPECT_EQ(savedFile, ReadBytes(FavoritesFile()));
    EXPECT_TRUE(observer.codes.empty());
    // Without a result there is nowhere to put the reason, so this has a code of its own instead
    // of E_FAIL.
    EXPECT_EQ(E_INVALIDARG, operations->AddFavorite(&song, "Rock", nullptr));
}

TEST_F(OperationsTest, ImportEntriesCountsWhatItAddsAndWhatWasThere) {
    const FavoriteEntry entries[] = {
        {"Song", "http://song", {}},   // there already
        {"Song", "http://other", {}},  // same title, another address: a new favorite
        {"Live", "http://live", {StartKind::Live, 0}},
        {"Live", "http://live", {StartKind::Live, 0}},  // twice in the list
    };
    FavoritesResult counted;
    // Just the first three entries are passed: the first is in the store, the other two are new.
    EXPECT_EQ(S_OK,
              operations->ImportEntries(entries, 3, "Rock", ImportPolicy::CountOnly, &counted));
    EXPECT_EQ(2, counted.added);
    EXPECT_EQ(1, counted.duplicates);
    EXPECT_EQ(0, counted.saved);
    // Counting changes nothing and announces nothing.
    EXPECT_EQ(before, Records());
    EXPECT_TRUE(observer.codes.empty());

    FavoritesResult added;
    // With all four entries the second Live is compared with the one just added, so the list's own
    // repeat counts as a duplicate: two added, two duplicates.
    EXPECT_EQ(S_OK, operations->ImportEntries(entries, 4, "Rock", ImportPolicy::AddAllNew, &added));
    EXPECT_EQ(2, added.added);
    EXPECT_EQ(2, added.duplicates);
    EXPECT_EQ(1, added.saved);
    std::vector<std::string> expected = before;
    expected.push_back("Song|Rock|http://other");
    expected.push_back("Live|Rock|http://live");
    EXPECT_EQ(expected, Records());
    EXPECT_EQ(expected, FileRecords(FavoritesFile()));

    FavoritesResult again;
    // A list that is known in full is still a success. Nothing was added, so nothing is saved and
    // saved stays 0.
    EXPECT_EQ(S_OK, operations->ImportEntries(entries, 4, "Rock", ImportPolicy::AddAllNew, &again));
    EXPECT_EQ(0, again.added);
    EXPECT_EQ(4, again.duplicates);
    EXPECT_EQ(0, again.saved);
}

TEST_F(OperationsTest, ImportFileAppliesDeleteRequestsOnlyWhenAsked) {
    const std::string path = dir.File("update.fvx");
    // One record asks for Hit to be deleted, with the action in lower case, and the other adds
    // New. The same file is imported twice under different policies.
    WriteBytes(path,
               "<Presets>\r\n <Preset>\r\n  <Var Title=\"Hit\"/>\r\n  <Var Category=\"Rock\"/>\r\n"
               "  <Var URL=\"http://hit\"/>\r\n  <Var Image=\"\"/>\r\n  <Var ClipNum=\"0\"/>\r\n"
               "  <Var Action=\"delete\"/>\r\n </Preset>\r\n <Preset>\r\n  <Var Title=\"New\"/>\r\n"
               "  <Var Category=\"Pop\"/>\r\n  <Var URL=\"http://new\"/>\r\n"
               "  <Var Image=\"\"/>\r\n  <Var ClipNum=\"0\"/>\r\n </Preset>\r\n</Presets>\r\n");
    FavoritesResult plain;
    // This policy ignores the request: New is added and Hit stays.
    EXPECT_EQ(S_OK, operations->ImportFile(path.c_str(), ImportPolicy::AddAllNew, &plain));
    EXPECT_EQ(1, plain.added);
    EXPECT_EQ(0, plain.removed);
    EXPECT_NE(nullptr, Find("Hit"));

    FavoritesResult applied;
    EXPECT_EQ(S_OK,
              operations->ImportFile(path.c_str(), ImportPolicy::ApplyDeleteRequests, &applied));
    // New came in with the first import, so this time the deletion is the one change, and it is
    // enough to cause a save.
    EXPECT_EQ(0, applied.added);
    EXPECT_EQ(1, applied.removed);
    EXPECT_EQ(1, applied.saved);
    EXPECT_EQ(nullptr, Find("Hit"));
    EXPECT_EQ(Records(), FileRecords(FavoritesFile()));
}

TEST_F(OperationsTest, ImportFileTellsAFileItCannotTake) {
    const std::string text = dir.File("notes.fvx");
    WriteBytes(text, "just some notes\n");
    // A missing file gets the same failure as one with the wrong contents; an empty path is
    // refused as a bad argument.
    const struct {
        std::string path;
        FavoritesFailure failure;
    } cases[] = {
        {text, FavoritesFailure::NotFavoritesFile},
        {dir.File("missing.fvx"), FavoritesFailure::NotFavoritesFile},
        {"", FavoritesFailure::InvalidArgument},
    };
    for (const auto& c : cases) {
        FavoritesResult result;
        EXPECT_EQ(E_FAIL, operations->ImportFile(c.path.c_str(), ImportPolicy::AddAllNew, &result));
        EXPECT_EQ(c.failure, result.failure) << c.path;
    }
    EXPECT_EQ(before, Records());
}

// While the Organize dialog edits its copy of the favorites an import cannot go anywhere: it
// is refused at once rather than applied when the dialog ends.
TEST_F(OperationsTest, AnImportWhileADialogEditsTheFavoritesIsRefusedAtOnce) {
    int dialog = 0;
    // A dialog is set but no working copy, so there is no store the favorite could go to. With a
    // copy set, the manager's ImportFavorites goes into that copy instead.
    impl->SetOrganizeDialog(&dialog, nullptr);
    const FavoriteEntry entry{"Late", "http://late", {}};
    FavoritesResult result;
    EXPECT_EQ(E_FAIL, operations->AddFavorite(&entry, "Rock", &result));
    EXPECT_EQ(FavoritesFailure::Busy, result.failure);
    // The manager holds the address of a local variable, so the dialog is cleared before the test
    // ends.
    impl->SetOrganizeDialog(nullptr, nullptr);
    EXPECT_EQ(before, Records());
    EXPECT_EQ(savedFile, ReadBytes(FavoritesFile()));
}

TEST_F(OperationsTest, DeleteAndRenameFolderReportWhatTheyDid) {
    FavoritesResult renamed;
    // The old name is found without regard to case, and the new one is trimmed to Stone before it
    // is used.
    EXPECT_EQ(S_OK, operations->RenameFolder("rock", " Stone ", &renamed));
    EXPECT_EQ(1, renamed.saved);
    FavoritesResult taken;
    // The new name is compared with the existing folders without regard to case too: JAZZ collides
    // with Jazz, and the two folders are not merged.
    EXPECT_EQ(E_FAIL, operations->RenameFolder("Stone", "JAZZ", &taken));
    EXPECT_EQ(FavoritesFailure::FolderExists, taken.failure);
    FavoritesResult missing;
    EXPECT_EQ(E_FAIL, operations->RenameFolder("Rock", "Other", &missing));
    EXPECT_EQ(FavoritesFailure::NoSuchFolder, missing.failure);

    FavoritesResult deleted;
    EXPECT_EQ(S_OK, operations->DeleteFolder("STONE", &deleted));
    // Song and Hit both moved with the rename, so deleting Stone removes two favorites.
    EXPECT_EQ(2, deleted.removed);
    EXPECT_EQ(1, deleted.saved);
    EXPECT_EQ((std::vector<std::string>{"Tune|Jazz|http://tune"}), Records());
    EXPECT_EQ(Records(), FileRecords(FavoritesFile()));
    FavoritesResult again;
    EXPECT_EQ(E_FAIL, operations->DeleteFolder("Stone", &again));
    EXPECT_EQ(FavoritesFailure::NoSuchFolder, again.failure);
}

TEST_F(OperationsTest, ListingVisitsFoldersSortedAndFavoritesInStoreOrder) {
    // Both methods write into one list, so the order across the three listing calls can be checked
    // at once. They return 1 throughout, with which the listing goes on to the end.
    struct Collect : IFavoritesVisitor {
        std::vector<std::string> seen;
        int STDMETHODCALLTYPE VisitFolder(const char* folder) override {
            seen.push_back(std::string("[") + folder + "]");
            return 1;
        }
        int STDMETHODCALLTYPE VisitFavorite(Favorite* favorite) override {
            seen.push_back(favorite->title.Text());
            return 1;
        }
    } all;
    operations->ListFolders(&all);
    operations->ListFavorites("ROCK", &all);
    // A null folder lists the favorites of all folders, in store order, so Tune comes between the
    // two of Rock.
    operations->ListFavorites(nullptr, &all);
    EXPECT_EQ((std::vector<std::string>{"[Jazz]", "[Rock]", "Song", "Hit", "Song", "Tune", "Hit"}),
              all.seen);
    SharedString spelling;
    EXPECT_EQ(S_OK, operations->FindFolder("jAZZ", &spelling));
    EXPECT_STREQ("Jazz", spelling);
    EXPECT_EQ(E_FAIL, operations->FindFolder("Blues", &spelling));
    // A failed search also clears the spelling left by the one before, so the old name cannot be
    // taken for a result.
    EXPECT_STREQ("", spelling);
}

TEST_F(OperationsTest, ExportWritesTheFileOrSaysItCouldNot) {
    const std::string path = dir.File("rock.fvx");
    FavoritesResult written;
    EXPECT_EQ(S_OK, operations->ExportFolder("rock", path.c_str(), &written));
    EXPECT_EQ((std::vector<std::string>{"Song|Rock|http://song", "Hit|Rock|http://hit"}),
              FileRecords(path));
    FavoritesResult one;
    // The same path as before: the file is replaced, not added to, and holds Tune alone
    // afterwards.
    EXPECT_EQ(S_OK, operations->ExportFavorite(Find("Tune"), path.c_str(), &one));
    EXPECT_EQ((std::vector<std::string>{"Tune|Jazz|http://tune"}), FileRecords(path));

    const std::string nowhere = dir.File("no/such/dir/x.fvx");
    FavoritesResult failed;
    EXPECT_EQ(E_FAIL, operations->ExportFolder("Rock", nowhere.c_str(), &failed));
    EXPECT_EQ(FavoritesFailure::WriteFailed, failed.failure);
    EXPECT_EQ(E_FAIL, operations->ExportFavorite(Find("Tune"), nowhere.c_str(), &failed));
    EXPECT_EQ(FavoritesFailure::WriteFailed, failed.failure);
    // An unknown folder is a failure here, whereas the manager's ExportFolder command returns S_OK
    // for it and shows nothing.
    EXPECT_EQ(E_FAIL, operations->ExportFolder("Blues", path.c_str(), &failed));
    EXPECT_EQ(FavoritesFailure::NoSuchFolder, failed.failure);
    EXPECT_EQ(E_FAIL, operations->ExportFavorite(nullptr, path.c_str(), &failed));
    EXPECT_EQ(FavoritesFailure::NoSuchFavorite, failed.failure);
}

// Every change, made while no write reaches the disk: it is reported, the favorites in memory
// are what they were, and the observers are told to look again.
TEST_F(OperationsTest, AChangeWhoseSaveFailsIsTakenBack) {
    const std::string update = dir.File("update.fvx");
    WritePresetFileOf(update, {{"New", "Pop", "http://new"}});
    const FavoriteEntry entry{"Late", "http://late", {}};
    // Each entry performs one change and returns its HRESULT, so the loop can put them all through
    // the same checks. They run one after another on one store, which works because each has to
    // leave it as it found it.
    const struct {
        const char* name;
        std::function<HRESULT(FavoritesResult*)> change;
    } cases[] = {
        {"add", [&](FavoritesResult* r) { return operations->AddFavorite(&entry, "Rock", r); }},
        {"add to a new folder",
         [&](FavoritesResult* r) { return operations->AddFavorite(&entry, "Blues", r); }},
        {"entries",
         [&](FavoritesResult* r) {
             return operations->ImportEntries(&entry, 1, "Jazz", ImportPolicy::AddAllNew, r);
         }},
        {"file",
         [&](FavoritesResult* r) {
             return operations->ImportFile(update.c_str(), ImportPolicy::ApplyDeleteRequests, r);
         }},
        {"delete favorite",
         [&](FavoritesResult* r) { return operations->DeleteFavorite(Find("Hit"), r); }},
        {"delete folder", [&](FavoritesResult* r) { return operations->DeleteFolder("Rock", r); }},
        {"delete the last folders",
         [&](FavoritesResult* r) {
             // Jazz and Rock are the only folders with favorites. Both deletions fail to save, and
             // the second one overwrites the result of the first, so the loop sees the last
             // failure while the records show whether both were taken back.
             operations->DeleteFolder("Jazz", r);
             return operations->DeleteFolder("Rock", r);
         }},
        {"rename", [&](FavoritesResult* r) { return operations->RenameFolder("Rock", "R", r); }},
        {"new folder", [&](FavoritesResult* r) { return operations->NewFolder("Blues", r); }},
    };
    // Deleting or renaming a folder can affect the current folder as well, so it has to be
    // restored along with the records.
    const std::string current = manager->GetCurrentFolder();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Armed anew in each round, because the end of the round turns it off to let a real save
        // through.
        MJTestSetWriteFailureCountdown(0);
        observer.codes.clear();
        FavoritesResult result;
        EXPECT_EQ(E_FAIL, c.change(&result));
        // NotSaved belongs to a change of the favorites whose save failed; an export that cannot
        // write its file reports WriteFailed.
        EXPECT_EQ(FavoritesFailure::NotSaved, result.failure);
        EXPECT_EQ(0, result.saved);
        EXPECT_EQ(before, Records());
        EXPECT_EQ(current, manager->GetCurrentFolder());
        MJTestSetWriteFailureCountdown(-1);
        EXPECT_EQ(savedFile, ReadBytes(FavoritesFile()));
        // A later save that succeeds writes nothing of the change.
        manager->Save();
        EXPECT_EQ(before, FileRecords(FavoritesFile()));
    }
}

// The same through the manager's own commands, as the user gives them: the change is taken
// back and the disk error is shown.
TEST_F(OperationsTest, ACommandWhoseSaveFailsIsTakenBackAndShowsTheDiskError) {
    const std::string shared = dir.File("shared.fvx");
    WritePresetFileOf(shared, {{"New", "Pop", "http://new"}});
    const struct {
        const char* name;
        std::function<HRESULT()> command;
    } cases[] = {
        {"import",
         [&] {
             MJAutomationOnNextMessageBox(IDYES);
             return manager->ImportFavorites(&window, shared.c_str(), 0);
         }},
        {"delete folder",
         [&] {
             MJAutomationOnNextMessageBox(IDOK);
             return manager->DeleteFolder(&window, "Rock");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the boxes of the case before, so that the last box checked below belongs to this
        // command.
        MJAutomationReset();
        MJTestSetWriteFailureCountdown(0);
        // The manager's commands return the file error itself, where the operations return E_FAIL
        // and give the reason in the result.
        EXPECT_EQ(MJ_E_FILE_IO, c.command());
        MJTestSetWriteFailureCountdown(-1);
        EXPECT_EQ(before, Records());
        EXPECT_EQ(savedFile, ReadBytes(FavoritesFile()));
        const auto boxes = Shown(MJAutomationRecord::MessageBox);
        ASSERT_FALSE(boxes.empty());
        // The disk error is the last box, as the command asks its question before it changes and
        // saves anything.
        EXPECT_EQ(kDiskError, boxes.back().text);
    }
}

}  // namespace
