// The singleton binding with the host's singleton-manager library beside the executable.
#include <gtest/gtest.h>

#include "HostLibraries.h"
#include "binding/SingletonBinding.h"
#include "fakes/CallLog.h"
#include "fakes/FakeFavoritePlayer.h"
#include "fakes/FakeUnknown.h"
#include "favorites/ComponentIds.h"
#include "favorites/FavoritesInterfaces.h"
#include "favorites/HostComponents.h"
#include "mjplatform/windows.h"

namespace {

// The host's own view of its singleton manager.
ISingletonManager* HostSingletonManager() {
    // Loaded on the first call and not freed here, so the manager's address stays valid from one
    // test to the next.
    static HMODULE library = LoadLibraryA(BinPath("gwap3260.dll").c_str());
    auto entry = reinterpret_cast<GWGetSingletonManagerFn>(
        reinterpret_cast<void (*)()>(GetProcAddress(library, MJ_SINGLETON_MANAGER_ENTRY)));
    return entry != nullptr ? entry() : nullptr;
}

// Registers object_ under SID_FavoritesManager and lets it answer IID_IFavoritePlayer with
// player_. The registry holds one reference to object_ and none to player_, and the fakes count
// from zero, so after unregistering both counts must be back at 0.
class SingletonBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = HostSingletonManager();
        ASSERT_NE(host_, nullptr);
        object_.Answer(IID_IFavoritePlayer, &player_);
        ASSERT_EQ(host_->RegisterSingleton(SID_FavoritesManager, &object_), S_OK);
    }
    void TearDown() override {
        // The result is ignored because a test may already have removed the key, in which case
        // this call fails.
        host_->UnregisterSingleton(SID_FavoritesManager);
        EXPECT_EQ(object_.RefCount(), 0);
        EXPECT_EQ(player_.RefCount(), 0);
        EXPECT_FALSE(object_.OverReleased());
    }

    ISingletonManager* host_ = nullptr;
    // Declared before the fakes, which take it in their constructors: members are built in this
    // order and destroyed in reverse.
    CallLog log_;
    FakeUnknown object_{log_, "manager"};
    FakeFavoritePlayer player_{log_, "player"};
};

TEST_F(SingletonBindingTest, TheBindingReachesTheHostsManagerAndKeepsIt) {
    EXPECT_EQ(GetSingletonManager(), host_);
    // Asked twice, because the second call must give the same manager as the first.
    EXPECT_EQ(GetSingletonManager(), host_);
}

// Runs the two successful and the two failing kinds of lookup. A missing interface and an unknown
// key both give null, and then there is nothing to release.
TEST_F(SingletonBindingTest, LookupGivesTheInterfaceWithAReference) {
    struct Case {
        const char* name;
        const GUID* key;
        const IID* iid;
        IUnknown* expected;
    };
    const Case cases[] = {
        {"the object itself", &SID_FavoritesManager, &IID_IUnknown, &object_},
        {"an interface it hands out", &SID_FavoritesManager, &IID_IFavoritePlayer,
         static_cast<IFavoritePlayer*>(&player_)},
        {"an interface it lacks", &SID_FavoritesManager, &IID_IFavoritesManager, nullptr},
        {"a key nobody registered", &SID_ScanSequencer, &IID_IUnknown, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* found = static_cast<IUnknown*>(GetSingleton(*c.key, *c.iid));
        EXPECT_EQ(found, c.expected);
        if (found != nullptr) {
            // One reference for the registry (the object), one for the caller.
            const LONG expected = found == static_cast<IUnknown*>(&object_) ? 2 : 1;
            EXPECT_EQ(
                found == static_cast<IUnknown*>(&object_) ? object_.RefCount() : player_.RefCount(),
                expected);
            found->Release();
        }
    }
}

// Follows the count of the second object: 1 once registered, 2 after the lookup, 1 after the
// Release and 0 after unregistering. It is a local, so the registry must let go of it before the
// test ends.
TEST_F(SingletonBindingTest, ReRegisteringAKeyReleasesTheEarlierObject) {
    FakeUnknown replacement{log_, "replacement"};
    ASSERT_EQ(host_->RegisterSingleton(SID_FavoritesManager, &replacement), S_OK);
    EXPECT_EQ(object_.RefCount(), 0);
    EXPECT_EQ(GetSingleton(SID_FavoritesManager, IID_IUnknown), &replacement);
    replacement.Release();
    EXPECT_EQ(host_->UnregisterSingleton(SID_FavoritesManager), S_OK);
    EXPECT_EQ(replacement.RefCount(), 0);
    // The key is already gone, so removing it a second time reports E_FAIL.
    EXPECT_EQ(host_->UnregisterSingleton(SID_FavoritesManager), E_FAIL);
}

}  // namespace
