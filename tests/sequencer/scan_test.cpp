// Scan mode: every item plays for the scan time, counted from the first position report while
// the player plays, and the sequence wraps around until it is stopped.
#include <gmock/gmock.h>

#include "SequencerFixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class ScanTest : public SequencerTest {};

// Four rounds over three items trace the wrap: after A come B, C, A and B. Each round starts its
// reports elsewhere, so the expected stops are 12000, 10000, 10500 and 17000. A clock that counted
// from position 0 would ask for the stop of the last round at 10000 instead.
TEST_F(ScanTest, EachItemPlaysTheScanTimeThenTheNextAndTheLastWrapsToTheFirst) {
    host.preferences.values[PREF_SCAN_SECONDS] = "10";
    AddItems({Favorite("A", 11), Favorite("B", 12), Favorite("C", 13)});

    ASSERT_EQ(sequencer->Start(0), S_OK);
    EXPECT_EQ(sequencer->IsScanning(), 1);
    ASSERT_THAT(played, ElementsAre(11u));  // a stopped player starts the first item at once

    // The scan time counts from the first report while playing, whatever its position.
    for (DWORD first : {2000u, 0u, 500u, 7000u}) {
        const size_t before = played.size();
        EXPECT_EQ(PlayUntilStopRequest(first, first + 30000), first + 10000) << first;
        // The move waits for the 100 ms timer, never the stop report itself.
        EXPECT_EQ(played.size(), before);
        // The two steps pin the timer from both sides: after 99 ms the old item is still the
        // latest one started, and one more millisecond starts exactly one new item.
        Elapse(99);
        EXPECT_EQ(played.size(), before);
        Elapse(1);
        EXPECT_EQ(played.size(), before + 1);
    }
    EXPECT_THAT(played, ElementsAre(11u, 12u, 13u, 11u, 12u));

    sequencer->Stop(0);
    EXPECT_EQ(sequencer->IsScanning(), 0);
    EXPECT_EQ(host.control.state, PLAYER_STATE_STOPPED);
    // Thirty more seconds after Stop show that no timer is left that could start another item.
    Elapse(30000);
    EXPECT_THAT(played, ElementsAre(11u, 12u, 13u, 11u, 12u));
}

TEST_F(ScanTest, PositionsWhileThePlayerIsNotPlayingDoNotStartTheScanClock) {
    host.preferences.values[PREF_SCAN_SECONDS] = "10";
    AddItems({Favorite("A", 11), Favorite("B", 12)});
    sequencer->Start(0);

    host.control.state = 2;  // buffering
    // A result of 0 means that no stop was requested over the whole range, here twice the scan
    // time of 10 s.
    EXPECT_EQ(PlayUntilStopRequest(0, 20000), 0u);
    host.control.state = PLAYER_STATE_PLAYING;
    // The clock starts at 20500, the first report in the playing state, so the stop is due at
    // 20500 + 10000 = 30500. The earlier reports must not count towards it.
    EXPECT_EQ(PlayUntilStopRequest(20500, 60000), 30500u);
    sequencer->Stop(0);
}

// The present flag keeps a preference that is missing apart from one that is there but empty,
// since value is "" in both cases.
struct ScanTimeCase {
    const char* name;
    bool present;
    const char* value;
    DWORD expectedMs;
};
// GoogleTest finds this by overload and prints the name of a failing case rather than the bytes of
// the struct.
void PrintTo(const ScanTimeCase& c, std::ostream* os) {
    *os << c.name;
}

class ScanTimeTest : public SequencerTest, public ::testing::WithParamInterface<ScanTimeCase> {};

TEST_P(ScanTimeTest, ScanTimeComesFromPreference66) {
    const ScanTimeCase& c = GetParam();
    if (c.present)
        host.preferences.values[PREF_SCAN_SECONDS] = c.value;
    AddItems({Favorite("A", 11), Favorite("B", 12)});
    sequencer->Start(0);
    // Reports come every 250 ms from 1000, and every expected time is a multiple of 250, so a
    // report falls exactly on the limit: five seconds end at 6000. The upper bound of 200000
    // leaves room for the longest case, which ends at 121000.
    EXPECT_EQ(PlayUntilStopRequest(1000, 200000, 250), 1000 + c.expectedMs);
    Elapse(100);
    EXPECT_THAT(played, ElementsAre(11u, 12u));
    sequencer->Stop(0);
}

// Missing, empty, zero and non-numeric values all fall back to 20 s. Text after a leading number
// is ignored, so "7 seconds" gives 7000.
INSTANTIATE_TEST_SUITE_P(Values, ScanTimeTest,
                         ::testing::Values(ScanTimeCase{"Missing", false, "", 20000},
                                           ScanTimeCase{"Empty", true, "", 20000},
                                           ScanTimeCase{"Zero", true, "0", 20000},
                                           ScanTimeCase{"NotANumber", true, "soon", 20000},
                                           ScanTimeCase{"Five", true, "5", 5000},
                                           ScanTimeCase{"TrailingText", true, "7 seconds", 7000},
                                           ScanTimeCase{"Large", true, "120", 120000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScanTest, WithoutPreferencesTheScanClockNeverStarts) {
    // This differs from a missing value: without the preferences interface even the 20 s default
    // does not apply, and the first item plays on.
    host.context.Answer(IID_IPreferences, nullptr);
    AddItems({Favorite("A", 11), Favorite("B", 12)});
    sequencer->Start(0);
    EXPECT_EQ(PlayUntilStopRequest(0, 60000), 0u);
    EXPECT_THAT(played, ElementsAre(11u));
    sequencer->Stop(0);
}

TEST_F(ScanTest, ScanSettingsAreSetDuringTheScanAndRestoredAfterIt) {
    // The values 7 and 9 differ from the 1 and 0 that a scan sets, so a restore cannot be mistaken
    // for settings that were left alone.
    host.control.settingA = 7;
    host.control.settingB = 9;
    AddItems({Favorite("A", 11)});

    sequencer->Start(0);
    EXPECT_EQ(host.control.settingA, 1u);
    EXPECT_EQ(host.control.settingB, 0u);
    EXPECT_EQ(host.settings.scanSwitch, 1u);

    // The mark is taken after Start, so only calls made by Stop can satisfy the list below. That
    // list fixes neither the order of the calls nor their number.
    const size_t mark = host.log.Mark();
    sequencer->Stop(1);
    EXPECT_EQ(host.control.settingA, 7u);
    EXPECT_EQ(host.control.settingB, 9u);
    EXPECT_EQ(host.settings.scanSwitch, 0u);
    const auto stopCalls = host.log.TextsSince(mark);
    EXPECT_THAT(stopCalls, ::testing::IsSupersetOf(
                               {"PlayerErrorSource.RemoveErrorSink(ptr)",
                                "PlayerControl.SetSettingA(7)", "PlayerControl.SetSettingB(9)",
                                "PlayerSettings.SetScanSwitch(0)", "Sink.OnStopped(1)"}));
}

TEST_F(ScanTest, PlayAllNeverTouchesTheScanSettings) {
    host.control.settingA = 7;
    host.control.settingB = 9;
    AddItems({Favorite("A", 11), Favorite("B", 12)});

    sequencer->Start(1);
    // The length makes the first item end near 5000, so the check covers a change of items as well
    // as start and stop.
    host.notifier.SendLength(5000);
    PlayUntilStopRequest(0, 10000);
    Elapse(100);
    sequencer->Stop(0);

    EXPECT_THAT(host.log.TextsOf({"SetSettingA", "SetSettingB", "SetScanSwitch"}), IsEmpty());
    EXPECT_EQ(host.control.settingA, 7u);
    EXPECT_EQ(host.control.settingB, 9u);
}

TEST_F(ScanTest, IsScanningOnlyWhileAScanRuns) {
    EXPECT_EQ(sequencer->IsScanning(), 0);
    AddItems({Favorite("A", 11)});
    sequencer->Start(1);
    EXPECT_EQ(sequencer->IsScanning(), 0);
    sequencer->Stop(0);

    // The same sequencer now runs a scan after a play-all run, so the answer has to follow the
    // mode of the latest start.
    AddItems({Favorite("B", 12)});
    sequencer->Start(0);
    EXPECT_EQ(sequencer->IsScanning(), 1);
    sequencer->Stop(0);
    EXPECT_EQ(sequencer->IsScanning(), 0);
}

}  // namespace
