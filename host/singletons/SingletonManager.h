// The host's singleton manager: a registry of components by key GUID. One per process, created
// on first use; it holds a reference to every registered object until the key is unregistered
// or the library is unloaded (at process exit the references are simply kept).
#pragma once

#include <vector>

#include "favorites/HostComponents.h"

class SingletonManager final : public ISingletonManager {
public:
    static SingletonManager& Instance();
    // Releases every registered object and forgets the manager; the library's unload hook.
    static void DestroyInstance();

    // The manager lives as long as its library; counting references to it changes nothing.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE RegisterSingleton(REFGUID key, IUnknown* object) override;
    HRESULT STDMETHODCALLTYPE UnregisterSingleton(REFGUID key) override;
    HRESULT STDMETHODCALLTYPE GetSingleton(REFGUID key, REFIID iid, void** out) override;

private:
    struct Entry {
        GUID key;
        IUnknown* object;
    };

    SingletonManager() = default;
    ~SingletonManager();

    static SingletonManager* instance_;
    std::vector<Entry> entries_;
};
