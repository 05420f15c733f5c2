// Moving through a running sequence by hand: Next, Previous and GoTo, over items and over the
// clips of a presentation.
#include <gmock/gmock.h>

#include "SequencerFixture.h"

using ::testing::ElementsAre;

namespace {

class NavigationTest : public SequencerTest {
protected:
    void StartThree() {
        AddItems({Favorite("A", 11), Favorite("B", 12), Favorite("C", 13)});
        sequencer->Start(1);
    }
};

TEST_F(NavigationTest, PreviousOnTheFirstItemStartsItAgain) {
    StartThree();
    sequencer->Previous();
    Elapse(100);
    EXPECT_THAT(played, ElementsAre(11u, 11u));
    sequencer->Stop(0);
}

TEST_F(NavigationTest, NextOnTheLastItemStartsTheFirst) {
    StartThree();
    for (int i = 0; i < 3; ++i) {
        sequencer->Next();
        Elapse(100);
    }
    EXPECT_THAT(played, ElementsAre(11u, 12u, 13u, 11u));
    sequencer->Stop(0);
}

TEST_F(NavigationTest, PreviousStepsBackAndTheStepReturnsToForward) {
    StartThree();
    sequencer->Next();
    Elapse(100);
    sequencer->Next();
    Elapse(100);
    sequencer->Previous();
    Elapse(100);
    sequencer->Next();
    Elapse(100);
    EXPECT_THAT(played, ElementsAre(11u, 12u, 13u, 12u, 13u));
    sequencer->Stop(0);
}

TEST_F(NavigationTest, GoToStartsThatItemAndAnIndexPastTheEndStartsTheFirst) {
    StartThree();
    EXPECT_EQ(sequencer->GoTo(2), S_OK);
    Elapse(100);
    EXPECT_EQ(sequencer->GoTo(1), S_OK);
    Elapse(100);
    EXPECT_EQ(sequencer->GoTo(1), S_OK);  // repeats the current item
    Elapse(100);
    EXPECT_EQ(sequencer->GoTo(7), S_OK);
    Elapse(100);
    EXPECT_THAT(played, ElementsAre(11u, 13u, 12u, 12u, 11u));
    sequencer->Stop(0);
}

TEST_F(NavigationTest, MovesWhileIdleDoNothing) {
    AddItems({Favorite("A", 11)});
    EXPECT_EQ(sequencer->GoTo(0), E_FAIL);
    EXPECT_EQ(sequencer->Next(), S_OK);
    EXPECT_EQ(sequencer->Previous(), S_OK);
    Elapse(100);
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(host.log.Count("PlayerControl.Stop()"), 0u);
}

TEST_F(NavigationTest, MovesAskThePlayerToStopAndTheItemChangesOnlyAfterTheTimer) {
    StartThree();
    const size_t mark = host.log.Mark();
    sequencer->Next();
    // The player reported its stop from inside Stop; the sequencer only armed its timer.
    EXPECT_THAT(host.log.TextsSince(mark), ElementsAre("PlayerControl.Stop()"));
    Elapse(100);
    EXPECT_THAT(host.log.TextsSince(mark),
                ElementsAre("PlayerControl.Stop()", "Sink.OnItemStarted(B)",
                            "PlayerControl.GetState()", "FavoritePlayer.PlayFavoriteById(12)",
                            "PlayerControl.Open(favorite:12)", "PlayerControl.Play()"));
    sequencer->Stop(0);
}

TEST_F(NavigationTest, WithoutItemsOnAPlayingPresentationTheClipsAreStepped) {
    host.preferences.values[PREF_SCAN_SECONDS] = "10";
    host.control.state = PLAYER_STATE_PLAYING;
    host.control.clipCount = 3;
    host.control.currentClip = 0;

    sequencer->Start(0);
    EXPECT_EQ(host.control.currentClip, 1u);  // starting goes to the next clip
    EXPECT_EQ(host.log.Count("PlayerControl.Stop()"), 0u);

    // The scan time moves on to the next clip, and the last clip wraps to clip 0.
    EXPECT_EQ(PlayUntilStopRequest(0, 30000), 0u);
    EXPECT_EQ(host.control.currentClip, 0u);
    EXPECT_EQ(host.log.Count("PlayerControl.NextClip()"), 2u);
    EXPECT_EQ(host.log.Count("PlayerControl.GoToClip(0)"), 1u);

    sequencer->Previous();
    EXPECT_EQ(host.control.currentClip, 2u);  // back from clip 0 to the last
    sequencer->Previous();
    EXPECT_EQ(host.control.currentClip, 1u);
    EXPECT_EQ(sequencer->GoTo(2), S_OK);
    EXPECT_EQ(host.control.currentClip, 2u);
    EXPECT_EQ(sequencer->GoTo(3), S_OK);  // no such clip
    EXPECT_EQ(host.control.currentClip, 2u);
    sequencer->Next();
    EXPECT_EQ(host.control.currentClip, 0u);

    // Errors in clip mode are handled without moving.
    EXPECT_EQ(host.errorSource.SendError(E_FAIL), E_ABORT);
    Elapse(100);
    EXPECT_EQ(host.control.currentClip, 0u);
    EXPECT_EQ(host.log.Count("PlayerControl.Stop()"), 0u);
    EXPECT_TRUE(played.empty());

    sequencer->Stop(1);
    EXPECT_EQ(host.control.state, PLAYER_STATE_PLAYING);
}

}  // namespace
