// The one-shot 100 ms timer that moves the sequence on after the player's stop report, so that
// the player is never asked to open the next item from inside its own notification.
#pragma once

#include "mjgui/Timer.h"

class ScanSequencer;

class AdvanceTimer final : public CMJTimer {
public:
    static constexpr UINT kInterval = 100;

    // Starts pending. Cancelling it with SetPending(0) hands it to the toolkit, which deletes it
    // later from its message loop; the sequencer clears its own pointer to it.
    explicit AdvanceTimer(ScanSequencer* sequencer);

protected:
    void OnTimer() override;

private:
    ScanSequencer* sequencer_;
};
