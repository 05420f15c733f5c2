// A small library for the loader tests to load. Like the plug-in, it asks for its own module
// handle while it is being loaded, and may free another library while it is being unloaded.
#include "mjplatform/windows.h"

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

const char anchor = 0;
HMODULE ownHandle = nullptr;
HMODULE freeAtUnload = nullptr;
BOOL* freedAtUnload = nullptr;

__attribute__((constructor)) void FindOwnHandle() {
    GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        &anchor, &ownHandle);
}

__attribute__((destructor)) void FreeOtherLibrary() {
    if (freeAtUnload != nullptr) {
        *freedAtUnload = FreeLibrary(freeAtUnload);
    }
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

// When this library is unloaded, its unload hook frees other and stores FreeLibrary's result.
EXPORT void MJTestModuleFreeAtUnload(HMODULE other, BOOL* result) {
    freeAtUnload = other;
    freedAtUnload = result;
}
