// Hooks for tests only: make the platform misbehave on purpose.
#pragma once

#include "mjplatform/types.h"

extern "C" {

// After `successes` more successful _write calls, every further _write fails with ENOSPC until
// the countdown is reset with -1 (the default: never fail).
MJPLATFORM_API void MJTestSetWriteFailureCountdown(int successes);
// Re-reads MJ_ACP and MJ_DECIMAL so that a test can switch the code page or the decimal separator.
MJPLATFORM_API void MJTestReloadEnvironment();

}  // extern "C"
