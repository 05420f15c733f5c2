#include "sequencer/AdvanceTimer.h"

#include "sequencer/ScanSequencer.h"

namespace {

// The toolkit deletes a cancelled timer later and may look at its owner field then, when the
// sequencer that started it can be gone. So the field it is given lives as long as the program
// and never points at a timer; the sequencer keeps its own pointer and clears it itself.
CMJTimer* handedOverTimers = nullptr;

}  // namespace

AdvanceTimer::AdvanceTimer(ScanSequencer* sequencer)
    : CMJTimer(kInterval, MJTIMER_ONE_SHOT, &handedOverTimers), sequencer_(sequencer) {}

void AdvanceTimer::OnTimer() {
    // Done with this timer first: the advance may start the next one, or end the sequence and
    // with it the sequencer.
    SetPending(0);
    sequencer_->Advance(this);
}
