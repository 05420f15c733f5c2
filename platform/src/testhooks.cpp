// Hooks through which tests make the platform misbehave or re-read its settings.
#include "mjplatform/testhooks.h"

#include "internal.h"

extern "C" {

void MJTestSetWriteFailureCountdown(int successes) {
    mjplatform::SetWriteFailureCountdown(successes);
}

void MJTestReloadEnvironment() {
    mjplatform::ReloadEnvironment();
}

}  // extern "C"
