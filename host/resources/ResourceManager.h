// The host's resource manager: modules register under container numbers, and strings, bitmaps and
// dialog templates are looked up by resource ID in the registered module's embedded resources
// (read through the module's MJGetModuleResources export). It is also the toolkit's resource
// provider while it exists.
#pragma once

#include <atomic>
#include <vector>

#include "favorites/HostComponents.h"
#include "favorites/ModuleResources.h"

class ResourceManager final : public IResourceManager, public MJResourceProvider {
public:
    // The process's resource manager with one more reference, created when there is none.
    static ResourceManager* Acquire();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE RegisterModule(HMODULE module, DWORD container) override;
    HRESULT STDMETHODCALLTYPE UnregisterModule(HMODULE module) override;
    HBITMAP STDMETHODCALLTYPE LoadBitmap(DWORD resourceId) override;
    int STDMETHODCALLTYPE LoadString(DWORD resourceId, char* buffer, int bufferSize) override;

    const MJDialogTemplate* FindDialogTemplate(DWORD resourceId) override;
    bool FindBitmapData(DWORD resourceId, const BYTE** data, size_t* size) override;

    // One line per call that reached the slots above since the library was loaded, for tests of
    // what a module asks of its host ("RegisterModule <module> <container>", ...).
    static const char* CallLog();

private:
    struct Registration {
        HMODULE module;
        WORD container;
        const MJModuleResources* resources;
    };

    ResourceManager();
    ~ResourceManager();

    // The resources that answer for resourceId: those of the module registered under its
    // container, or for container 0 every registered module in registration order.
    template <typename Find>
    auto Lookup(DWORD resourceId, Find find) const -> decltype(find(nullptr, WORD{}));

    std::atomic<ULONG> refCount_{0};
    std::vector<Registration> registrations_;
};
