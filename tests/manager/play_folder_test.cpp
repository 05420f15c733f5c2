// PlayFolder hands the favorites of one folder to the sequencer singleton, sorted by title.
#include "ManagerFixture.h"
#include "fakes/FakeScanSequencer.h"
#include "favorites/ComponentIds.h"

namespace {

// Registration follows the fixture's life. The destructor body runs before the members are
// destroyed, so the environment drops its pointer while the sequencer still exists.
class PlayFolderTest : public ManagerFixture {
protected:
    PlayFolderTest() { environment.RegisterSingleton(SID_ScanSequencer, &sequencer); }
    ~PlayFolderTest() override { environment.UnregisterSingleton(SID_ScanSequencer); }

    // Builds the text the fake logs for an added item: record id, title and a fixed 1, so record 7
    // titled "A" reads "7|A|1".
    std::string Item(const Favorite* favorite) const {
        return std::to_string(favorite->RecordId()) + "|" + favorite->title.Text() + "|1";
    }
    std::vector<std::string> SequencerCallsSince(size_t mark) const {
        return CallsSince(sequencer, mark);
    }

    // Takes the log of the base fixture, which is constructed before this member.
    FakeScanSequencer sequencer{fake.log};
};

// Folder and title both ignore letter case: "rock", "Rock" and "ROCK" are one folder, and "A"
// equals "a". Stored as b, A, d, a, the favorites are handed over as A, a, b, d. Stop comes first
// and GetItem(0) looks for items left from before; Start passes on PlayFolder's second argument.
TEST_F(PlayFolderTest, HandsOverTheFolderSortedByTitleThenStarts) {
    Favorite* b = Put({"b", "Rock", "http://b"});
    Put({"other", "Jazz", "http://o"});
    Favorite* a = Put({"A", "rock", "http://a"});
    Favorite* d = Put({"d", "Rock", "http://d"});
    Favorite* a2 = Put({"a", "Rock", "http://a2"});  // equal titles keep store order

    const size_t mark = fake.log.Mark();
    EXPECT_EQ(S_OK, manager->PlayFolder("ROCK", 1));

    EXPECT_EQ((std::vector<std::string>{"Stop(0)", "GetItem(0)", "AddItem(" + Item(a) + ")",
                                        "AddItem(" + Item(a2) + ")", "AddItem(" + Item(b) + ")",
                                        "AddItem(" + Item(d) + ")", "Start(1)"}),
              SequencerCallsSince(mark));
    EXPECT_TRUE(sequencer.running);
    // The sequencer holds the only references to its items.
    for (IPropertySet* item : sequencer.Items()) {
        // Release returns the count that remains, so this pair reads the count without changing
        // it.
        item->AddRef();
        EXPECT_EQ(1u, item->Release());
    }
    EXPECT_EQ(1, sequencer.RefCount());  // the environment's registration only
}

// The entry with neither title nor URL only keeps the folder in existence and is not handed over,
// yet the sequencer is still stopped and started.
TEST_F(PlayFolderTest, AFolderWithOnlyItsMarkerStartsAnEmptyList) {
    Put({"", "Empty", ""});
    Put({"x", "Full", "http://x"});
    const size_t mark = fake.log.Mark();
    manager->PlayFolder("Empty", 0);
    EXPECT_EQ((std::vector<std::string>{"Stop(0)", "GetItem(0)", "Start(0)"}),
              SequencerCallsSince(mark));
}

TEST_F(PlayFolderTest, ItemsLeftByAFailedStartAreDroppedBeforeTheNextFolder) {
    Put({"x", "One", "http://x"});
    Put({"y", "Two", "http://y"});
    sequencer.startResult = E_FAIL;  // e.g. the player has no control yet
    manager->PlayFolder("One", 1);
    // The failed start leaves its item in the sequencer, which sets up the leftover for the second
    // call.
    ASSERT_EQ(1u, sequencer.ItemTexts().size());

    sequencer.startResult = S_OK;
    manager->PlayFolder("Two", 1);
    // Still one item: "x" was removed, not merely followed by "y".
    ASSERT_EQ(1u, sequencer.ItemTexts().size());
    EXPECT_NE(std::string::npos, sequencer.ItemTexts()[0].find("|y|"));
}

// The test writes the favorites file but never asks the manager to load it, so the item can only
// arrive if PlayFolder loads it.
TEST_F(PlayFolderTest, PlayingAFolderLoadsTheFavoritesFirst) {
    WritePresetFileOf(FavoritesFile(), {{"Saved", "Rock", "http://s"}});
    manager->PlayFolder("Rock", 1);
    ASSERT_EQ(1u, sequencer.ItemTexts().size());
    EXPECT_NE(std::string::npos, sequencer.ItemTexts()[0].find("|Saved|1"));
}

using PlayFolderWithoutSequencerTest = ManagerFixture;

// The plain fixture registers no sequencer. PlayFolder still returns S_OK and makes no logged
// call.
TEST_F(PlayFolderWithoutSequencerTest, DoesNothing) {
    Put({"x", "One", "http://x"});
    const size_t mark = fake.log.Mark();
    EXPECT_EQ(S_OK, manager->PlayFolder("One", 1));
    EXPECT_TRUE(fake.log.TextsSince(mark).empty());
}

}  // namespace
