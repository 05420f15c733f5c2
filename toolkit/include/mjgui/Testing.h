// Time for tests: a manual clock so that tests fire due timers and deliver posted messages
// without sleeping. Only tests and the host's headless modes call these.
#pragma once

#include "mjgui/Export.h"
#include "mjplatform/types.h"

// With the manual clock on, timers fire only from MJTestAdvanceClock; the real clock never
// fires them. Switching it on or off keeps every pending timer with its remaining time.
MJGUI_API void MJTestSetManualClock(BOOL manual);
MJGUI_API BOOL MJTestIsManualClock();
// Moves the manual clock forward and fires every timer that falls due, in order of due time
// (timers with the same due time in the order they were started). Timers started by a callback
// fire within the same call when they fall due before its end. Also reaps cancelled timers.
MJGUI_API void MJTestAdvanceClock(DWORD milliseconds);
// The manual clock's time in milliseconds since it was switched on.
MJGUI_API DWORD MJTestGetClock();
// Delivers every posted message, including messages posted while delivering, and reaps
// cancelled timers. Returns the number of messages delivered.
MJGUI_API int MJTestProcessPostedMessages();
// Number of posted messages waiting.
MJGUI_API int MJTestPendingPostedMessages();
