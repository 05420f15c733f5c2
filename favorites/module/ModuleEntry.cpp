// Load and unload of libfavorites.so, in this order:
//
//   load:   1. static initialisation: the toolkit is opened, then the access-path table and the
//              singleton-manager loader are constructed;
//           2. attach with the library's own module handle.
//   unload: 3. detach;
//           4. static teardown in reverse: the singleton-manager loader and the access-path table
//              go, then the toolkit is closed.
//
// All four steps are ELF constructor and destructor functions rather than C++ objects with
// destructors. Destructors of C++ objects run from exit handlers at process exit, before any
// .fini_array entry, which would put the teardown ahead of detach; constructor and destructor
// functions of one library always run by priority (lower first at load, reverse at unload), both
// at dlclose and at exit. Static initialisation takes the lowest priority open to programs so it
// precedes every other initialiser of the library; attach takes the default priority, so it
// follows them.
#include "AccessPathTable.h"
#include "ModuleState.h"
#include "mjgui/Gui.h"
#include "mjplatform/windows.h"

#ifndef GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT
#define GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 0x00000002
#endif

namespace {

HMODULE OwnModuleHandle() {
    static const char anchor = 0;
    HMODULE module = nullptr;
    GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        &anchor, &module);
    return module;
}

__attribute__((constructor(101))) void StaticInitialisation() {
    MJGuiInitialize(0);
    TheAccessPathTable();
    SingletonLoader();
}

__attribute__((constructor(65535))) void ProcessAttach() {
    ModuleMain(OwnModuleHandle(), MJ_PROCESS_ATTACH);
}

__attribute__((destructor(65535))) void ProcessDetach() {
    ModuleMain(ModuleHandle(), MJ_PROCESS_DETACH);
}

__attribute__((destructor(101))) void StaticTeardown() {
    DestroySingletonLoader();
    MJGuiTerminate();
}

}  // namespace
