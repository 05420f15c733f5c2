// A read of the favorites file started early (on a thread of its own while the host builds its
// window) and taken by the next Load must leave the files exactly as a Load that read the file
// itself: the same records, the same damage report, the same idea of what the file held.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "fakes/FakePreferences.h"

namespace {

struct Reader {
    Reader(const std::string& favorites, const std::string& state) {
        owner.files = &files;
        owner.preferences = &preferences;
        preferences.values[PREF_FAVORITES_FILE] = favorites + "player.ini";
        if (!state.empty()) {
            files.SetStateDirectory(state.c_str());
        }
    }

    CallLog log;
    FakePreferences preferences{log};
    RecordingOwner owner;
    FavoritesStore store{&owner};
    FavoritesFiles files{store, owner};
};

const char kWhole[] =
    "<Presets>\r\n"
    " <Preset>\r\n  <Var Title=\"One\"/>\r\n  <Var Category=\"Rock\"/>\r\n"
    "  <Var URL=\"http://one\"/>\r\n </Preset>\r\n"
    " <Preset>\r\n  <Var Title=\"Two\"/>\r\n  <Var Category=\"Jazz\"/>\r\n"
    "  <Var URL=\"http://two\"/>\r\n </Preset>\r\n"
    "</Presets>\r\n";
// Cut off inside its second block.
const char kCutOff[] =
    "<Presets>\r\n"
    " <Preset>\r\n  <Var Title=\"One\"/>\r\n  <Var Category=\"Rock\"/>\r\n"
    "  <Var URL=\"http://one\"/>\r\n </Preset>\r\n"
    " <Preset>\r\n  <Var Title=\"Tw";

struct Case {
    const char* name;
    const char* file;  // null: there is no favorites file
    bool sync;
};

class EarlyReadTest : public ::testing::TestWithParam<Case> {
protected:
    // What a Load finds, with or without the early read, on a fresh copy of the directory.
    struct Found {
        std::vector<std::string> records;
        bool damaged = false;
        PresetReadEnd end = PresetReadEnd::kWhole;
        long long stoppedAt = 0;
        std::string written;  // the file after the Load (a missing file gets the default folder)
    };
    Found LoadOnce(bool early) {
        ScratchDirectory favorites;
        ScratchDirectory state;
        if (GetParam().file != nullptr) {
            WriteBytes(favorites.File("Favorites.pre"), GetParam().file);
        }
        Found found;
        {
            Reader reader(favorites.Prefix(), GetParam().sync ? state.Prefix() : "");
            if (early) {
                EXPECT_TRUE(reader.files.StartReading());
                EXPECT_FALSE(reader.files.StartReading()) << "one read at a time";
            }
            EXPECT_EQ(1, reader.files.Load());
            EXPECT_FALSE(reader.files.StartReading()) << "the store is loaded";
            found.records = Records(reader.store);
            if (const DamagedFavoritesFile* damaged = reader.files.Damaged()) {
                found.damaged = true;
                found.end = damaged->read.end;
                found.stoppedAt = damaged->read.stoppedAt;
            }
        }
        found.written = ReadBytes(favorites.File("Favorites.pre"));
        return found;
    }
};

TEST_P(EarlyReadTest, LoadFindsWhatItFindsWithoutTheEarlyRead) {
    const Found plain = LoadOnce(false);
    const Found early = LoadOnce(true);
    EXPECT_EQ(plain.records, early.records);
    EXPECT_EQ(plain.damaged, early.damaged);
    EXPECT_EQ(plain.end, early.end);
    EXPECT_EQ(plain.stoppedAt, early.stoppedAt);
    EXPECT_EQ(plain.written, early.written);
    EXPECT_FALSE(early.records.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, EarlyReadTest,
    ::testing::Values(Case{"Whole", kWhole, false}, Case{"WholeShared", kWhole, true},
                      Case{"CutOff", kCutOff, false}, Case{"CutOffShared", kCutOff, true},
                      Case{"Missing", nullptr, false}, Case{"MissingShared", nullptr, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The early read stands for what this process saw of the file: another writer's save after it
// is merged into the next save, not written over.
TEST(EarlyReadSyncTest, AnotherWritersSaveAfterTheEarlyReadIsMergedNotLost) {
    ScratchDirectory favorites;
    ScratchDirectory state;
    WriteBytes(favorites.File("Favorites.pre"), kWhole);
    Reader mine(favorites.Prefix(), state.File("mine") + "/");
    ASSERT_TRUE(mine.files.StartReading());
    ASSERT_EQ(1, mine.files.Load());

    Reader theirs(favorites.Prefix(), state.File("theirs") + "/");
    ASSERT_EQ(1, theirs.files.Load());
    Favorite three = MakeFavorite({"Three", "Jazz", "http://three"});
    ASSERT_EQ(1, theirs.store.Add(&three, kNotFolderMarker, kSilent, kForReal));
    ASSERT_EQ(kSaved, theirs.files.Save());

    Favorite four = MakeFavorite({"Four", "Rock", "http://four"});
    ASSERT_EQ(1, mine.store.Add(&four, kNotFolderMarker, kSilent, kForReal));
    ASSERT_EQ(kSaved, mine.files.Save());
    EXPECT_EQ(1, mine.files.TakeMergesFromElsewhere());

    Reader check(favorites.Prefix(), "");
    ASSERT_EQ(1, check.files.Load());
    std::vector<std::string> titles;
    for (const std::string& record : Records(check.store)) {
        titles.push_back(record.substr(0, record.find('|')));
    }
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ((std::vector<std::string>{"Four", "One", "Three", "Two"}), titles);
}

// A host that names another directory before its Load gets that directory's favorites.
TEST(EarlyReadSyncTest, AReadOfADirectoryNoLongerNamedIsNotTaken) {
    ScratchDirectory first;
    ScratchDirectory second;
    WriteBytes(first.File("Favorites.pre"), kWhole);
    WriteBytes(second.File("Favorites.pre"), kCutOff);
    Reader reader(first.Prefix(), "");
    ASSERT_TRUE(reader.files.StartReading());
    reader.preferences.values[PREF_FAVORITES_FILE] = second.Prefix() + "player.ini";
    ASSERT_EQ(1, reader.files.Load());
    EXPECT_EQ((std::vector<std::string>{"One|Rock|http://one"}), Records(reader.store));
    ASSERT_NE(nullptr, reader.files.Damaged());
}

// Records added before the Load keep the Load from reading, early read or not; a read never
// taken ends with the files.
TEST(EarlyReadSyncTest, ARecordAddedFirstKeepsTheReadUntakenAndItEndsWithTheFiles) {
    ScratchDirectory favorites;
    WriteBytes(favorites.File("Favorites.pre"), kWhole);
    {
        Reader reader(favorites.Prefix(), "");
        ASSERT_TRUE(reader.files.StartReading());
        Favorite added = MakeFavorite({"Added", "Rock", "http://added"});
        ASSERT_EQ(1, reader.store.Add(&added, kNotFolderMarker, kSilent, kForReal));
        EXPECT_EQ(0, reader.files.Load());
        EXPECT_EQ((std::vector<std::string>{"Added|Rock|http://added"}), Records(reader.store));
    }
    {
        Reader reader(favorites.Prefix(), "");
        ASSERT_TRUE(reader.files.StartReading());
    }
}

}  // namespace
