// A process killed (SIGKILL) in the middle of saving, again and again: each time the favorites file
// on disk is the previous or the new one, whole, and one more successful save leaves no temporary
// file in the directory.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "PresetReader.h"
#include "StoreTestSupport.h"
#include "fakes/FakePreferences.h"

namespace {

constexpr int kFavorites = 6000;
constexpr int kKills = 40;
const char kTrailer[] = "</Presets>\r\n";

class KilledSaveTest : public ::testing::Test {
protected:
    KilledSaveTest() {
        owner.files = &files;
        owner.preferences = &preferences;
        preferences.values[PREF_FAVORITES_FILE] = dir.File("player.ini");
        for (int i = 0; i < kFavorites; ++i) {
            const std::string title = "Favorite " + std::to_string(i);
            Favorite f = MakeFavorite(
                {title.c_str(), i % 2 == 0 ? "Rock" : "Jazz", "http://example.com/a/long/url"});
            store.Add(&f, 0, 1, 0);
        }
    }

    // Saves for ever in a child process, each save with another URL in the first favorite, and
    // returns the child's id.
    pid_t StartSaving() {
        const pid_t child = ::fork();
        if (child == 0) {
            ListPosition pos = store.HeadPosition();
            Favorite* first = store.Next(&pos);
            for (unsigned generation = 0;; ++generation) {
                first->url.Assign(
                    ("http://example.com/generation/" + std::to_string(generation)).c_str());
                files.Save();
            }
        }
        return child;
    }

    std::vector<std::string> TemporaryFiles() const {
        std::vector<std::string> found;
        for (const std::string& name : dir.Names()) {
            if (name != "Favorites.pre") {
                found.push_back(name);
            }
        }
        return found;
    }

    ScratchDirectory dir;
    CallLog log;
    FakePreferences preferences{log};
    RecordingOwner owner;
    FavoritesStore store{&owner};
    FavoritesFiles files{store, owner};
};

TEST_F(KilledSaveTest, TheFileStaysWholeAndTheNextSaveClearsWhatTheKilledOnesLeft) {
    files.Save();  // the first file
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delay(1, 40);
    int killsLeavingAFile = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        const pid_t child = StartSaving();
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(child, ::waitpid(child, &status, 0));
        ASSERT_TRUE(WIFSIGNALED(status));

        // The previous or the new file, whole: every favorite is there and the text is complete.
        const std::string bytes = ReadBytes(dir.File("Favorites.pre"));
        ASSERT_GE(bytes.size(), sizeof kTrailer - 1);
        EXPECT_EQ(bytes.substr(bytes.size() - (sizeof kTrailer - 1)), kTrailer);
        FavoritesStore reread;
        ASSERT_EQ(1, ReadPresetFile(reread, dir.File("Favorites.pre").c_str(), 0));
        EXPECT_EQ(kFavorites, reread.Count());
        killsLeavingAFile += TemporaryFiles().empty() ? 0 : 1;
    }
    // Most kills land in the middle of a save; a run where none did would test nothing.
    EXPECT_GT(killsLeavingAFile, 0);

    EXPECT_EQ(1, files.Save());
    EXPECT_EQ(0, files.writeFailed);
    EXPECT_EQ(std::vector<std::string>{}, TemporaryFiles());
}

}  // namespace
