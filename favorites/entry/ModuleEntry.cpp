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
// destructors: destructors of C++ objects run from exit handlers at process exit, before any
// .fini_array entry, which would put the teardown ahead of detach. Constructor and destructor
// functions run by priority (lower first at load, reverse at unload), both at dlclose and at
// exit, and those without a priority in link order after all prioritised ones. Static
// initialisation here takes the lowest priority open to programs, so it precedes every other
// initialiser of the library. Attach and detach (ModuleAttach.cpp) have no priority and sit in
// an archive linked after everything else, so attach follows the initialisers of every other
// object of the library (the string class's empty string among them) and detach precedes their
// teardown.
//
// At process exit the same functions run, but only after every exit handler: the static
// destructors of the host's libraries that attach loaded, and Qt's global objects, are gone by
// then. So detach and teardown then call into no other library and unload nothing
// (RtlDllShutdownInProgress tells them); the process takes what is left.
#include "binding/AccessPathTable.h"
#include "binding/ModuleState.h"
#include "mjgui/Gui.h"
#include "mjplatform/windows.h"

namespace {

__attribute__((constructor(101))) void StaticInitialisation() {
    MJGuiInitialize(0);
    TheAccessPathTable();
    SingletonLoader();
}

__attribute__((destructor(101))) void StaticTeardown() {
    // At process exit the singleton manager's library is finalised already and is left as it is.
    if (!RtlDllShutdownInProgress()) {
        DestroySingletonLoader();
    }
    // The toolkit knows for itself what it may still do at process exit.
    MJGuiTerminate();
}

}  // namespace
