// A small library for the loader tests to load. Like the plug-in, it asks for its own module
// handle while it is being loaded.
#include "mjplatform/windows.h"

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

const char anchor = 0;
HMODULE ownHandle = nullptr;

__attribute__((constructor)) void FindOwnHandle() {
    GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        &anchor, &ownHandle);
}

}  // namespace

EXPORT int MJTestModuleAnswer() {
    return 42;
}

EXPORT const void* MJTestModuleAddress() {
    return &anchor;
}

EXPORT HMODULE MJTestModuleOwnHandle() {
    return ownHandle;
}
