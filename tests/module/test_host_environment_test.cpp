// The test host environment other suites use in place of the host's libraries.
#include "fakes/TestHostEnvironment.h"

#include <gtest/gtest.h>

#include "binding/ResourceBinding.h"
#include "binding/SingletonBinding.h"
#include "fakes/CallLog.h"
#include "fakes/FakeFavoritePlayer.h"
#include "favorites/ComponentIds.h"
#include "favorites/FavoritesInterfaces.h"

namespace {

// Checks that strings behave here as with the real manager: an upper half of 0xFFFF is cleared,
// the text is cut to the size given, and an id without a string gives "" and 0.
TEST(TestHostEnvironment, StringsComeFromThePluginsStringTable) {
    TestHostEnvironment host;
    struct Case {
        DWORD id;
        int size;
        const char* text;
    };
    // The disk error text has 102 characters, so its row needs more than 64 bytes. A size of 3
    // leaves room for "My" and the terminator.
    const Case cases[] = {
        {0x0022003A, 64, "My Favorites"},
        {0xFFFF003A, 64, "My Favorites"},
        {0x0009006B, 64, "Sca&n Favorites in %s"},
        {0x00220441, 128,
         "There was an error writing to the disk.  Check that it has space available and is not "
         "write-protected."},
        {0x0009003A, 3, "My"},
        {0x0022006F, 64, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        char buffer[128] = "x";
        EXPECT_EQ(LoadResourceString(c.id, buffer, c.size),
                  static_cast<int>(std::string(c.text).size()));
        EXPECT_STREQ(buffer, c.text);
    }
    // Requests are recorded in call order as they arrive after the binding, so the second row's
    // 0xFFFF003A shows up as 0x0000003A.
    EXPECT_EQ(host.StringRequests().front(), 0x0022003Au);
    EXPECT_EQ(host.StringRequests()[1], 0x0000003Au);
}

TEST(TestHostEnvironment, SingletonsAreTheRegisteredObjectsAndGoAwayWithTheEnvironment) {
    CallLog log;
    FakeFavoritePlayer player(log);
    {
        // Lives in an inner scope so that its destructor runs before the checks on player below.
        TestHostEnvironment host;
        EXPECT_EQ(GetSingleton(SID_FavoritesManager, IID_IFavoritePlayer), nullptr);
        host.RegisterSingleton(SID_FavoritesManager, &player);
        void* found = GetSingleton(SID_FavoritesManager, IID_IFavoritePlayer);
        EXPECT_EQ(found, static_cast<IFavoritePlayer*>(&player));
        // One reference belongs to the environment and one to this lookup.
        EXPECT_EQ(player.RefCount(), 2);
        static_cast<IUnknown*>(found)->Release();
        EXPECT_EQ(GetSingleton(SID_ScanSequencer, IID_IUnknown), nullptr);
        // Lookups that found nothing count too: one before the registration, one that succeeded
        // and one for an unknown key.
        EXPECT_EQ(host.SingletonLookups(), 3);
    }
    // The environment's destructor has released the last reference, exactly once.
    EXPECT_EQ(player.RefCount(), 0);
    EXPECT_FALSE(player.OverReleased());
    EXPECT_EQ(BoundResourceManager(), nullptr);
}

}  // namespace
