/*
 * Counts references and live objects with atomic operations, and deletes an object when its last
 * reference is released.
 */
#include "com/HostObject.h"

#include <atomic>

#include "mjplatform/windows.h"

namespace {

std::atomic<int> g_alive{0};

}  // namespace

int HostObject::AliveCount() {
    return g_alive.load();
}

HostObject::HostObject() {
    ++g_alive;
}

HostObject::~HostObject() {
    --g_alive;
}

ULONG HostObject::AddReference() {
    return static_cast<ULONG>(InterlockedIncrement(&count_));
}

ULONG HostObject::ReleaseReference() {
    // The new count is kept in a local, since count_ is gone once the object deletes itself.
    const LONG count = InterlockedDecrement(&count_);
    if (count == 0) {
        delete this;
    }
    return static_cast<ULONG>(count);
}
