// The plug-in loaded by a host whose directory has neither of the host's libraries.
#include <gtest/gtest.h>

#include "PluginHost.h"

namespace {

// Attach and the class factory must work with no resource manager available. The library check
// comes before any component is made, so it covers attach alone.
TEST(WithoutHostLibraries, AttachSucceedsAndTheComponentsAreCreated) {
    LoadedPlugin plugin;
    ASSERT_NE(plugin.Module(), nullptr);
    EXPECT_FALSE(IsLibraryLoaded(BinPath("mjrs3260.dll")));
    ASSERT_NE(plugin.createClass, nullptr);
    for (const CLSID* classId : {&CLSID_FavoritesManager, &CLSID_ScanSequencer}) {
        void* out = nullptr;
        ASSERT_EQ(plugin.createClass(classId, &out), S_OK);
        // A result of 0 shows that the factory handed out exactly one reference.
        EXPECT_EQ(static_cast<IUnknown*>(out)->Release(), 0u);
    }
}

TEST(WithoutHostLibraries, ImportUpdateFileReturns0WithoutASingletonManager) {
    LoadedPlugin plugin;
    ASSERT_NE(plugin.importUpdateFile, nullptr);
    EXPECT_EQ(plugin.importUpdateFile(0), 0);
    // The repeat checks that a failed lookup leaves nothing behind that changes the next call.
    EXPECT_EQ(plugin.importUpdateFile(0), 0);
}

TEST(WithoutHostLibraries, UnloadingNeverBoundIsClean) {
    LoadedPlugin plugin;
    ASSERT_NE(plugin.Module(), nullptr);
    // Unloading explicitly, rather than through the destructor, lets the check below run inside
    // the test.
    plugin.Unload();
    EXPECT_FALSE(IsLibraryLoaded(BinPath("libfavorites.so")));
}

}  // namespace
