#include "binding/ResourceBinding.h"

#include "binding/BindingTestSeam.h"
#include "binding/DLLAccess.h"
#include "binding/HostLibraryPath.h"
#include "favorites/HostComponents.h"

namespace {

// Plain module-level values: every use is on the host's user-interface thread.
DLLAccess* resourceLoader = nullptr;
IResourceManager* resourceManager = nullptr;
HMODULE registeredModule = nullptr;
// The loader of a resource manager that outlived our Release: its library must stay mapped while
// someone else still calls into it, so it is kept loaded for the rest of the process.
DLLAccess* retainedLoader = nullptr;

// A resource ID whose container half is 0xFFFF names the resource without a container.
DWORD NormalizeResourceId(DWORD resourceId) {
    return (resourceId & 0xFFFF0000u) == 0xFFFF0000u ? (resourceId & 0xFFFFu) : resourceId;
}

void DestroyLoader() {
    delete resourceLoader;
    resourceLoader = nullptr;
}

}  // namespace

void BindResourceManager() {
    if (resourceManager != nullptr) {
        return;
    }
    // A failed attempt left its loader behind; each attempt starts with a new one.
    DestroyLoader();
    char fileName[kHostPathSize];
    char fullPath[kHostPathSize];
    if (!HostLibraryFileName("mjrs", fileName)) {
        return;
    }
    resourceLoader = new DLLAccess();
    if (resourceLoader->Load(fileName, DT_Common) != DLLAccess::kNoError) {
        if (!PathInExecutableDirectory(fileName, fullPath) ||
            resourceLoader->Load(fullPath, DT_NotDef) != DLLAccess::kNoError) {
            return;
        }
    }
    auto create =
        ExportAs<MJCreateInstanceFn>(resourceLoader->GetSymbol(MJ_RESOURCE_MANAGER_ENTRY));
    if (create == nullptr) {
        return;
    }
    void* created = nullptr;
    create(&created);
    resourceManager = static_cast<IResourceManager*>(created);
}

void RegisterContainer(HMODULE module, DWORD container) {
    BindResourceManager();
    if (resourceManager == nullptr) {
        return;
    }
    resourceManager->RegisterModule(module, container);
    if (registeredModule == nullptr) {
        registeredModule = module;
    }
}

void ReleaseResourceManager() {
    if (resourceManager == nullptr) {
        // Also frees the loader of a binding attempt that failed.
        DestroyLoader();
        return;
    }
    if (registeredModule != nullptr) {
        resourceManager->UnregisterModule(registeredModule);
        registeredModule = nullptr;
    }
    const ULONG remaining = resourceManager->Release();
    resourceManager = nullptr;
    if (remaining == 0 || resourceLoader == nullptr) {
        // Destroying the loader unloads the library.
        DestroyLoader();
    } else {
        delete retainedLoader;
        retainedLoader = resourceLoader;
        resourceLoader = nullptr;
    }
}

int LoadResourceString(DWORD resourceId, char* buffer, int bufferSize) {
    BindResourceManager();
    if (resourceManager == nullptr) {
        return 0;
    }
    return resourceManager->LoadString(NormalizeResourceId(resourceId), buffer, bufferSize);
}

HBITMAP LoadResourceBitmap(DWORD resourceId) {
    BindResourceManager();
    if (resourceManager == nullptr) {
        return nullptr;
    }
    return resourceManager->LoadBitmap(NormalizeResourceId(resourceId));
}

IResourceManager* BoundResourceManager() {
    return resourceManager;
}

void InstallResourceManagerForTesting(IResourceManager* manager) {
    ReleaseResourceManager();
    if (manager != nullptr) {
        manager->AddRef();
        resourceManager = manager;
    }
}
