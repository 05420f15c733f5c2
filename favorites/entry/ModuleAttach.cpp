// Attach and detach of libfavorites.so, linked after every other object of the library so that
// they run after its static initialisation and before its static teardown (see ModuleEntry.cpp).
#include "binding/ModuleState.h"
#include "mjplatform/windows.h"
#include "store/RecordTeardown.h"

namespace {

HMODULE OwnModuleHandle() {
    static const char anchor = 0;
    HMODULE module = nullptr;
    GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        &anchor, &module);
    return module;
}

__attribute__((constructor)) void ProcessAttach() {
    ModuleMain(OwnModuleHandle(), MJ_PROCESS_ATTACH);
}

// Runs when the library is unloaded and at process exit. At exit it runs after the exit handlers,
// whose static destructors have finalised the libraries attach loaded; it then says so, as the
// loader of the original platform does with a non-null reserved argument.
__attribute__((destructor)) void ProcessDetach() {
    // Records of a store let go may still be freed beside: their code and texts must stay.
    WaitForRecordTeardowns();
    static char processEnding;
    ModuleMain(ModuleHandle(), MJ_PROCESS_DETACH,
               RtlDllShutdownInProgress() ? &processEnding : nullptr);
}

}  // namespace
