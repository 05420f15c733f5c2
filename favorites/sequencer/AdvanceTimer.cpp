#include "AdvanceTimer.h"

#include "ScanSequencer.h"

void AdvanceTimer::OnTimer() {
    sequencer_->Advance();
    // Done: the toolkit clears the sequencer's field (unless the advance already replaced this
    // timer) and deletes the object later.
    SetPending(0);
}
