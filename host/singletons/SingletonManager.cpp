#include "SingletonManager.h"

#include <algorithm>

#include "mjplatform/windows.h"

namespace {

// The registry goes when the library is unloaded, releasing what it still holds. At process exit
// it stays: the components' libraries may have destroyed their static state by the time this
// hook runs, and the references die with the process.
__attribute__((destructor)) void DestroyManager() {
    if (!RtlDllShutdownInProgress()) {
        SingletonManager::DestroyInstance();
    }
}

}  // namespace

SingletonManager* SingletonManager::instance_ = nullptr;

SingletonManager& SingletonManager::Instance() {
    if (instance_ == nullptr) {
        instance_ = new SingletonManager;
    }
    return *instance_;
}

void SingletonManager::DestroyInstance() {
    delete instance_;
    instance_ = nullptr;
}

SingletonManager::~SingletonManager() {
    // Taken out of the registry first: a component's destructor may look other components up.
    std::vector<Entry> entries;
    entries.swap(entries_);
    for (Entry& entry : entries) {
        entry.object->Release();
    }
}

HRESULT SingletonManager::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    if (IsEqualGUID(iid, IID_IUnknown)) {
        *out = static_cast<ISingletonManager*>(this);
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

HRESULT SingletonManager::RegisterSingleton(REFGUID key, IUnknown* object) {
    if (object == nullptr) {
        UnregisterSingleton(key);
        return S_OK;
    }
    object->AddRef();
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [&key](const Entry& e) { return IsEqualGUID(e.key, key); });
    if (found == entries_.end()) {
        entries_.push_back({key, object});
        return S_OK;
    }
    IUnknown* previous = found->object;
    found->object = object;
    previous->Release();
    return S_OK;
}

HRESULT SingletonManager::UnregisterSingleton(REFGUID key) {
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [&key](const Entry& e) { return IsEqualGUID(e.key, key); });
    if (found == entries_.end()) {
        return E_FAIL;
    }
    IUnknown* object = found->object;
    entries_.erase(found);
    object->Release();
    return S_OK;
}

HRESULT SingletonManager::GetSingleton(REFGUID key, REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [&key](const Entry& e) { return IsEqualGUID(e.key, key); });
    if (found == entries_.end()) {
        return E_FAIL;
    }
    return found->object->QueryInterface(iid, out);
}
