// The one-shot 100 ms timer that moves the sequence on after the player's stop report, so that
// the player is never asked to open the next item from inside its own notification.
#pragma once

#include "mjgui/Timer.h"

class ScanSequencer;

class AdvanceTimer final : public CMJTimer {
public:
    static constexpr UINT kInterval = 100;

    // Starts pending. ownerField is the sequencer's timer field: cancelling the timer clears it
    // and hands the object to the toolkit, which deletes it.
    AdvanceTimer(ScanSequencer* sequencer, CMJTimer** ownerField)
        : CMJTimer(kInterval, MJTIMER_ONE_SHOT, ownerField), sequencer_(sequencer) {}

protected:
    void OnTimer() override;

private:
    ScanSequencer* sequencer_;
};
