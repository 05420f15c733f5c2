#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "fakes/FakePreferences.h"
#include "store/ChangeLog.h"
#include "store/FavoritesBackups.h"
#include "store/FileSnapshot.h"
#include "store/PresetWriter.h"

namespace {

// One player's favorites: its own store and files on a favorites directory shared with others,
// and a state directory of its own.
struct Machine {
    Machine(const std::string& favorites, const std::string& state) {
        owner.files = &files;
        owner.preferences = &preferences;
        preferences.values[PREF_FAVORITES_FILE] = favorites + "player.ini";
        files.SetStateDirectory(state.c_str());
    }

    void Add(const char* title, const char* folder, const char* url) {
        Favorite f = MakeFavorite({title, folder, url});
        ASSERT_EQ(1, store.Add(&f, kNotFolderMarker, kSilent, kForReal));
    }
    Favorite* Find(const char* title) {
        for (ListPosition position = store.HeadPosition(); position != nullptr;) {
            Favorite* f = store.Next(&position);
            if (std::string(f->title.Text()) == title) {
                return f;
            }
        }
        return nullptr;
    }
    std::vector<std::string> Sorted() const {
        std::vector<std::string> records;
        for (const std::string& record : Records(store)) {
            if (record != "|My Favorites|") {  // the default folder's marker, never written
                records.push_back(record);
            }
        }
        std::sort(records.begin(), records.end());
        return records;
    }

    CallLog log;
    FakePreferences preferences{log};
    RecordingOwner owner;
    FavoritesStore store{&owner};
    FavoritesFiles files{store, owner};
};

class FavoritesSyncTest : public ::testing::Test {
protected:
    std::string FavoritesFile() const { return shared.File("Favorites.pre"); }
    std::unique_ptr<Machine> Start(const std::string& name) {
        auto machine = std::make_unique<Machine>(shared.Prefix(), state.File(name) + "/");
        machine->files.Load();
        return machine;
    }
    // The favorites as another reader of the file finds them.
    std::vector<std::string> OnDisk() const {
        Machine reader(shared.Prefix(), "");
        reader.files.Load();
        return reader.Sorted();
    }
    std::vector<std::string> BackupNames(const std::string& machine) const {
        std::vector<std::string> names;
        std::error_code ignored;
        for (const auto& entry :
             std::filesystem::directory_iterator(state.File(machine) + "/backups", ignored)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // The change log of the machine started as name.
    std::string LogOf(const std::string& name) const {
        std::string id = ReadBytes(state.File(name) + "/machine-id");
        id.erase(id.find_last_not_of("\n") + 1);
        return shared.File(std::string(kChangeLogDirectory) + id + ".log");
    }
    // The titles in the change log of the machine started as name, in the log's order.
    std::vector<std::string> LoggedTitles(const std::string& name) const {
        std::vector<std::string> titles;
        for (const LoggedChange& c : ParseLog(ReadBytes(LogOf(name)))) {
            titles.push_back(std::string(c.add ? "+" : "-") + c.title);
        }
        return titles;
    }

    ScratchDirectory shared;
    ScratchDirectory state;
};

using Records = std::vector<std::string>;

TEST_F(FavoritesSyncTest, SavesOfTwoWritersKeepEachOthersChanges) {
    auto a = Start("a");
    a->Add("One", "Rock", "http://one");
    a->files.Save();
    auto b = Start("b");
    a->Add("Two", "Rock", "http://two");
    a->files.Save();
    b->Add("Three", "Jazz", "http://three");
    b->files.Save();  // the file is not the one b read: merged, not written over

    const Records all = {"One|Rock|http://one", "Three|Jazz|http://three", "Two|Rock|http://two"};
    EXPECT_EQ(all, OnDisk());
    EXPECT_EQ(all, b->Sorted());
    EXPECT_EQ(1, b->files.TakeMergesFromElsewhere());
    EXPECT_EQ(0, b->files.TakeMergesFromElsewhere());

    // a deletes what b added; b, unchanged there, follows on its next save.
    a->store.Remove(a->Find("Three"), kSilent);
    a->files.Save();  // merges b's save first, then removes
    EXPECT_EQ(all, a->Sorted()) << "a had not seen Three when it removed it";
    a->store.Remove(a->Find("Three"), kSilent);
    a->files.Save();
    b->Add("Four", "Jazz", "http://four");
    b->files.Save();
    EXPECT_EQ((Records{"Four|Jazz|http://four", "One|Rock|http://one", "Two|Rock|http://two"}),
              OnDisk());
}

TEST_F(FavoritesSyncTest, AnEditMadeElsewhereIsNotUndoneByAnUnrelatedSave) {
    auto a = Start("a");
    a->Add("One", "Rock", "http://one");
    a->Add("Two", "Rock", "http://two");
    a->files.Save();
    auto b = Start("b");
    Favorite edited(*b->Find("One"));
    edited.url = "http://one-moved";
    *b->Find("One") = edited;
    b->files.Save();
    a->Add("Three", "Rock", "http://three");
    a->files.Save();
    EXPECT_EQ(
        (Records{"One|Rock|http://one-moved", "Three|Rock|http://three", "Two|Rock|http://two"}),
        OnDisk());
}

TEST_F(FavoritesSyncTest, WithoutAStateDirectoryTheFileIsWrittenOver) {
    auto a = Start("a");
    a->Add("One", "Rock", "http://one");
    a->files.Save();
    Machine old(shared.Prefix(), "");
    old.files.Load();
    a->Add("Two", "Rock", "http://two");
    a->files.Save();
    old.Add("Three", "Rock", "http://three");
    old.files.Save();
    EXPECT_EQ((Records{"One|Rock|http://one", "Three|Rock|http://three"}), OnDisk());
    // To a, which merges, the old player's file has Three added and Two deleted; a's change log
    // says it added Two, and nobody logged its removal: Two comes back. It is also in a's
    // backups.
    a->Add("Four", "Rock", "http://four");
    a->files.Save();
    EXPECT_EQ((Records{"Four|Rock|http://four", "One|Rock|http://one", "Three|Rock|http://three",
                       "Two|Rock|http://two"}),
              OnDisk());
    const std::vector<FavoritesBackup> backups = a->files.Backups().List();
    ASSERT_EQ(3u, backups.size());
    EXPECT_NE(std::string::npos, ReadBytes(backups[1].path.Text()).find("http://two"));
}

TEST_F(FavoritesSyncTest, ReloadTakesAnotherWritersFileButNotItsOwnSave) {
    auto a = Start("a");
    a->Add("One", "Rock", "http://one");
    a->files.Save();
    EXPECT_EQ(ReloadResult::kUnchanged, a->files.Reload());
    auto b = Start("b");
    b->Add("Two", "Jazz", "http://two");
    b->files.Save();

    const int before = a->owner.notifications;
    EXPECT_EQ(ReloadResult::kTaken, a->files.Reload());
    EXPECT_EQ((Records{"One|Rock|http://one", "Two|Jazz|http://two"}), a->Sorted());
    EXPECT_EQ(before + 1, a->owner.notifications);
    EXPECT_EQ(ReloadResult::kUnchanged, a->files.Reload());
    EXPECT_EQ(0, a->files.TakeMergesFromElsewhere()) << "nothing of a's own had to be merged";
}

TEST_F(FavoritesSyncTest, ReloadKeepsUnsavedChangesAndSavesThemBack) {
    auto a = Start("a");
    a->Add("One", "Rock", "http://one");
    a->files.Save();
    auto b = Start("b");
    b->Add("Two", "Jazz", "http://two");
    b->files.Save();
    a->Add("Three", "Rock", "http://three");  // not saved yet
    EXPECT_EQ(ReloadResult::kTaken, a->files.Reload());
    const Records all = {"One|Rock|http://one", "Three|Rock|http://three", "Two|Jazz|http://two"};
    EXPECT_EQ(all, a->Sorted());
    EXPECT_EQ(all, OnDisk());
    EXPECT_EQ(1, a->files.TakeMergesFromElsewhere());
}

TEST_F(FavoritesSyncTest, AFileThatIsNotWholeIsNotTakenUntilItIs) {
    auto a = Start("a");
    a->Add("One", "Rock", "http://one");
    a->files.Save();
    // A writer that keeps no change log: its favorite reaches a through the file only.
    Machine b(shared.Prefix(), "");
    b.files.Load();
    b.Add("Two", "Jazz", "http://two");
    b.files.Save();
    const std::string whole = ReadBytes(FavoritesFile());
    const std::vector<std::string> broken = {
        whole.substr(0, whole.size() / 2),           // cut while it was being written
        whole.substr(0, whole.find("</Presets>")),   // the trailer missing
        "not a preset file at all\r\n",              // something else under the name
        std::string(whole).replace(20, 1, 1, '\0'),  // a NUL inside
    };
    for (const std::string& bytes : broken) {
        WriteBytes(FavoritesFile(), bytes);
        EXPECT_EQ(ReloadResult::kNotTaken, a->files.Reload());
        EXPECT_EQ(Records{"One|Rock|http://one"}, a->Sorted());
    }
    WriteBytes(FavoritesFile(), whole);
    EXPECT_EQ(ReloadResult::kTaken, a->files.Reload());
    EXPECT_EQ((Records{"One|Rock|http://one", "Two|Jazz|http://two"}), a->Sorted());
}

TEST_F(FavoritesSyncTest, ADamagedFileOnDiskIsKeptInTheBackupsWhenSavedOver) {
    auto a = Start("a");
    a->Add("One", "Rock", "http://one");
    a->files.Save();
    WriteBytes(FavoritesFile(), "<Presets>\r\n <Preset>\r\n  <Var Title=\"Cut");
    a->Add("Two", "Rock", "http://two");
    a->files.Save();
    EXPECT_EQ((Records{"One|Rock|http://one", "Two|Rock|http://two"}), OnDisk());
    const std::vector<FavoritesBackup> backups = a->files.Backups().List();
    ASSERT_FALSE(backups.empty());
    EXPECT_EQ("<Presets>\r\n <Preset>\r\n  <Var Title=\"Cut", ReadBytes(backups[0].path.Text()));
}

TEST_F(FavoritesSyncTest, EverySaveAndReloadKeepsTheVersionItReplaces) {
    auto a = Start("a");
    a->Add("One", "Rock", "http://one");
    a->files.Save();  // nothing was there: nothing to keep
    EXPECT_TRUE(a->files.Backups().List().empty());
    const std::string first = ReadBytes(FavoritesFile());
    a->Add("Two", "Rock", "http://two");
    a->files.Save();
    const std::string second = ReadBytes(FavoritesFile());
    auto b = Start("b");
    b->Add("Three", "Rock", "http://three");
    b->files.Save();
    EXPECT_EQ(ReloadResult::kTaken, a->files.Reload());

    const std::vector<FavoritesBackup> backups = a->files.Backups().List();
    ASSERT_EQ(2u, backups.size());
    EXPECT_EQ(1, backups[0].number);
    EXPECT_EQ(second, ReadBytes(backups[0].path.Text())) << "the version the reload replaced";
    EXPECT_EQ(first, ReadBytes(backups[1].path.Text()));
    EXPECT_LE(backups[1].time, backups[0].time);
    for (const std::string& name : BackupNames("a")) {
        EXPECT_EQ(0u, name.rfind("Favorites-", 0)) << name;
    }
    // Nothing of it is in the shared directory.
    EXPECT_EQ((std::vector<std::string>{".favplayer", "Favorites.pre"}), shared.Names());
}

TEST_F(FavoritesSyncTest, RestorePutsABackupBackAndKeepsWhatItReplaces) {
    auto a = Start("a");
    a->Add("One", "Rock", "http://one");
    a->files.Save();
    a->Add("Two", "Rock", "http://two");
    a->files.Save();
    a->store.Remove(a->Find("One"), kSilent);
    a->files.Save();
    const std::string current = ReadBytes(FavoritesFile());
    ASSERT_EQ(2u, a->files.Backups().List().size());

    EXPECT_EQ(0, a->files.RestoreBackup(3));
    EXPECT_EQ(1, a->files.RestoreBackup(2));  // One only
    EXPECT_EQ(Records{"One|Rock|http://one"}, a->Sorted());
    EXPECT_EQ(Records{"One|Rock|http://one"}, OnDisk());
    const std::vector<FavoritesBackup> backups = a->files.Backups().List();
    ASSERT_EQ(3u, backups.size());
    EXPECT_EQ(current, ReadBytes(backups[0].path.Text()));

    // A second player takes the restored file through its reload.
    auto b = Start("b");
    EXPECT_EQ(1, a->files.RestoreBackup(1));
    EXPECT_EQ(ReloadResult::kTaken, b->files.Reload());
    EXPECT_EQ((Records{"Two|Rock|http://two"}), b->Sorted());
}

TEST_F(FavoritesSyncTest, ConflictCopiesOfEachSyncToolAreMergedAndMovedToTheBackups) {
    const char* const names[] = {
        "Favorites.sync-conflict-20270103-101500-ABCDEFG.pre",  // Syncthing
        "Favorites (conflicted copy 2027-01-03 101500).pre",    // Nextcloud
        "Favorites (Ann's conflicted copy 2027-01-03).pre",     // Dropbox
    };
    auto a = Start("a");
    a->Add("One", "Rock", "http://one");
    a->files.Save();
    const std::string mine = ReadBytes(FavoritesFile());
    int number = 0;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // The copy holds what the other machine had: One and a favorite of its own.
        Machine other(state.Prefix() + "scratch-" + std::to_string(++number) + "/", "");
        other.Add("One", "Rock", "http://one");
        const std::string title = "Theirs " + std::to_string(number);
        other.Add(title.c_str(), "Jazz", "http://theirs");
        ASSERT_EQ(1, other.files.WritePresetFile(shared.File(name).c_str(), nullptr));
        const std::string copy = ReadBytes(shared.File(name));

        EXPECT_EQ(ReloadResult::kTaken, a->files.Reload());
        EXPECT_NE(nullptr, a->Find(title.c_str()));
        EXPECT_NE(nullptr, a->Find("One"));
        EXPECT_NE(std::string::npos, ReadBytes(FavoritesFile()).find(title));
        EXPECT_EQ((std::vector<std::string>{".favplayer", "Favorites.pre"}), shared.Names());
        bool kept = false;
        for (const FavoritesBackup& backup : a->files.Backups().List()) {
            kept = kept || ReadBytes(backup.path.Text()) == copy;
        }
        EXPECT_TRUE(kept);
        EXPECT_EQ(1, a->files.TakeMergesFromElsewhere());
    }
}

TEST_F(FavoritesSyncTest, OtherFilesAndHalfWrittenCopiesAreLeftAlone) {
    auto a = Start("a");
    a->Add("One", "Rock", "http://one");
    a->files.Save();
    const std::string whole = ReadBytes(FavoritesFile());
    const std::map<std::string, std::string> others = {
        {"Favorites.sync-conflict-20270103-101500-ABCDEFG.pre", whole.substr(0, 30)},
        {"Favorites.pre.damaged-20270103-101500", whole},
        {"Other (conflicted copy 2027-01-03 101500).pre", whole},
        {"Favorites.sync-conflict-20270103-101500-ABCDEFG.txt", whole},
    };
    for (const auto& [name, bytes] : others) {
        WriteBytes(shared.File(name), bytes);
    }
    EXPECT_EQ(ReloadResult::kUnchanged, a->files.Reload());
    EXPECT_EQ(others.size() + 2, shared.Names().size());  // and Favorites.pre, .favplayer
    EXPECT_EQ(0, a->files.TakeMergesFromElsewhere());
}

// Syncthing, given two changed versions of one file, may keep one on both machines without a
// conflict copy. The change logs bring back what the kept file lacks.
TEST_F(FavoritesSyncTest, ChangeLogsBringBackWhatAFileCopiedOverAnotherLacked) {
    auto a = Start("a");
    a->Add("One", "Rock", "http://one");
    a->files.Save();
    auto b = Start("b");
    a->Add("From A", "Rock", "http://a");
    a->files.Save();
    const std::string aFile = ReadBytes(FavoritesFile());
    b->Add("From B", "Jazz", "http://b");
    b->files.Save();
    b->store.Remove(b->Find("One"), kSilent);
    b->files.Save();
    WriteBytes(FavoritesFile(), aFile);  // a's version won, on both machines

    EXPECT_EQ(ReloadResult::kTaken, b->files.Reload());
    const Records all = {"From A|Rock|http://a", "From B|Jazz|http://b"};
    EXPECT_EQ(all, b->Sorted()) << "b's add back, b's removal done again";
    EXPECT_EQ(all, OnDisk());
    EXPECT_EQ(ReloadResult::kTaken, a->files.Reload());
    EXPECT_EQ(all, a->Sorted());
}

// A machine's log keeps a change until every other machine's log says it has taken it in;
// then the change is in every machine's favorites and leaves the log. Until then it brings back
// what a file copied over from a machine that has not seen it lacks.
TEST_F(FavoritesSyncTest, ALogKeepsAChangeUntilEveryOtherMachineHasTakenItIn) {
    auto a = Start("a");
    a->Add("Base", "Rock", "http://base");
    a->files.Save();
    auto b = Start("b");
    auto c = Start("c");
    b->Add("From B", "Jazz", "http://b");
    b->files.Save();
    c->Add("From C", "Talk", "http://c");
    c->files.Save();
    ASSERT_EQ(ReloadResult::kTaken, a->files.Reload());
    const std::string withoutNew = ReadBytes(FavoritesFile());
    a->Add("New", "Rock", "http://new");
    a->files.Save();
    EXPECT_EQ((Records{"+New"}), LoggedTitles("a")) << "b and c took Base in when they started";

    // b takes it in; c has not: the copier puts an older file over a's, and New comes back.
    ASSERT_EQ(ReloadResult::kTaken, b->files.Reload());
    b->files.Save();
    a->Add("Other", "Rock", "http://other");
    a->files.Save();
    EXPECT_EQ((Records{"+New", "+Other"}), LoggedTitles("a")) << "c has taken in neither";
    WriteBytes(FavoritesFile(), withoutNew);
    ASSERT_EQ(ReloadResult::kTaken, c->files.Reload());
    const Records all = {"Base|Rock|http://base", "From B|Jazz|http://b", "From C|Talk|http://c",
                         "New|Rock|http://new", "Other|Rock|http://other"};
    EXPECT_EQ(all, c->Sorted());
    EXPECT_EQ(all, OnDisk());
    c->files.Save();

    // Everyone has taken in everything: the logs empty, the favorites stay. Two rounds, since
    // a log can let go of a change only once the others' logs have said they took it in.
    for (int round = 0; round < 2; ++round) {
        for (Machine* m : {a.get(), b.get(), c.get()}) {
            m->files.Reload();
            m->files.Save();
        }
    }
    EXPECT_EQ(Records{}, LoggedTitles("a"));
    EXPECT_EQ(Records{}, LoggedTitles("b"));
    EXPECT_EQ(Records{}, LoggedTitles("c"));
    EXPECT_EQ(all, OnDisk());
    EXPECT_EQ(all, a->Sorted());
}

// A removal that everyone has taken in stays logged while another log still holds the older
// add of the same favorite: otherwise that add would count as its newest change and bring it
// back. Here c receives b's log before a's.
TEST_F(FavoritesSyncTest, ARemovalOutlivesTheAddItUndoesInTheLogs) {
    auto c = Start("c");
    c->Add("Keep", "Talk", "http://keep");
    c->files.Save();
    auto a = Start("a");
    a->Add("Song", "Rock", "http://song");
    a->files.Save();
    auto b = Start("b");
    b->store.Remove(b->Find("Song"), kSilent);
    b->files.Save();
    const std::string aLog = ReadBytes(LogOf("a"));
    std::filesystem::remove(LogOf("a"));
    ASSERT_EQ(ReloadResult::kTaken, c->files.Reload());
    c->files.Save();
    WriteBytes(LogOf("a"), aLog);
    ASSERT_EQ(ReloadResult::kTaken, a->files.Reload());
    a->files.Save();
    EXPECT_EQ((Records{"+Song"}), LoggedTitles("a")) << "c has not taken it in";
    b->files.Save();
    EXPECT_EQ((Records{"-Song"}), LoggedTitles("b"));
    const Records kept = {"Keep|Talk|http://keep", "|Rock|"};
    for (Machine* m : {a.get(), b.get(), c.get()}) {
        m->files.Reload();
        EXPECT_EQ(kept, m->Sorted());
    }
    // c takes a's log in: first a's add goes, then b's removal.
    c->files.Save();
    a->files.Save();
    EXPECT_EQ(Records{}, LoggedTitles("a"));
    b->files.Save();
    EXPECT_EQ(Records{}, LoggedTitles("b"));
    for (Machine* m : {a.get(), b.get(), c.get()}) {
        m->files.Reload();
        EXPECT_EQ(kept, m->Sorted());
    }
    EXPECT_EQ(kept, OnDisk());
}

TEST(PresetWriterResultTest, TellsTheBytesAndIdentityOfWhatItWrote) {
    ScratchDirectory dir;
    const std::string path = dir.File("Favorites.pre");
    FavoritesStore store;
    Favorite big = MakeFavorite({"Quote \"and\"\nline", "Rock", "http://one"});
    store.Append(big);
    for (int i = 0; i < 20000; ++i) {  // past the writer's first piece
        const std::string title = "Title " + std::to_string(i);
        store.Append(MakeFavorite({title.c_str(), "Jazz", "http://two"}));
    }
    WriteBytes(path, "older, longer text that the save replaces by rename ...");
    const FileIdentity before = StatOf(path.c_str());
    WrittenPresetFile written;
    ASSERT_EQ(1, WritePresetFile(store, path.c_str(), nullptr, "My Favorites", &written));
    std::string bytes;
    const FileIdentity onDisk = ReadSnapshot(path.c_str(), &bytes);
    EXPECT_EQ(bytes, written.bytes);
    EXPECT_EQ(onDisk, written.identity);
    EXPECT_NE(before.inode, written.identity.inode);

    // Nothing to write: the file goes, and so does its identity.
    FavoritesStore empty;
    ASSERT_EQ(1, WritePresetFile(empty, path.c_str(), nullptr, "My Favorites", &written));
    EXPECT_FALSE(written.identity.exists);
    EXPECT_TRUE(written.bytes.empty());
    EXPECT_FALSE(StatOf(path.c_str()).exists);
}

TEST(ChangeLogTest, LinesReadBackAndBrokenOnesAreSkipped) {
    LoggedChange odd;
    odd.time = 1700000000123456;
    odd.add = false;
    odd.folder = "Tab\there";
    odd.title = "100% new\r\nline";
    odd.url = "http://x";
    const std::string text = LogText({odd});
    // Besides lines cut short and bad escapes, a NUL (raw or escaped) would cut a title short
    // once applied: those lines are skipped too.
    const std::string nul("18\tadd\tF\tT\0U\t\tu\t\n", 17);
    const std::vector<LoggedChange> back =
        ParseLog("garbage\n" + text + "12\tadd\tcut" + "\n17\tadd\tF\tT\t\tu\t%G1\n" + nul +
                 "19\tadd\tF\tT%00U\t\tu\t\n");
    ASSERT_EQ(1u, back.size());
    EXPECT_EQ(odd.time, back[0].time);
    EXPECT_FALSE(back[0].add);
    EXPECT_EQ(odd.folder, back[0].folder);
    EXPECT_EQ(odd.title, back[0].title);
    EXPECT_EQ(odd.url, back[0].url);
}

TEST(ChangeLogTest, EntriesOlderThanNinetyDaysAreNeitherKeptNorApplied) {
    ScratchDirectory dir;
    const std::string changes = dir.Prefix() + "changes/";
    const time_t now = 2000000000;
    auto change = [](const char* title, long long daysAgo, time_t at) {
        LoggedChange c;
        c.time = (static_cast<long long>(at) - daysAgo * 24 * 60 * 60) * 1000000;
        c.folder = "F";
        c.title = title;
        c.url = "http://x";
        return c;
    };
    ASSERT_TRUE(WriteLog(changes, "mine", {change("Old", 91, now), change("Recent", 89, now)}, {},
                         now - 10 * 24 * 60 * 60));
    ASSERT_TRUE(WriteLog(changes, "mine", {change("Fresh", 0, now)}, {}, now));
    std::vector<std::string> titles;
    for (const LoggedChange& c : ParseLog(ReadBytes(changes + "mine.log"))) {
        titles.push_back(c.title);
    }
    EXPECT_EQ((std::vector<std::string>{"Recent", "Fresh"}), titles);

    // A log whose writer has been away does not bring back what is that old either.
    WriteBytes(changes + "away.log", LogText({change("Ancient", 120, now)}));
    FavoritesStore store;
    const std::vector<ChangeLogFile> logs = ReadLogFiles(changes);
    ASSERT_EQ(2u, logs.size());
    EXPECT_EQ(2, ApplyLoggedChanges(store, {&logs[0], &logs[1]}, now));
    std::vector<std::string> applied;
    for (ListPosition p = store.HeadPosition(); p != nullptr;) {
        applied.push_back(store.Next(&p)->title.Text());
    }
    std::sort(applied.begin(), applied.end());
    EXPECT_EQ((std::vector<std::string>{"Fresh", "Recent"}), applied);
}

// A log written elsewhere may hold a title longer than the store keeps: made once, the cut
// favorite counts as that add from then on.
TEST(ChangeLogTest, AnAddPastTheStoresLimitsIsMadeOnce) {
    ChangeLogFile log;
    LoggedChange c;
    c.time = 1999999000000000;
    c.folder = "Rock";
    c.title = std::string(5000, 'x');
    c.url = "http://x";
    log.changes.push_back(c);
    c.time += 1;
    c.add = false;
    c.title = std::string(5000, 'y');
    log.changes.push_back(c);
    FavoritesStore store;
    store.Append(MakeFavorite({std::string(5000, 'y').c_str(), "Rock", "http://x"}));
    EXPECT_EQ(2, ApplyLoggedChanges(store, {&log}, 2000000000)) << "one added, one removed";
    EXPECT_EQ(0, ApplyLoggedChanges(store, {&log}, 2000000000));
    EXPECT_EQ(1, store.Count());
}

TEST(ChangeLogTest, SeenLinesReadBackAndOlderReadersSkipThem) {
    LoggedChange c;
    c.time = 1700000000123456;
    c.folder = "F";
    c.title = "T";
    const std::string text = LogText({c}, {{"0123456789abcdef", 1700000000000001}});
    const ChangeLogFile log = ParseLogFile("me", text + "seen\tcut");
    EXPECT_EQ((std::map<std::string, long long>{{"0123456789abcdef", 1700000000000001}}), log.seen);
    ASSERT_EQ(1u, log.changes.size());
    EXPECT_EQ(1u, ParseLog(text).size());
}

TEST(FavoritesBackupsTest, KeepsTheNewestTwentyAndTheNewestOfEachOfFourteenDays) {
    ScratchDirectory dir;
    FavoritesBackups backups;
    backups.SetDirectory(dir.Prefix().c_str());
    std::tm noon{};
    noon.tm_year = 2026 - 1900;
    noon.tm_mon = 5;
    noon.tm_mday = 30;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    const time_t today = std::mktime(&noon);
    constexpr int kDays = 20;
    // Three versions a day, at 10, 11 and 12 o'clock, oldest day first.
    time_t now = 0;
    int version = 0;
    for (int day = kDays - 1; day >= 0; --day) {
        for (int hour = 10; hour <= 12; ++hour) {
            now = today - day * 24 * 60 * 60 - (12 - hour) * 60 * 60;
            ASSERT_TRUE(backups.Keep("version " + std::to_string(++version), now));
        }
    }
    std::map<int, int> perDay;  // days back -> backups kept
    for (const FavoritesBackup& backup : backups.List()) {
        const int daysBack = static_cast<int>((today - backup.time + 12 * 60 * 60) / 86400);
        ++perDay[daysBack];
    }
    const std::map<int, int> expected = {{0, 3},  {1, 3},  {2, 3},  {3, 3}, {4, 3},
                                         {5, 3},  {6, 2},  {7, 1},  {8, 1}, {9, 1},
                                         {10, 1}, {11, 1}, {12, 1}, {13, 1}};
    EXPECT_EQ(expected, perDay);
    EXPECT_EQ("version 60", ReadBytes(backups.List()[0].path.Text()));
    // Two in one second keep their order.
    ASSERT_TRUE(backups.Keep("version 61", now));
    ASSERT_TRUE(backups.Keep("version 62", now));
    EXPECT_EQ("version 62", ReadBytes(backups.List()[0].path.Text()));
    EXPECT_EQ("version 61", ReadBytes(backups.List()[1].path.Text()));
}

}  // namespace
