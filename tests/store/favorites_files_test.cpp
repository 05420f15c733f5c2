#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "StoreTestSupport.h"
#include "fakes/FakePreferences.h"
#include "mjplatform/crt.h"
#include "mjplatform/testhooks.h"
#include "store/PresetReader.h"

namespace {

class FavoritesFilesTest : public ::testing::Test {
protected:
    FavoritesFilesTest() {
        owner.files = &files;
        owner.preferences = &preferences;
        preferences.values[PREF_FAVORITES_FILE] = dir.File("player.ini");
    }
    ~FavoritesFilesTest() override { MJTestSetWriteFailureCountdown(-1); }

    std::string UserFile() const { return dir.File("Favorites.pre"); }
    void AddFavorite(const FavoriteSpec& spec, FavoritesStore& into) {
        Favorite f = MakeFavorite(spec);
        into.Add(&f, kNotFolderMarker, kSilent, kForReal);
    }

    ScratchDirectory dir;
    CallLog log;
    FakePreferences preferences{log};
    RecordingOwner owner;
    FavoritesStore store{&owner};
    FavoritesFiles files{store, owner};
};

TEST_F(FavoritesFilesTest, FirstLoadWithoutAFileCreatesTheDefaultFolderOnly) {
    EXPECT_EQ(1, files.Load());
    EXPECT_EQ(std::vector<std::string>{"|My Favorites|"}, Records(store));
    EXPECT_EQ(std::vector<std::string>{"My Favorites"}, owner.currentFolders);
    EXPECT_EQ(1, owner.notifications);
    EXPECT_TRUE(dir.Names().empty());  // the default folder's marker is never written
    EXPECT_EQ(0, files.Load());        // already loaded
}

TEST_F(FavoritesFilesTest, LoadReadsTheUserFileFromThePreferredDirectory) {
    WriteBytes(UserFile(),
               "<Presets>\r\n <Preset>\r\n  <Var Title=\"A\"/>\r\n  <Var Category=\"Rock\"/>\r\n"
               "  <Var URL=\"http://a\"/>\r\n </Preset>\r\n</Presets>\r\n");
    EXPECT_EQ(1, files.Load());
    EXPECT_EQ(std::vector<std::string>{"A|Rock|http://a"}, Records(store));
    EXPECT_EQ(dir.Prefix(), files.Directory().Text());
    EXPECT_EQ(1, owner.notifications);
    EXPECT_TRUE(owner.currentFolders.empty());
}

TEST_F(FavoritesFilesTest, ListingAnEmptyStoreLoadsIt) {
    AddFavorite({"A", "Rock", "http://a"}, store);
    files.Save();
    store.RemoveAll();
    store.GetFirstPosition();
    EXPECT_EQ(std::vector<std::string>{"A|Rock|http://a"}, Records(store));
}

TEST_F(FavoritesFilesTest, SaveWritesOnlyWhenThereIsSomethingToKeep) {
    WriteBytes(UserFile(), "old");
    EXPECT_EQ(0, files.Save());  // empty store: the file is left alone
    EXPECT_EQ("old", ReadBytes(UserFile()));

    AddFavorite({"A", "Rock", "http://a"}, store);
    AddFavorite({"B", "Jazz", "http://b"}, store);
    EXPECT_EQ(1, files.Save());
    EXPECT_NE(std::string::npos, ReadBytes(UserFile()).find("Title=\"B\""));

    // Every favorite deleted: the folder markers keep the file.
    Favorite probe = MakeFavorite({"A", "Rock", ""});
    store.Remove(store.FindDuplicate(&probe, kAnyUrl, kAnyImage), kSilent);
    probe = MakeFavorite({"B", "Jazz", ""});
    store.Remove(store.FindDuplicate(&probe, kAnyUrl, kAnyImage), kSilent);
    files.Save();
    EXPECT_NE(std::string::npos, ReadBytes(UserFile()).find("Category=\"Jazz\""));

    store.RemoveAll();
    store.Append(MakeFavorite({"", "My Favorites", ""}));
    EXPECT_EQ(1, files.Save());
    EXPECT_TRUE(dir.Names().empty());
}

TEST_F(FavoritesFilesTest, SetDirectoryEndsThePathWithASeparator) {
    owner.preferences = nullptr;
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {{"/data/fav", "/data/fav/"},
                 {"/data/fav/", "/data/fav/"},
                 {"C:\\fav\\", "C:\\fav\\"},
                 {"", ""}};
    for (const auto& c : cases) {
        files.SetDirectory(c.path);
        EXPECT_STREQ(c.expected, files.Directory().Text()) << c.path;
        files.RefreshDirectory();  // no preferences: the directory stays
        EXPECT_STREQ(c.expected, files.Directory().Text()) << c.path;
    }
}

TEST_F(FavoritesFilesTest, RefreshTakesTheDirectoryOfPreference57) {
    const struct {
        const char* preference;
        const char* expected;
    } cases[] = {{"C:\\Player\\data\\prefs.ini", "C:\\Player\\data\\"},
                 {"/home/u/.player/x", "/home/u/.player/"},
                 {"a/b\\c", "a/b\\"},
                 {"justafile", ""}};
    for (const auto& c : cases) {
        preferences.values[PREF_FAVORITES_FILE] = c.preference;
        files.SetDirectory("/elsewhere");
        files.RefreshDirectory();
        EXPECT_STREQ(c.expected, files.Directory().Text()) << c.preference;
    }
    preferences.values.erase(PREF_FAVORITES_FILE);
    files.SetDirectory("/kept");
    files.RefreshDirectory();
    EXPECT_STREQ("/kept/", files.Directory().Text());
}

TEST_F(FavoritesFilesTest, AllPresetFilesAreReadAndDeletedTogether) {
    const auto block = [](const char* title) {
        return std::string("<Presets><Preset><Var Title=\"") + title +
               "\"/><Var Category=\"F\"/><Var URL=\"u\"/></Preset></Presets>";
    };
    WriteBytes(dir.File("one.pre"), block("One"));
    WriteBytes(dir.File("Two.PRE"), block("Two"));
    WriteBytes(dir.File("three.txt"), block("Three"));
    files.SetDirectory(dir.Path().string().c_str());
    owner.preferences = nullptr;

    files.LoadAllPresetFiles();
    std::vector<std::string> titles;
    for (ListPosition pos = store.HeadPosition(); pos != nullptr;) {
        titles.push_back(store.Next(&pos)->title.Text());
    }
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ((std::vector<std::string>{"One", "Two"}), titles);
    EXPECT_EQ(0, owner.notifications);

    files.DeleteAllPresetFiles();
    EXPECT_EQ(std::vector<std::string>{"three.txt"}, dir.Names());
}

// ---- Merging

class MergeTest : public FavoritesFilesTest {
protected:
    MergeTest() {
        AddFavorite({"A", "Rock", "http://a"}, store);
        AddFavorite({"B", "Rock", "http://b"}, store);
        AddFavorite({"C", "Jazz", "http://c"}, store);
        owner.notifications = 0;
    }
    void Source(const FavoriteSpec& spec, int deleteRequested = 0) {
        Favorite f = MakeFavorite(spec);
        f.deleteRequested = deleteRequested;
        source.Append(f);
    }

    FavoritesStore source;
};

TEST_F(MergeTest, NewFavoritesAreAddedAndCountedDuplicatesSkipped) {
    Source({"D", "rock", "http://d"});
    Source({"A", "Rock", "http://a"});
    Source({"", "Blues", ""});  // markers of the source are refused
    Source({"E", "", "http://e"});

    EXPECT_EQ(1, files.Merge(source, kCountOnly, kHonorDeleteRequests).added);
    EXPECT_EQ(3, store.Count());  // counting changes nothing
    EXPECT_TRUE(owner.currentFolders.empty());

    EXPECT_EQ(1, files.Merge(source, kMergeIn, kHonorDeleteRequests).added);
    EXPECT_EQ("D|Rock|http://d", Records(store).back());
    EXPECT_EQ(1, owner.notifications);  // the merge that changed the store says so, counting not
}

TEST_F(MergeTest, DifferentUrlAddsASecondFavoriteOfTheSameTitle) {
    Source({"A", "Rock", "http://a2"});
    EXPECT_EQ(1, files.Merge(source, kCountOnly, kHonorDeleteRequests).added);
    EXPECT_EQ(1, files.Merge(source, kMergeIn, kHonorDeleteRequests).added);
    EXPECT_EQ((std::vector<std::string>{"A|Rock|http://a", "B|Rock|http://b", "C|Jazz|http://c",
                                        "A|Rock|http://a2"}),
              Records(store));
    EXPECT_EQ("Rock", owner.currentFolders.back());
}

TEST_F(MergeTest, DeleteRequestRemovesTheMatchAndAnEmptiedFolder) {
    Source({"A", "Rock", "http://a"}, 1);
    Source({"C", "Jazz", "http://c"}, 1);
    Source({"B", "Rock", "http://other"}, 1);  // the URL must match too
    Source({"Z", "Rock", "http://z"}, 1);      // nothing to delete

    EXPECT_EQ(0, files.Merge(source, kCountOnly, kHonorDeleteRequests).added);
    EXPECT_EQ(3, store.Count());
    const MergeResult ignored = files.Merge(source, kMergeIn, kIgnoreDeleteRequests);
    EXPECT_FALSE(ignored.Changed());  // not applied
    EXPECT_EQ(3, store.Count());

    const MergeResult honored = files.Merge(source, kMergeIn, kHonorDeleteRequests);
    EXPECT_EQ(0, honored.added);
    EXPECT_EQ(2, honored.removed);  // A and C; the folder marker Jazz leaves is no favorite
    EXPECT_EQ(std::vector<std::string>{"B|Rock|http://b"}, Records(store));
    EXPECT_FALSE(store.FolderExists("Jazz"));
}

// Each favorite of the file is merged against the store as the ones before it left it: a
// favorite the file repeats is added once, a second URL of it is added as a user's addition, and
// what a delete request removes can come back further down.
TEST_F(MergeTest, AFileMergesFavoriteByFavoriteAgainstTheGrowingStore) {
    Source({"N", "ROCK", "http://n"});              // new, filed under the store's spelling
    Source({"n", "rock", "http://n"});              // the same again
    Source({"N", "Rock", "http://n2"});             // another URL of it
    Source({"A", "Rock", "http://a", "p00:01.0"});  // a start position makes it another
    Source({"A", "Rock", "http://a", "p00:01.0"});
    Source({"C", "Jazz", "http://c"}, 1);  // removes C and with it Jazz
    Source({"C", "Jazz", "http://c"});     // and brings both back
    Source({" T ", "Rock", "http://t"});   // cleaned on the way in
    Source({"E", "Blues", ""});            // refused

    // Counting sees the store as it is: the file's repeats count as well.
    EXPECT_EQ(6, files.Merge(source, kCountOnly, kHonorDeleteRequests).added);
    EXPECT_EQ(0, owner.notifications);  // counting changes nothing, so it announces nothing
    const MergeResult merged = files.Merge(source, kMergeIn, kHonorDeleteRequests);
    EXPECT_EQ(5, merged.added);
    EXPECT_EQ(1, merged.removed);  // C, which comes back further down
    EXPECT_EQ((std::vector<std::string>{"A|Rock|http://a", "B|Rock|http://b", "N|Rock|http://n",
                                        "N|Rock|http://n2", "A|Rock|http://a", "C|Jazz|http://c",
                                        "T|Rock|http://t"}),
              Records(store));
    EXPECT_EQ((std::vector<std::string>{"Rock", "Rock"}), owner.currentFolders);
    EXPECT_EQ(4, owner.notifications);

    // What the merge added is filed for every later check, with and without the URL.
    for (const FavoriteSpec& spec :
         {FavoriteSpec{"n", "ROCK", "http://n"}, FavoriteSpec{"a", "rock", "http://a", "p00:01.0"},
          FavoriteSpec{"C", "jazz", "http://c"}}) {
        Favorite f = MakeFavorite(spec);
        EXPECT_EQ(0, store.Add(&f, kNotFolderMarker, kSilent, kForReal)) << spec.title;
        const Favorite* byUrl = store.FindDuplicate(&f, kCompareUrl, kAnyImage);
        ASSERT_NE(nullptr, byUrl) << spec.title;
        EXPECT_EQ(byUrl, store.FindDuplicate(&f, kAnyUrl, kAnyImage)) << spec.title;
        EXPECT_STREQ(spec.startAt, byUrl->startAt.Text());
    }
    PtrList names;
    store.GetFolderNames(&names);
    std::vector<std::string> folders;
    for (ListPosition p = names.HeadPosition(); p != nullptr;) {
        folders.push_back(static_cast<SharedString*>(names.GetNext(p))->Text());
    }
    names.DeleteStrings();
    EXPECT_EQ((std::vector<std::string>{"Jazz", "Rock"}), folders);
}

// A favorite whose title the store holds under another URL is offered to the store as the user's
// addition, which makes its folder the current one, and then the folder of the favorite added
// last is made current, even when the offered one was refused (its URL is there further down).
TEST_F(MergeTest, ASecondUrlRemembersTheFolderOfTheFavoriteAddedLast) {
    AddFavorite({"A", "Rock", "http://a2"}, store);
    owner.currentFolders.clear();
    Source({"X", "Jazz", "http://x"});
    Source({"A", "Rock", "http://a2"});
    Source({"Y", "Blues", "http://y"});
    Source({"A", "Rock", "http://a2"});

    EXPECT_EQ(4, files.Merge(source, kCountOnly, kHonorDeleteRequests).added);
    EXPECT_EQ(2, files.Merge(source, kMergeIn, kHonorDeleteRequests).added);
    EXPECT_EQ((std::vector<std::string>{"Rock", "Jazz", "Rock", "Blues"}), owner.currentFolders);
}

// A merge right after its count leaves out what the count found in the store already; whatever
// changed in between, the merge looks again and sees the change.
struct ChangeBetweenCountAndMerge {
    const char* name;
    void (*change)(FavoritesStore& store, FavoritesStore& source);
    DeleteRequests countedDeleteRequests;
    std::vector<std::string> merged;
};

void PrintTo(const ChangeBetweenCountAndMerge& change, std::ostream* out) {
    *out << change.name;
}

class CountThenMergeTest : public MergeTest,
                           public ::testing::WithParamInterface<ChangeBetweenCountAndMerge> {};

Favorite* RecordA(FavoritesStore& store) {
    const Favorite a = MakeFavorite({"A", "Rock", "http://a"});
    return store.FindDuplicate(&a, kAnyUrl, kAnyImage);
}

TEST_P(CountThenMergeTest, TheMergeSeesTheChange) {
    Source({"A", "Rock", "http://a"});
    Source({"B", "Rock", "http://b"}, 1);
    Source({"D", "Rock", "http://d"});
    EXPECT_EQ(1, files.Merge(source, kCountOnly, GetParam().countedDeleteRequests).added);
    GetParam().change(store, source);
    files.Merge(source, kMergeIn, kHonorDeleteRequests);
    EXPECT_EQ(GetParam().merged, Records(store));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CountThenMergeTest,
    ::testing::Values(
        ChangeBetweenCountAndMerge{"Nothing",
                                   [](FavoritesStore&, FavoritesStore&) {},
                                   kHonorDeleteRequests,
                                   {"A|Rock|http://a", "C|Jazz|http://c", "D|Rock|http://d"}},
        ChangeBetweenCountAndMerge{
            "StoreRecordTakenOut",
            [](FavoritesStore& store, FavoritesStore&) { store.Remove(RecordA(store), kSilent); },
            kHonorDeleteRequests,
            {"C|Jazz|http://c", "A|Rock|http://a", "D|Rock|http://d"}},
        ChangeBetweenCountAndMerge{
            "StoreRecordGivenAnotherUrl",
            [](FavoritesStore& store, FavoritesStore&) {
                Favorite edited = *RecordA(store);
                edited.url = "http://a2";
                *RecordA(store) = edited;
            },
            kHonorDeleteRequests,
            {"A|Rock|http://a2", "C|Jazz|http://c", "A|Rock|http://a", "D|Rock|http://d"}},
        ChangeBetweenCountAndMerge{
            "SourceRecordGivenAnotherTitle",
            [](FavoritesStore&, FavoritesStore& source) { RecordA(source)->SetTitle("A2"); },
            kHonorDeleteRequests,
            {"A|Rock|http://a", "C|Jazz|http://c", "A2|Rock|http://a", "D|Rock|http://d"}},
        ChangeBetweenCountAndMerge{"CountedLeavingDeleteRequestsAlone",
                                   [](FavoritesStore&, FavoritesStore&) {},
                                   kIgnoreDeleteRequests,
                                   {"A|Rock|http://a", "C|Jazz|http://c", "D|Rock|http://d"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Nothing the store accepts is lost on reload

TEST_F(FavoritesFilesTest, AStoreWrittenAndReadBackIsTheSameStore) {
    const std::string longTitle = std::string(200, 'T') + "\"" + std::string(100, 'u');
    Favorite a =
        MakeFavorite({longTitle.c_str(), std::string(80, 'F').c_str(),
                      ("http://x/?q=\"" + std::string(600, 'q')).c_str(), "p00:10.0", 2, "5"});
    store.Add(&a, kNotFolderMarker, kSilent, kForReal);
    Favorite c = MakeFavorite({"", "Empty \"folder\"", ""});
    store.Add(&c, kFolderMarker, kSilent, kForReal);
    // Last, because the reader carries the double-byte flag into the blocks that follow.
    Favorite b =
        MakeFavorite({"\x82\xa0\x82\xa2 quote\"", "\x93\xfa\x96\x7b", "http://b", "l", 0, "1"});
    b.dbcs = 1;
    store.Add(&b, kNotFolderMarker, kSilent, kForReal);
    ASSERT_EQ(3, store.Count());
    ASSERT_EQ(1, files.Save());

    FavoritesStore reloaded;
    ASSERT_EQ(1, ReadPresetFile(reloaded, UserFile().c_str(), kIgnoreDeleteRequests));
    ASSERT_EQ(store.Count(), reloaded.Count());
    ListPosition p = store.HeadPosition();
    ListPosition q = reloaded.HeadPosition();
    while (p != nullptr) {
        const Favorite* x = store.Next(&p);
        const Favorite* y = reloaded.Next(&q);
        EXPECT_STREQ(x->title.Text(), y->title.Text());
        EXPECT_STREQ(x->folder.Text(), y->folder.Text());
        EXPECT_STREQ(x->url.Text(), y->url.Text());
        EXPECT_STREQ(x->image.Text(), y->image.Text());
        EXPECT_STREQ(x->startAt.Text(), y->startAt.Text());
        EXPECT_EQ(x->clipNumber, y->clipNumber);
        EXPECT_EQ(x->dbcs, y->dbcs);
    }
}

// ---- Saving never loses the previous file

TEST_F(FavoritesFilesTest, AFailedWriteAtAnyPointLeavesThePreviousFileIntact) {
    const std::string previous = "<Presets>\r\n previous content\r\n</Presets>\r\n";
    // Enough favorites for the text to reach the disk in several writes.
    for (int i = 0; i < 8000; ++i) {
        const std::string title = "Favorite " + std::to_string(i);
        AddFavorite({title.c_str(), "Folder", "http://example.com/a/long/enough/url", "p00:01.0"},
                    store);
    }
    // Fail the first write, then the second, ... until the save gets through.
    int failAt = 0;
    for (; failAt < 1000; ++failAt) {
        WriteBytes(UserFile(), previous);
        MJTestSetWriteFailureCountdown(failAt);
        const SaveResult saved = files.Save();
        MJTestSetWriteFailureCountdown(-1);
        if (saved != kSaveFailed) {
            break;
        }
        EXPECT_EQ(previous, ReadBytes(UserFile())) << "write " << failAt;
        EXPECT_EQ(std::vector<std::string>{"Favorites.pre"}, dir.Names()) << "write " << failAt;
    }
    EXPECT_GE(failAt, 2);
    EXPECT_LT(failAt, 1000);
    FavoritesStore reloaded;
    ASSERT_EQ(1, ReadPresetFile(reloaded, UserFile().c_str(), kIgnoreDeleteRequests));
    EXPECT_EQ(8000, reloaded.Count());
    EXPECT_EQ(std::vector<std::string>{"Favorites.pre"}, dir.Names());
}

// ---- Temporary files that killed saves left behind

TEST_F(FavoritesFilesTest, ASaveRemovesTheTemporaryFilesOfAbandonedSavesAndNothingElse) {
    const std::vector<std::string> abandoned = {"fav12A1.tmp", "fav0001.tmp", "favFFFF.tmp"};
    const std::vector<std::string> others = {
        "fav12a1.tmp",  // the writer's digits are upper case
        "fav1234.TMP",  "fav1234.tmp.bak", "xfav1234.tmp", "fav123.tmp",
        "fav12345.tmp", "fav12G4.tmp",     "notes.txt",    "Other.pre",
    };
    for (const std::string& name : abandoned) {
        WriteBytes(dir.File(name), "<Presets>\r\n <Preset>\r\n  <Var Ti");
    }
    for (const std::string& name : others) {
        WriteBytes(dir.File(name), "keep");
    }
    std::filesystem::create_directory(dir.File("fav9999.tmp"));
    WriteBytes(dir.File("fav7777.tmp"), "read-only");
    ASSERT_EQ(0, _chmod(dir.File("fav7777.tmp").c_str(), _S_IREAD));
    // Held open by a save of another process that is still writing it.
    WriteBytes(dir.File("fav5555.tmp"), "being written");
    const int held = _open(dir.File("fav5555.tmp").c_str(), _O_WRONLY, 0);
    ASSERT_GE(held, 0);

    AddFavorite({"A", "Rock", "http://a"}, store);
    EXPECT_EQ(1, files.Save());
    _close(held);

    std::vector<std::string> expected = others;
    expected.insert(expected.end(), {"Favorites.pre", "fav5555.tmp", "fav7777.tmp", "fav9999.tmp"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, dir.Names());
    EXPECT_NE(std::string::npos, ReadBytes(UserFile()).find("Title=\"A\""));
}

TEST_F(FavoritesFilesTest, LeftoversStayAfterAFailedSaveAndOutsideTheFavoritesDirectory) {
    WriteBytes(dir.File("fav0A0A.tmp"), "left by a killed save");
    ScratchDirectory elsewhere;
    WriteBytes(elsewhere.File("fav0B0B.tmp"), "left by a killed export");
    AddFavorite({"A", "Rock", "http://a"}, store);

    MJTestSetWriteFailureCountdown(0);
    EXPECT_EQ(kSaveFailed, files.Save());
    MJTestSetWriteFailureCountdown(-1);
    EXPECT_EQ(std::vector<std::string>{"fav0A0A.tmp"}, dir.Names());

    // An export writes through the same writer but cleans nothing where it writes.
    ASSERT_EQ(1, files.WritePresetFile(elsewhere.File("Rock.fvx").c_str(), "Rock"));
    EXPECT_EQ((std::vector<std::string>{"Rock.fvx", "fav0B0B.tmp"}), elsewhere.Names());
    EXPECT_EQ(std::vector<std::string>{"fav0A0A.tmp"}, dir.Names());
}

// A process killed (SIGKILL) in the middle of saving, again and again: each time the file on disk
// is the previous or the new one, whole, and one more successful save leaves no temporary file.
TEST_F(FavoritesFilesTest, SavesKilledMidwayLeaveTheFileWholeAndNothingAfterTheNextSave) {
    constexpr int kFavorites = 6000;
    constexpr int kKills = 40;
    const std::string trailer = "</Presets>\r\n";
    for (int i = 0; i < kFavorites; ++i) {
        const std::string title = "Favorite " + std::to_string(i);
        AddFavorite({title.c_str(), i % 2 == 0 ? "Rock" : "Jazz", "http://example.com/a/long/url"},
                    store);
    }
    files.Save();
    const auto temporaryFiles = [this] {
        std::vector<std::string> found = dir.Names();
        found.erase(std::remove(found.begin(), found.end(), "Favorites.pre"), found.end());
        return found;
    };
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delay(1, 40);
    int killsLeavingAFile = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        // The child saves for ever, each time with another URL in the first favorite.
        const pid_t child = ::fork();
        if (child == 0) {
            ListPosition pos = store.HeadPosition();
            Favorite* first = store.Next(&pos);
            for (unsigned generation = 0;; ++generation) {
                first->url.Assign(("http://example.com/" + std::to_string(generation)).c_str());
                files.Save();
            }
        }
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(child, ::waitpid(child, &status, 0));
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string bytes = ReadBytes(UserFile());
        ASSERT_GE(bytes.size(), trailer.size());
        EXPECT_EQ(bytes.substr(bytes.size() - trailer.size()), trailer);
        FavoritesStore reread;
        ASSERT_EQ(1, ReadPresetFile(reread, UserFile().c_str(), kIgnoreDeleteRequests));
        EXPECT_EQ(kFavorites, reread.Count());
        killsLeavingAFile += temporaryFiles().empty() ? 0 : 1;
    }
    // Most kills land in the middle of a save; a run where none did would show nothing.
    EXPECT_GT(killsLeavingAFile, 0);

    EXPECT_EQ(1, files.Save());
    EXPECT_EQ(std::vector<std::string>{}, temporaryFiles());
}

TEST_F(FavoritesFilesTest, AnUncreatableFileLeavesThePreviousOneAndSaysSo) {
    AddFavorite({"A", "Rock", "http://a"}, store);
    preferences.values[PREF_FAVORITES_FILE] = dir.File("missing/dir/x");
    EXPECT_EQ(0, files.WritePresetFile(dir.File("missing/dir/Favorites.pre").c_str(), nullptr));
    EXPECT_EQ(kSaveFailed, files.Save());
}

}  // namespace

// A file that the reading did not get to the end of: everything after the damage would be
// lost by the next save, so the whole file is copied aside first.
class DamagedFileTest : public FavoritesFilesTest {
protected:
    DamagedFileTest() { std::filesystem::create_directory(copies.Path() / "backups"); }

    // The user file holding count favorites, with damage put in at the byte at.
    std::string WriteDamaged(int count, size_t at, const std::string& damage) {
        FavoritesStore written;
        FavoritesFiles writer(written, owner);
        for (int i = 0; i < count; ++i) {
            const std::string n = std::to_string(i);
            written.Append(MakeFavorite({("T" + n).c_str(), "F", ("http://x/" + n).c_str()}));
        }
        writer.RefreshDirectory();
        EXPECT_EQ(1, writer.Save());
        std::string bytes = ReadBytes(UserFile());
        bytes.insert(std::min(at, bytes.size()), damage);
        WriteBytes(UserFile(), bytes);
        return bytes;
    }
    std::string CopyDirectory() const { return copies.File("backups") + "/"; }
    std::vector<std::string> Copies() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(copies.Path() / "backups")) {
            names.push_back(entry.path().string());
        }
        return names;
    }

    ScratchDirectory copies;
};

TEST_F(DamagedFileTest, TheWholeFileIsCopiedBeforeASaveReplacesIt) {
    const struct {
        const char* name;
        int favorites;
        size_t at;  // where the damage goes; npos: before the second favorite
        std::string damage;
        PresetReadEnd end;
    } cases[] = {
        {"a NUL before the second favorite", 2, std::string::npos, std::string(1, '\0'),
         PresetReadEnd::kNulInside},
        {"4 KB of zeros inside 50,000 favorites", 50000, 2500000, std::string(4096, '\0'),
         PresetReadEnd::kNulInside},
        {"a malformed tag", 3, std::string::npos, "<Var Title=bad/>", PresetReadEnd::kMalformed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(copies.Path() / "backups");
        std::filesystem::create_directory(copies.Path() / "backups");
        const std::string whole = WriteDamaged(c.favorites, 0, "");
        const size_t at = c.at == std::string::npos ? whole.find(" <Preset>", 20) : c.at;
        ASSERT_NE(std::string::npos, at);
        const std::string damaged = WriteDamaged(c.favorites, at, c.damage);

        FavoritesStore loaded(&owner);
        FavoritesFiles reader(loaded, owner);
        reader.SetCopyDirectory(CopyDirectory().c_str());
        reader.Load();
        const DamagedFavoritesFile* found = reader.Damaged();
        ASSERT_NE(nullptr, found);
        EXPECT_EQ(c.end, found->read.end);
        EXPECT_EQ(static_cast<int64_t>(damaged.size()), found->size);
        EXPECT_LT(loaded.Count(), c.favorites);
        EXPECT_GE(found->read.stoppedAt, static_cast<long long>(at) - 200);
        EXPECT_LE(found->read.stoppedAt, static_cast<long long>(at + c.damage.size()));
        ASSERT_EQ(std::vector<std::string>{found->copy.Text()}, Copies());
        EXPECT_EQ(0u,
                  std::string(found->copy.Text()).rfind(CopyDirectory() + kDamagedCopyPrefix, 0));
        EXPECT_TRUE(damaged == ReadBytes(found->copy.Text()));
        EXPECT_TRUE(damaged == ReadBytes(UserFile()));  // reading alone changes nothing

        // Told once; a change saved afterwards replaces the file and leaves the copy alone.
        EXPECT_EQ(found, reader.TakeDamageReport());
        EXPECT_EQ(nullptr, reader.TakeDamageReport());
        const std::string copy = found->copy.Text();
        loaded.Append(MakeFavorite({"New", "F", "http://new"}));
        EXPECT_EQ(1, reader.Save());
        EXPECT_NE(std::string::npos, ReadBytes(UserFile()).find("http://new"));
        EXPECT_TRUE(damaged == ReadBytes(copy));
    }
}

TEST_F(DamagedFileTest, ReadingTheSameDamagedFileAgainKeepsNoSecondCopy) {
    WriteDamaged(2, 60, std::string(1, '\0'));
    for (int run = 0; run < 3; ++run) {
        FavoritesStore loaded(&owner);
        FavoritesFiles reader(loaded, owner);
        reader.SetCopyDirectory(CopyDirectory().c_str());
        reader.Load();
        ASSERT_NE(nullptr, reader.Damaged());
        EXPECT_NE(nullptr, reader.TakeDamageReport());  // each reading is told once
    }
    EXPECT_EQ(1u, Copies().size());
}

TEST_F(DamagedFileTest, WithoutACopyTheFileIsNeverSavedOver) {
    const std::string damaged = WriteDamaged(2, 0, std::string(1, '\0'));  // nothing is read
    WriteBytes(copies.File("file"), "x");  // no directory can be made below a file
    files.SetCopyDirectory(copies.File("file/backups/").c_str());
    EXPECT_EQ(1, files.Load());
    ASSERT_NE(nullptr, files.Damaged());
    EXPECT_TRUE(files.Damaged()->copy.IsEmpty());
    EXPECT_TRUE(damaged == ReadBytes(UserFile()));  // the default folder is not saved over it

    store.Append(MakeFavorite({"New", "F", "http://new"}));
    EXPECT_EQ(kSaveFailed, files.Save());  // a save refused is a save that failed
    EXPECT_TRUE(damaged == ReadBytes(UserFile()));

    // Once a copy can be made, the save goes ahead.
    files.SetCopyDirectory(CopyDirectory().c_str());
    EXPECT_EQ(1, files.Save());
    ASSERT_EQ(1u, Copies().size());
    EXPECT_TRUE(damaged == ReadBytes(Copies()[0]));
    EXPECT_NE(std::string::npos, ReadBytes(UserFile()).find("http://new"));
}

TEST_F(DamagedFileTest, AWholeFileOrNoFileIsNoDamage) {
    files.SetCopyDirectory(CopyDirectory().c_str());
    files.Load();  // no file
    EXPECT_EQ(nullptr, files.Damaged());
    store.RemoveAll();
    WriteDamaged(3, std::string::npos, std::string(64, '\0'));  // zeros after the end only
    files.Load();
    EXPECT_EQ(3, store.Count());
    EXPECT_EQ(nullptr, files.Damaged());
    EXPECT_TRUE(Copies().empty());
}

TEST_F(DamagedFileTest, TheCopyDirectoryIsMadeWhenFirstNeeded) {
    const std::string damaged = WriteDamaged(2, 60, std::string(1, '\0'));
    const std::string deep = copies.File("state/favplayer/backups/");
    files.SetCopyDirectory(deep.c_str());
    files.Load();
    ASSERT_NE(nullptr, files.Damaged());
    EXPECT_EQ(0u, std::string(files.Damaged()->copy.Text()).rfind(deep, 0));
    EXPECT_TRUE(damaged == ReadBytes(files.Damaged()->copy.Text()));
    const auto mode = std::filesystem::status(deep).permissions();
    EXPECT_EQ(std::filesystem::perms::none, mode & std::filesystem::perms::others_all);
}
