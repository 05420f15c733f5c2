#include "binding/SingletonBinding.h"

#include "binding/BindingTestSeam.h"
#include "binding/DLLAccess.h"
#include "binding/HostLibraryPath.h"
#include "binding/ModuleState.h"
#include "favorites/HostComponents.h"

namespace {

// Fetched once and kept for the life of the plug-in; never released.
ISingletonManager* singletonManager = nullptr;

void LoadSingletonLibrary(DLLAccess& loader) {
    char fileName[kHostPathSize];
    char fullPath[kHostPathSize];
    if (!HostLibraryFileName("gwap", fileName)) {
        return;
    }
    if (loader.Load(fileName, DT_NotDef) == DLLAccess::kNoError) {
        return;
    }
    if (PathInExecutableDirectory(fileName, fullPath)) {
        loader.Load(fullPath, DT_NotDef);
    }
}

}  // namespace

ISingletonManager* GetSingletonManager() {
    if (singletonManager != nullptr) {
        return singletonManager;
    }
    DLLAccess* loader = SingletonLoader();
    if (loader == nullptr) {
        return nullptr;
    }
    // A library that is already loaded but gave no manager last time is asked again rather than
    // refused as "already open".
    if (!loader->IsLoaded()) {
        LoadSingletonLibrary(*loader);
    }
    if (!loader->IsLoaded()) {
        return nullptr;
    }
    auto entry = ExportAs<GWGetSingletonManagerFn>(loader->GetSymbol(MJ_SINGLETON_MANAGER_ENTRY));
    if (entry != nullptr) {
        singletonManager = entry();
    }
    return singletonManager;
}

void* GetSingleton(REFGUID key, REFIID iid) {
    ISingletonManager* manager = GetSingletonManager();
    if (manager == nullptr) {
        return nullptr;
    }
    void* object = nullptr;
    manager->GetSingleton(key, iid, &object);
    return object;
}

void InstallSingletonManagerForTesting(ISingletonManager* manager) {
    singletonManager = manager;
}
