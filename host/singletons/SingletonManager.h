// The host's singleton manager: a registry of components by key GUID. One per process, created
// on first use; it holds a reference to every registered object until the key is unregistered
// or the library is unloaded.
#pragma once

#include <vector>

#include "HostComponents.h"

class SingletonManager final : public ISingletonManager {
public:
    static SingletonManager& Instance();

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

    std::vector<Entry> entries_;
};
