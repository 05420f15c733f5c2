// mjrs3260.dll: the entry point hosts and modules call to get the resource manager.
#include "ResourceManager.h"

#define MJ_HOST_EXPORT extern "C" __attribute__((visibility("default")))

MJ_HOST_EXPORT HRESULT MJCreateInstance(void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = static_cast<IResourceManager*>(ResourceManager::Acquire());
    return S_OK;
}

// The calls the resource manager received since the library was loaded, one per line.
MJ_HOST_EXPORT const char* MJResourceManagerCallLog() {
    return ResourceManager::CallLog();
}
