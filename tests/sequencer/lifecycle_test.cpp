// The sequencer as a component: its interfaces, the host context, items and sinks, starting and
// stopping, and the references it holds.
#include <gmock/gmock.h>

#include "SequencerFixture.h"
#include "favorites/ComponentIds.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Adds nothing to the shared fixture but a suite name. A test body begins with the context already
// set, so tests that need a bare sequencer call ReleaseContext first.
class LifecycleTest : public SequencerTest {};

TEST_F(LifecycleTest, AnswersItsInterfacesAndIUnknownThroughOneIdentity) {
    const IID* answered[] = {&IID_IUnknown,          &IID_IAggregatable,
                             &IID_IScanSequencer,    &IID_IScanSequencerAdvise,
                             &IID_IPlayerStateSink,  &IID_IPlaybackTimeSink,
                             &IID_IPlaybackErrorSink};
    IUnknown* identity = nullptr;
    ASSERT_EQ(sequencer->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
    for (const IID* iid : answered) {
        // An interface pointer can be held as IUnknown because COM interfaces derive from it.
        IUnknown* object = nullptr;
        ASSERT_EQ(sequencer->QueryInterface(*iid, reinterpret_cast<void**>(&object)), S_OK)
            << InterfaceName(*iid);
        IUnknown* again = nullptr;
        // COM requires a query for IUnknown to return the same pointer whichever interface is
        // asked. The interface pointers themselves may differ, so only this second query can prove
        // identity.
        object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&again));
        EXPECT_EQ(again, identity) << InterfaceName(*iid);
        again->Release();
        object->Release();
    }
    identity->Release();

    // Starts non-null, so the null check below proves that the failed query cleared the pointer
    // itself.
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(sequencer->QueryInterface(IID_IPlayerControl, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(RefCountOf(sequencer), 2u) << "the test's reference and the notifier's";
}

TEST_F(LifecycleTest, SetContextRegistersTheStateSinkAndReleaseContextRemovesIt) {
    ASSERT_EQ(host.notifier.Sinks().size(), 1u);
    EXPECT_EQ(sequencer->SetContext(nullptr), E_FAIL);
    EXPECT_EQ(sequencer->ReleaseContext(), S_OK);
    EXPECT_TRUE(host.notifier.Sinks().empty());
    EXPECT_EQ(host.context.RefCount(), 0);
    // Of the two references at the start, the notifier's went with its sink entry; the test's own
    // remains.
    EXPECT_EQ(RefCountOf(sequencer), 1u);

    // A second context replaces the first without leaking it or advising twice.
    sequencer->SetContext(&host.context);
    // Setting the same context again must give back the earlier reference: a count of 2 below
    // would be a leak, and two sinks would deliver every player report twice.
    sequencer->SetContext(&host.context);
    EXPECT_EQ(host.notifier.Sinks().size(), 1u);
    EXPECT_EQ(host.context.RefCount(), 1);
}

TEST_F(LifecycleTest, AContextWithoutPlayerSiteIsKeptButNothingIsAdvised) {
    // The fixture's context is already advised, so it is released first; the next SetContext then
    // has to ask for the site again and meets the refusal.
    sequencer->ReleaseContext();
    host.context.Refuse(IID_IPlayerSite);
    EXPECT_EQ(sequencer->SetContext(&host.context), S_OK);
    EXPECT_TRUE(host.notifier.Sinks().empty());
    EXPECT_EQ(host.context.RefCount(), 1);
}

TEST_F(LifecycleTest, StartWithoutContextOrPlayerControlFailsAndTakesNothing) {
    AddItems({Favorite("A", 11)});
    struct Case {
        const char* name;
        std::function<void()> breakHost;
    };
    const Case cases[] = {
        {"no context", [this] { sequencer->ReleaseContext(); }},
        {"no player site", [this] { host.context.Refuse(IID_IPlayerSite); }},
        {"no player object", [this] { host.site.player = nullptr; }},
        {"no player control", [this] { host.playerObject.Refuse(IID_IPlayerControl); }},
    };
    for (const Case& c : cases) {
        c.breakHost();
        // Measured after breakHost, because releasing the context itself lowers the count from 2
        // to 1.
        const ULONG references = RefCountOf(sequencer);
        const size_t mark = host.log.Mark();
        EXPECT_EQ(sequencer->Start(0), E_FAIL) << c.name;
        EXPECT_EQ(RefCountOf(sequencer), references) << c.name;
        EXPECT_EQ(host.control.RefCount(), 0) << c.name;
        EXPECT_THAT(host.log.TextsSince(mark),
                    ::testing::Each(::testing::Not(::testing::StartsWith("PlayerControl"))))
            << c.name;
        // Stop with no sequence running returns S_OK and leaves the list alone, unlike Stop on a
        // running one, which drops the items. The GetItem check after the loop depends on this.
        EXPECT_EQ(sequencer->Stop(0), S_OK);
        EXPECT_EQ(sequencer->IsScanning(), 0);
    }
    EXPECT_TRUE(played.empty());
    // The item is still there for a later start.
    IPropertySet* item = nullptr;
    // GetItem hands out a borrowed pointer, so there is nothing to release here.
    sequencer->GetItem(0, &item);
    EXPECT_NE(item, nullptr);
}

TEST_F(LifecycleTest, StartHoldsTheSequencerAndThePlayerUntilStop) {
    AddItems({Favorite("A", 11)});
    // The baseline is 2, the test's and the notifier's references, so the count during the
    // sequence is 4.
    const ULONG idle = RefCountOf(sequencer);
    sequencer->Start(1);
    EXPECT_EQ(RefCountOf(sequencer), idle + 2) << "its own and the error source's";
    EXPECT_EQ(host.control.RefCount(), 1);
    sequencer->Stop(0);
    EXPECT_EQ(RefCountOf(sequencer), idle);
    EXPECT_EQ(host.control.RefCount(), 0);
}

TEST_F(LifecycleTest, TheLastReleaseDuringASequenceWaitsForItsEnd) {
    AddItems({Favorite("A", 11)});
    sequencer->Start(1);
    // Takes away the notifier's reference. After the Release below, only the two references that
    // come with a running sequence keep the object alive.
    sequencer->ReleaseContext();
    sequencer->Release();  // the host lets go while the sequence runs
    // A plain pointer without a reference of its own, valid only until the sequence ends. Nothing
    // may use it after the Stop below.
    IScanSequencer* running = sequencer;
    sequencer = nullptr;
    // The sequencer holds one reference on its sink until it is destroyed, so the sink's count
    // shows whether the sequencer still exists without touching it.
    EXPECT_EQ(sink.RefCount(), 1) << "still alive";
    running->Stop(0);
    EXPECT_EQ(sink.RefCount(), 0) << "destroyed when the sequence ended";
    EXPECT_EQ(host.UnbalancedReferences(), "");
}

TEST_F(LifecycleTest, StartOnAPlayingPlayerStopsItAndTheStopReportStartsTheFirstItem) {
    host.control.state = PLAYER_STATE_PLAYING;
    // Replaces the immediate report from inside Stop, so the sequencer is left waiting between its
    // request and the player's answer.
    host.control.onStop = [this] { stopRequested = true; };  // the report comes later
    AddItems({Favorite("A", 11), Favorite("B", 12)});
    sequencer->Start(1);
    EXPECT_EQ(host.log.Count("PlayerControl.Stop()"), 1u);
    // Ten times the 100 that a pending move needs, so it is the missing report and not the timer
    // that holds back item A.
    Elapse(1000);
    EXPECT_TRUE(played.empty()) << "waits for the stop report";
    inStopReport = true;
    host.notifier.SendStopReport();
    inStopReport = false;
    // The report only arms the timer; the item starts when that fires, outside the player's
    // callback.
    EXPECT_TRUE(played.empty());
    Elapse(100);
    EXPECT_THAT(played, ElementsAre(11u));
    sequencer->Stop(0);
}

TEST_F(LifecycleTest, StartWithNothingToPlayLeavesThePlayerAsItWas) {
    // Distinct non-zero values, so that a setting changed by Start and not put back would show.
    host.control.settingA = 4;
    host.control.settingB = 5;
    EXPECT_EQ(sequencer->Start(0), S_OK);  // stopped player, empty list
    EXPECT_EQ(sequencer->IsScanning(), 0);
    EXPECT_EQ(host.control.settingA, 4u);
    EXPECT_EQ(host.control.settingB, 5u);
    EXPECT_EQ(host.settings.scanSwitch, 0u);
    EXPECT_TRUE(host.errorSource.Sinks().empty());
    EXPECT_EQ(host.control.RefCount(), 0);
    EXPECT_EQ(RefCountOf(sequencer), 2u);
}

TEST_F(LifecycleTest, StartWhileASequenceRunsKeepsItGoingAndTheSavedSettings) {
    host.control.settingA = 4;
    host.control.settingB = 5;
    AddItems({Favorite("A", 11), Favorite("B", 12)});
    sequencer->Start(0);
    const ULONG running = RefCountOf(sequencer);
    // The second Start must not save the settings again: it would store whatever the running
    // sequence has set, and Stop would then restore that instead of 4 and 5. It also takes no
    // further references and does not play A again.
    EXPECT_EQ(sequencer->Start(1), S_OK);
    EXPECT_EQ(sequencer->IsScanning(), 1);
    EXPECT_EQ(RefCountOf(sequencer), running);
    EXPECT_EQ(host.errorSource.Sinks().size(), 1u);
    EXPECT_THAT(played, ElementsAre(11u));
    sequencer->Stop(0);
    EXPECT_EQ(host.control.settingA, 4u) << "the settings from before the first start";
    EXPECT_EQ(host.control.settingB, 5u);
}

// One way of calling Stop: keepPlaying is the argument, which the sinks also receive, and
// playerStops is whether the player is expected to be stopped.
struct StopCase {
    const char* name;
    DWORD keepPlaying;
    bool playerStops;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class StopTest : public SequencerTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, StopDropsTheItemsTellsTheSinksAndStopsThePlayerUnlessKeptPlaying) {
    const StopCase& c = GetParam();
    AddItems({Favorite("A", 11), Favorite("B", 12)});
    sequencer->Start(0);
    ASSERT_EQ(host.control.state, PLAYER_STATE_PLAYING);

    bool itemsGoneWhenTold = false;
    // Runs inside Stop, at the moment the sink is told. It records what GetItem returns then,
    // which a check after Stop could not tell apart from items dropped later.
    sink.onStopped = [&] {
        IPropertySet* item = reinterpret_cast<IPropertySet*>(1);
        sequencer->GetItem(0, &item);
        itemsGoneWhenTold = item == nullptr;
    };
    const size_t mark = host.log.Mark();
    EXPECT_EQ(sequencer->Stop(c.keepPlaying), S_OK);
    EXPECT_TRUE(itemsGoneWhenTold);
    // The argument is passed through to the sinks: Stop(1) gives "Sink.OnStopped(1)", Stop(0)
    // gives "Sink.OnStopped(0)".
    EXPECT_EQ(host.log.Count("Sink.OnStopped(" + std::to_string(c.keepPlaying) + ")"), 1u);
    const auto calls = host.log.TextsSince(mark);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "PlayerControl.Stop()"),
              c.playerStops ? 1 : 0);
    EXPECT_EQ(host.control.state, c.playerStops ? PLAYER_STATE_STOPPED : PLAYER_STATE_PLAYING);

    // A second Stop does nothing.
    const size_t again = host.log.Mark();
    sequencer->Stop(0);
    // The log stays empty, so neither the sinks nor the player hear of a Stop when no sequence is
    // running, although this one asks for the player to be stopped.
    EXPECT_THAT(host.log.TextsSince(again), IsEmpty());
}

// The lambda makes the case name the last part of the test name, as in "/KeepPlaying". Such names
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, StopTest,
                         ::testing::Values(StopCase{"KeepPlaying", 1, false},
                                           StopCase{"StopPlayer", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, AStopReportStillOnItsWayDoesNotCarryIntoTheNextSequence) {
    AddItems({Favorite("A", 11), Favorite("B", 12)});
    sequencer->Start(1);
    host.control.onStop = [this] { stopRequested = true; };  // reports come later
    sequencer->Next();                                       // asks for a stop to move on ...
    sequencer->Stop(1);  // ... but the user ends the sequence first
    // Stop dropped A and B, so the new sequence holds only C and D.
    AddItems({Favorite("C", 13), Favorite("D", 14)});
    // With the player stopped, Start plays C at once. On a playing one it would first ask for a
    // stop and wait for the report.
    host.control.state = PLAYER_STATE_STOPPED;
    sequencer->Start(1);
    ASSERT_THAT(played, ElementsAre(11u, 13u));
    // If the stop requested by the earlier Next were still expected, this report would be taken
    // for it and D, 14, would start after the timer.
    PlayerStopsByItself();  // C ended by itself: the sequence ends, nothing moves on
    Elapse(100);
    EXPECT_THAT(played, ElementsAre(11u, 13u));
    // The earlier Stop(1) was announced as OnStopped(1), so this one entry comes from C ending by
    // itself.
    EXPECT_EQ(host.log.Count("Sink.OnStopped(0)"), 1u);
}

TEST_F(LifecycleTest, ItemsAreCountedAnnouncedAndReadBack) {
    FakeItem* a = Favorite("A", 11);
    FakeItem* b = Favorite("B", 12);
    EXPECT_EQ(sequencer->AddItem(a), 1u);
    EXPECT_EQ(sequencer->AddItem(b), 2u);
    // AddItem returns the count after the call. A null item leaves it at 2 and is not announced.
    EXPECT_EQ(sequencer->AddItem(nullptr), 2u);
    EXPECT_THAT(host.log.TextsOfObject("Sink"),
                ElementsAre("Sink.OnItemAdded(A)", "Sink.OnItemAdded(B)"));
    // The list holds the only counted reference, so removing the item below brings the count to 0.
    EXPECT_EQ(a->RefCount(), 1);

    struct Case {
        LONG index;
        IPropertySet* expected;
    };
    // With no sequence running, -1 gives the first item just as 0 does. Other indexes outside the
    // list still return S_OK but set the pointer to null.
    for (const Case& c : {Case{-1, a}, Case{0, a}, Case{1, b}, Case{2, nullptr}, Case{100, nullptr},
                          Case{-2, nullptr}}) {
        IPropertySet* item = reinterpret_cast<IPropertySet*>(1);
        EXPECT_EQ(sequencer->GetItem(c.index, &item), S_OK);
        EXPECT_EQ(item, c.expected) << c.index;
    }
    EXPECT_EQ(a->RefCount(), 1) << "GetItem adds no reference";

    EXPECT_EQ(sequencer->RemoveItem(0), S_OK);
    EXPECT_EQ(a->RefCount(), 0);
    // An index past the end is accepted and removes nothing; B has moved up to index 0.
    EXPECT_EQ(sequencer->RemoveItem(5), S_OK);
    IPropertySet* first = nullptr;
    sequencer->GetItem(0, &first);
    EXPECT_EQ(first, b);
}

TEST_F(LifecycleTest, RemovingTheCurrentItemMakesTheNextMoveStartTheItemAfterIt) {
    AddItems({Favorite("A", 11), Favorite("B", 12), Favorite("C", 13)});
    sequencer->Start(1);
    sequencer->Next();
    Elapse(100);
    ASSERT_THAT(played, ElementsAre(11u, 12u));
    sequencer->RemoveItem(1);  // B, the current item
    // Removing index 1 leaves A at 0 and C at 1. A plain step from 1 would reach 2, past the end,
    // and wrap to A; the move has to land on 1 to play C.
    sequencer->Next();
    Elapse(100);
    EXPECT_THAT(played, ElementsAre(11u, 12u, 13u));
    sequencer->Stop(0);
}

TEST_F(LifecycleTest, SinksAreToldInOrderAndCanBeRemoved) {
    FakeSequencerSink second(host.log);
    sequencer->AddSink(&second);
    sequencer->AddSink(&second);  // once is enough
    sequencer->AddSink(nullptr);
    EXPECT_EQ(second.RefCount(), 1);

    AddItems({Favorite("A", 11)});
    // Both sinks log under the name "Sink", so one added item gives two entries.
    EXPECT_EQ(host.log.Count("Sink.OnItemAdded(A)"), 2u);
    const size_t mark = host.log.Mark();
    sequencer->Start(1);
    // Sinks hear of an item before the player gets it.
    const auto calls = host.log.TextsSince(mark);
    const auto started = std::find(calls.begin(), calls.end(), "Sink.OnItemStarted(A)");
    const auto handed =
        std::find(calls.begin(), calls.end(), "FavoritePlayer.PlayFavoriteById(11)");
    ASSERT_NE(started, calls.end());
    EXPECT_LT(started, handed);

    // Both interfaces work on one sink list: a sink added through either can be removed through
    // the other.
    IScanSequencerAdvise* advise = nullptr;
    sequencer->QueryInterface(IID_IScanSequencerAdvise, reinterpret_cast<void**>(&advise));
    EXPECT_EQ(advise->RemoveSink(&second), S_OK);
    EXPECT_EQ(second.RefCount(), 0);
    EXPECT_EQ(advise->AddSink(&second), S_OK);
    EXPECT_EQ(second.RefCount(), 1);
    // The second sink is a local of this test, so it has to leave the list before the test
    // returns, or the sequencer would keep a pointer to a dead object.
    EXPECT_EQ(sequencer->RemoveSink(&second), S_OK);
    EXPECT_EQ(second.RefCount(), 0);
    advise->Release();

    // An object that is no sink is not kept.
    FakeUnknown stranger(host.log, "Stranger");
    sequencer->AddSink(&stranger);
    EXPECT_EQ(stranger.RefCount(), 0);
    sequencer->Stop(0);
}

TEST_F(LifecycleTest, ASinkMayEndTheSequenceWhenAnItemStarts) {
    AddItems({Favorite("A", 11), Favorite("B", 12)});
    // Calls back into the sequencer while Start is still telling its sinks. Start has to notice
    // afterwards that the sequence is over and not hand A to the player.
    sink.onStarted = [this] { sequencer->Stop(1); };
    EXPECT_EQ(sequencer->Start(1), S_OK);
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(sequencer->IsScanning(), 0);
    EXPECT_EQ(host.control.RefCount(), 0);
}

TEST_F(LifecycleTest, UrlItemsAreOpenedAndPlayedInThePlayer) {
    FakeItem* bare = NewItem("bare");                   // neither a favorite nor a URL
    bare->SetTextBytes("URL", "rtsp://no-terminator");  // the text need not end in a NUL
    FakeItem* unknownProvider = NewItem("other");
    unknownProvider->SetUInt("InternalID", 5);
    unknownProvider->SetUInt("DataProvider", 2);
    FakeItem* noProvider = NewItem("noprovider");
    noProvider->SetUInt("InternalID", 6);
    AddItems({UrlItem("U", "http://example.test/a.ram"), bare, unknownProvider, noProvider});

    sequencer->Start(1);
    EXPECT_EQ(host.control.openedUrl, "http://example.test/a.ram");
    sequencer->Next();
    Elapse(100);
    EXPECT_EQ(host.control.openedUrl, "rtsp://no-terminator");
    // These two moves reach "other" and "noprovider", which have an InternalID but not provider 1.
    // Neither plays, so the Play count stays at 2, from the two URL items.
    for (int i = 0; i < 2; ++i) {
        sequencer->Next();
        Elapse(100);
    }
    EXPECT_TRUE(played.empty()) << "only provider 1 plays through the favorites manager";
    EXPECT_EQ(host.log.Count("PlayerControl.Play()"), 2u);

    host.control.openResult = E_FAIL;
    sequencer->Next();
    Elapse(100);  // back to U, which no longer opens
    EXPECT_EQ(host.log.Count("PlayerControl.Play()"), 2u) << "no play after a failed open";
    sequencer->Stop(0);
}

TEST_F(LifecycleTest, AFavoriteWithoutAManagerIsSkippedSilently) {
    // The manager is taken away before Start, so the favorite has nothing to play it; Start still
    // reports S_OK.
    environment.UnregisterSingleton(SID_FavoritesManager);
    AddItems({Favorite("A", 11)});
    EXPECT_EQ(sequencer->Start(1), S_OK);
    EXPECT_TRUE(played.empty());
    sequencer->Stop(0);
    // Puts the manager back, so that the environment ends the test as it began.
    environment.RegisterSingleton(SID_FavoritesManager, &favorites);
}

}  // namespace
