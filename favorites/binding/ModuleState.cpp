#include "binding/ModuleState.h"

#include "binding/DLLAccess.h"
#include "binding/ResourceBinding.h"

namespace {

HMODULE moduleHandle = nullptr;
DLLAccess* singletonLoader = nullptr;

void Attach(HMODULE module) {
    BindResourceManager();
    // The first registration also records the module whose registrations detach drops.
    RegisterContainer(module, 34);
    RegisterContainer(module, 9);
    moduleHandle = module;
}

void Detach(bool processEnding) {
    // At process exit the resource manager's library has run its static destructors and may be
    // finalised already, and the registrations and the reference die with the process anyway.
    if (processEnding) {
        return;
    }
    // Without a resource manager this only frees what a failed binding left behind.
    ReleaseResourceManager();
}

}  // namespace

HMODULE ModuleHandle() {
    return moduleHandle;
}

DLLAccess* SingletonLoader() {
    if (singletonLoader == nullptr) {
        singletonLoader = new DLLAccess();
    }
    return singletonLoader;
}

void DestroySingletonLoader() {
    delete singletonLoader;
    singletonLoader = nullptr;
}

BOOL ModuleMain(HMODULE module, DWORD reason, LPVOID reserved) {
    switch (reason) {
        case MJ_PROCESS_ATTACH:
            Attach(module);
            break;
        case MJ_PROCESS_DETACH:
            Detach(reserved != nullptr);
            break;
        default:
            break;
    }
    return TRUE;
}
