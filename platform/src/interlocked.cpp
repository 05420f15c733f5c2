// Atomic reference counts.
#include <atomic>

#include "mjplatform/windows.h"

// Steps a counter with sequentially consistent builtins and returns the new value, so a decrement
// from 1 yields 0.
static_assert(sizeof(LONG) == sizeof(std::atomic<LONG>));

extern "C" {

LONG InterlockedIncrement(LONG volatile* value) {
    return __atomic_add_fetch(value, 1, __ATOMIC_SEQ_CST);
}

LONG InterlockedDecrement(LONG volatile* value) {
    return __atomic_sub_fetch(value, 1, __ATOMIC_SEQ_CST);
}

}  // extern "C"
