// Play-all mode, the player's own stops, and playback errors in both modes.
#include <gmock/gmock.h>

#include "SequencerFixture.h"

using ::testing::ElementsAre;

namespace {

class PlayAllTest : public SequencerTest {};

TEST_F(PlayAllTest, EachItemPlaysUntilWithin100MsOfItsLength) {
    AddItems({Favorite("A", 11), Favorite("B", 12)});
    sequencer->Start(1);
    ASSERT_THAT(played, ElementsAre(11u));

    host.notifier.SendLength(30000);
    EXPECT_EQ(PlayUntilStopRequest(0, 40000, 100), 29900u);
    Elapse(100);
    EXPECT_THAT(played, ElementsAre(11u, 12u));

    host.notifier.SendLength(4050);
    EXPECT_EQ(PlayUntilStopRequest(0, 10000, 50), 3950u);
    Elapse(100);
    EXPECT_THAT(played, ElementsAre(11u, 12u, 11u));  // wrapped around
    sequencer->Stop(0);
}

TEST_F(PlayAllTest, ItemWithoutLengthPlaysUntilThePlayerStopsWhichEndsTheSequence) {
    AddItems({Favorite("A", 11), Favorite("B", 12), Favorite("C", 13)});
    sequencer->Start(1);
    host.notifier.SendLength(10000);
    ASSERT_EQ(PlayUntilStopRequest(0, 20000), 10000u);  // the first report at or past 9900
    Elapse(100);
    ASSERT_THAT(played, ElementsAre(11u, 12u));

    // B never reports a length: A's length must not cut it short.
    EXPECT_EQ(PlayUntilStopRequest(0, 600000, 1000), 0u);
    PlayerStopsByItself();
    EXPECT_EQ(host.log.Count("Sink.OnStopped(0)"), 1u);
    Elapse(1000);
    EXPECT_THAT(played, ElementsAre(11u, 12u));
    EXPECT_EQ(sequencer->IsScanning(), 0);
    IPropertySet* item = nullptr;
    sequencer->GetItem(0, &item);
    EXPECT_EQ(item, nullptr) << "the items are dropped when the sequence ends";
}

TEST_F(PlayAllTest, ANewItemOnABusyPlayerExpectsOneStopReportFromTheSwitch) {
    AddItems({Favorite("A", 11), Favorite("B", 12)});
    sequencer->Start(1);
    sequencer->Next();  // the player stops and reports it; the move waits for the timer
    host.control.state = PLAYER_STATE_PLAYING;  // ... but is busy again when the timer fires
    Elapse(100);
    ASSERT_THAT(played, ElementsAre(11u, 12u));

    host.notifier.SendStopReport();  // belongs to the switch to B
    EXPECT_EQ(host.log.Count("Sink.OnStopped(0)"), 0u);
    host.notifier.SendStopReport();  // B stopped: the sequence ends
    EXPECT_EQ(host.log.Count("Sink.OnStopped(0)"), 1u);
}

TEST_F(PlayAllTest, StateReportsOtherThanStopAreIgnored) {
    AddItems({Favorite("A", 11)});
    sequencer->Start(1);
    host.notifier.SendStateChange(PLAYER_STATE_STOPPED, 1);
    host.notifier.SendStateReport(0);
    EXPECT_EQ(host.log.Count("Sink.OnStopped(0)"), 0u);
    sequencer->Stop(0);
}

struct ErrorCase {
    const char* name;
    DWORD playAll;
    HRESULT error;
    HRESULT expected;  // what the host is told
    bool skips;        // the sequence moves to the next item
};
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class ErrorTest : public SequencerTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ErrorTest, ErrorsAreSwallowedAndSkippedExceptThePassThroughCodesOfPlayAll) {
    const ErrorCase& c = GetParam();
    AddItems({Favorite("A", 11), Favorite("B", 12)});
    sequencer->Start(c.playAll);
    ASSERT_EQ(host.errorSource.Sinks().size(), 1u);

    EXPECT_EQ(host.errorSource.SendError(c.error), c.expected);
    // The failing clip stops; a handled error moves on, one left to the host ends the sequence.
    PlayerStopsByItself();
    Elapse(100);
    if (c.skips) {
        EXPECT_THAT(played, ElementsAre(11u, 12u));
        EXPECT_EQ(host.log.Count("Sink.OnStopped(0)"), 0u);
    } else {
        EXPECT_THAT(played, ElementsAre(11u));
        EXPECT_EQ(host.log.Count("Sink.OnStopped(0)"), 1u);
    }
    sequencer->Stop(0);
    EXPECT_TRUE(host.errorSource.Sinks().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorTest,
    ::testing::Values(
        ErrorCase{"ScanSkipsAnyError", 0, MJ_HRESULT(0x80004005), E_ABORT, true},
        ErrorCase{"ScanSkipsFirstPassThroughCode", 0, MJ_HRESULT(0x80040057), E_ABORT, true},
        ErrorCase{"ScanSkipsSecondPassThroughCode", 0, MJ_HRESULT(0x800401CC), E_ABORT, true},
        ErrorCase{"PlayAllLeavesFirstCodeToHost", 1, MJ_HRESULT(0x80040057), S_OK, false},
        ErrorCase{"PlayAllLeavesSecondCodeToHost", 1, MJ_HRESULT(0x800401CC), S_OK, false},
        ErrorCase{"PlayAllSkipsOtherErrors", 1, MJ_HRESULT(0x80070002), E_ABORT, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayAllTest, AnErrorOnAStoppedPlayerSkipsThroughTheTimer) {
    AddItems({Favorite("A", 11), Favorite("B", 12)});
    sequencer->Start(0);
    host.control.state = PLAYER_STATE_STOPPED;
    EXPECT_EQ(host.errorSource.SendError(E_FAIL), E_ABORT);
    EXPECT_EQ(host.log.Count("PlayerControl.Stop()"), 0u) << "nothing to stop";
    Elapse(100);
    EXPECT_THAT(played, ElementsAre(11u, 12u));
    sequencer->Stop(0);
}

}  // namespace
