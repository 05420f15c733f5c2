// The toolkit's clock and its list of pending timers.
#pragma once

#include <cstdint>

#include "mjplatform/types.h"

namespace mjgui {

uint64_t NowMs();         // the current clock: manual when switched on, else monotonic
void RescheduleDriver();  // re-arms the real-time driver for the earliest pending timer
void FireDueTimers(uint64_t now);

}  // namespace mjgui
