// A host environment for unit tests of plug-in code that fetches resource strings or host
// singletons, without loading libfavorites.so or the host's libraries.
//
// While a TestHostEnvironment exists:
//   - LoadResourceString answers from the plug-in's real string table (any container: 34, 9 or
//     none, through the binding's usual 0xFFFF normalisation); LoadResourceBitmap answers null;
//   - GetSingleton answers the objects registered here with RegisterSingleton (queried for the
//     interface asked, with a reference the caller releases), and null for other keys.
// Destroying it releases the registered objects and unbinds both managers again. Create at most
// one at a time, e.g. as a member of a test fixture:
//
//   class StoreTest : public ::testing::Test {
//   protected:
//       TestHostEnvironment host;
//   };
//   TEST_F(StoreTest, ...) { host.RegisterSingleton(SID_FavoritesManager, manager); ... }
//
// Link host_fakes (it brings favorites_binding and favorites_resources).
#pragma once

#include <vector>

#include "favorites/HostComponents.h"

class TestHostEnvironment {
public:
    TestHostEnvironment();
    ~TestHostEnvironment();
    TestHostEnvironment(const TestHostEnvironment&) = delete;
    TestHostEnvironment& operator=(const TestHostEnvironment&) = delete;

    // Registers object under key (one reference is taken; an earlier object of key is released).
    void RegisterSingleton(REFGUID key, IUnknown* object);
    void UnregisterSingleton(REFGUID key);

    // Resource IDs that reached the resource manager's string slot, in order (after the
    // binding's normalisation).
    const std::vector<DWORD>& StringRequests() const;
    // Number of singleton lookups (slot 7) so far.
    int SingletonLookups() const;

    class ResourceManager;
    class SingletonManager;

private:
    ResourceManager* resources_;
    SingletonManager* singletons_;
};
