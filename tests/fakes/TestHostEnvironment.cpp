/*
 * Builds two small in-memory managers, one for resource strings and one for singletons, and
 * installs them through the binding's test seam for the lifetime of the environment object. Code
 * under test then reaches them through the binding, while the test reads back the requests and
 * lookups they have counted. The environment holds one reference to each manager and drops it
 * after unbinding them.
 */
#include "fakes/TestHostEnvironment.h"

#include <algorithm>
#include <cstring>

#include "binding/BindingTestSeam.h"
#include "favorites/FavoritesResources.h"

namespace {

// The count starts at 0, so whoever creates an object must call AddRef before anything calls
// Release; a Release at 0 would wrap the unsigned count and the object would not be deleted.
template <typename Interface>
class RefCounted : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (IsEqualGUID(iid, IID_IUnknown)) {
            *out = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++count_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The new count is copied to a local because count_ is gone once the object has deleted
        // itself.
        const ULONG remaining = --count_;
        if (remaining == 0) {
            delete this;
        }
        return remaining;
    }

protected:
    virtual ~RefCounted() = default;

private:
    ULONG count_ = 0;
};

}  // namespace

class TestHostEnvironment::ResourceManager final : public RefCounted<IResourceManager> {
public:
    HRESULT STDMETHODCALLTYPE RegisterModule(HMODULE, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UnregisterModule(HMODULE) override { return S_OK; }
    HBITMAP STDMETHODCALLTYPE LoadBitmap(DWORD) override { return nullptr; }
    int STDMETHODCALLTYPE LoadString(DWORD resourceId, char* buffer, int bufferSize) override {
        // Logged before the buffer check, so a request with an unusable buffer still shows up in
        // StringRequests.
        requests.push_back(resourceId);
        if (buffer == nullptr || bufferSize <= 0) {
            return 0;
        }
        // The table is searched by the low 16 bits alone: 0x00220005 and 0x00090005 both look up
        // 5.
        const MJStringResource* string = FindStringResource(static_cast<WORD>(resourceId & 0xFFFF));
        const char* text = string != nullptr ? string->text : "";
        // One byte is reserved for the NUL: a text of 10 bytes with bufferSize 4 copies 3 bytes
        // and returns 3. An unknown ID gives an empty text and 0.
        const size_t length = std::min(std::strlen(text), static_cast<size_t>(bufferSize - 1));
        std::memcpy(buffer, text, length);
        buffer[length] = '\0';
        return static_cast<int>(length);
    }

    std::vector<DWORD> requests;
};

class TestHostEnvironment::SingletonManager final : public RefCounted<ISingletonManager> {
public:
    ~SingletonManager() override {
        for (auto& entry : entries) {
            entry.second->Release();
        }
    }
    HRESULT STDMETHODCALLTYPE RegisterSingleton(REFGUID key, IUnknown* object) override {
        // Removing the earlier entry first keeps at most one object per key; a null object
        // therefore just unregisters the key.
        UnregisterSingleton(key);
        if (object != nullptr) {
            object->AddRef();
            entries.emplace_back(key, object);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UnregisterSingleton(REFGUID key) override {
        auto found = Find(key);
        if (found == entries.end()) {
            return E_FAIL;
        }
        // The pointer is saved because erase invalidates the iterator, and the entry is gone
        // before Release can run the object's destructor.
        IUnknown* object = found->second;
        entries.erase(found);
        object->Release();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSingleton(REFGUID key, REFIID iid, void** out) override {
        // Misses count as lookups too.
        ++lookups;
        *out = nullptr;
        auto found = Find(key);
        // QueryInterface adds the reference that the caller releases; an object lacking the
        // interface leads to its own error code, not E_FAIL from here.
        return found == entries.end() ? E_FAIL : found->second->QueryInterface(iid, out);
    }

    std::vector<std::pair<GUID, IUnknown*>> entries;
    int lookups = 0;

private:
    std::vector<std::pair<GUID, IUnknown*>>::iterator Find(REFGUID key) {
        return std::find_if(entries.begin(), entries.end(),
                            [&key](const auto& entry) { return IsEqualGUID(entry.first, key); });
    }
};

TestHostEnvironment::TestHostEnvironment()
    : resources_(new ResourceManager()), singletons_(new SingletonManager()) {
    resources_->AddRef();
    singletons_->AddRef();
    InstallResourceManagerForTesting(resources_);
    InstallSingletonManagerForTesting(singletons_);
}

TestHostEnvironment::~TestHostEnvironment() {
    // Both managers are unbound before the references are dropped, so the binding is not left
    // pointing at deleted objects.
    InstallSingletonManagerForTesting(nullptr);
    InstallResourceManagerForTesting(nullptr);
    resources_->Release();
    singletons_->Release();
}

void TestHostEnvironment::RegisterSingleton(REFGUID key, IUnknown* object) {
    singletons_->RegisterSingleton(key, object);
}

void TestHostEnvironment::UnregisterSingleton(REFGUID key) {
    singletons_->UnregisterSingleton(key);
}

const std::vector<DWORD>& TestHostEnvironment::StringRequests() const {
    return resources_->requests;
}

int TestHostEnvironment::SingletonLookups() const {
    return singletons_->lookups;
}
