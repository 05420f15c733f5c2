// Loading and unloading the plug-in as a host does: what reaches the host's resource manager.
#include <gtest/gtest.h>

#include "PluginHost.h"

namespace {

// Moves on by one character after a match, so overlapping matches count too: "aa" occurs twice in
// "aaa". The search is case-sensitive, so "UnregisterModule " does not count as "RegisterModule ".
size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST(ModuleLifecycle, AttachRegistersContainer34Then9WithTheModuleHandle) {
    HostLibrary resources(
        BinPath("mjrs3260.dll"));  // keeps the log readable after the plug-in unloads
    // Declared after resources, so it is also destroyed before it.
    LoadedPlugin plugin;
    ASSERT_NE(plugin.Module(), nullptr) << plugin.error;
    // Taken while the plug-in is loaded, because the text is needed again after Unload().
    const std::string handle = HandleText(plugin.Module());

    const std::string attached = ResourceManagerLog();
    EXPECT_NE(attached.find("Create host\nRegisterModule " + handle + " 34\nRegisterModule " +
                            handle + " 9\n"),
              std::string::npos)
        << attached;
    // The search above proves that the two lines are adjacent and in order; the count rules out a
    // third registration elsewhere in the log.
    EXPECT_EQ(Count(attached, "RegisterModule "), 2u) << attached;

    plugin.Unload();
    // Cutting off the part already seen leaves what unloading wrote, and comparing all of it makes
    // any extra line fail.
    const std::string detached = ResourceManagerLog().substr(attached.size());
    // The module was recorded once: one drop of its registrations, then the last Release.
    EXPECT_EQ(detached, "UnregisterModule " + handle + "\nRelease 0\nDestroy\n");
}

TEST(ModuleLifecycle, ResourcesOfThePluginAnswerThroughTheHostsResourceManager) {
    HostLibrary resources(BinPath("mjrs3260.dll"));
    LoadedPlugin plugin;
    ASSERT_NE(plugin.Module(), nullptr) << plugin.error;
    auto create = reinterpret_cast<MJCreateInstanceFn>(resources.Symbol(MJ_RESOURCE_MANAGER_ENTRY));
    ASSERT_NE(create, nullptr);
    void* created = nullptr;
    // Adds a reference to the manager the plug-in already uses, as the count of 1 after the
    // Release at the end shows.
    ASSERT_EQ(create(&created), S_OK);
    auto* manager = static_cast<IResourceManager*>(created);

    struct Case {
        // The high half is the container and the low half the string: 0x0022003A is string 0x3A in
        // container 34, and 0x0009003A the same string in container 9.
        DWORD id;
        const char* text;
    };
    // Container 0 is what the plug-in passes for IDs it gives with the high half 0xFFFF.
    for (const Case& c : {Case{0x0000003A, "My Favorites"}, Case{0x0022003A, "My Favorites"},
                          Case{0x0009003A, "My Favorites"}, Case{0x00090077, "Add to Favorites"},
                          Case{0x0022043D, "Edit Folder"}, Case{0x0022006F, ""}}) {
        SCOPED_TRACE(c.id);
        // The "x" matters for the case that expects empty text: it fails unless LoadString writes
        // a terminator. The expected result is the length without that terminator, 12 for "My
        // Favorites".
        char buffer[64] = "x";
        EXPECT_EQ(manager->LoadString(c.id, buffer, sizeof buffer),
                  static_cast<int>(std::string(c.text).size()));
        EXPECT_STREQ(buffer, c.text);
    }
    EXPECT_EQ(manager->Release(), 1u);  // the plug-in's reference remains
}

TEST(ModuleLifecycle, DetachReleasesTheResourceManagerAndUnloadsItsLibrary) {
    const std::string library = BinPath("mjrs3260.dll");
    // A copy loaded earlier would survive the plug-in and spoil the last check. For the same
    // reason this test holds no HostLibrary.
    ASSERT_FALSE(IsLibraryLoaded(library));
    {
        LoadedPlugin plugin;
        ASSERT_NE(plugin.Module(), nullptr) << plugin.error;
        EXPECT_TRUE(IsLibraryLoaded(library));
    }
    EXPECT_FALSE(IsLibraryLoaded(BinPath("libfavorites.so")));
    EXPECT_FALSE(IsLibraryLoaded(library));
}

TEST(ModuleLifecycle, OnlyTheEntryPointsAndTheResourceAccessorAreExported) {
    LoadedPlugin plugin;
    ASSERT_NE(plugin.Module(), nullptr) << plugin.error;
    EXPECT_NE(plugin.createClass, nullptr);
    EXPECT_NE(plugin.setAccessPath, nullptr);
    EXPECT_NE(plugin.importUpdateFile, nullptr);
    EXPECT_NE(plugin.Symbol("MJGetModuleResources"), nullptr);
    for (const char* hidden :
         {"BindResourceManager", "_Z19BindResourceManagerv", "_Z18LoadResourceStringjPci",
          "_Z19GetSingletonManagerv", "_Z10ModuleMainP11HINSTANCE__jPv"}) {
        // Symbols are looked up by linker name, so C++ functions are listed in mangled form:
        // _Z18LoadResourceStringjPci is LoadResourceString(unsigned int, char*, int).
        EXPECT_EQ(plugin.Symbol(hidden), nullptr) << hidden;
    }
}

TEST(ModuleLifecycle, SetDLLAccessPathAcceptsABlockAndNull) {
    LoadedPlugin plugin;
    ASSERT_NE(plugin.setAccessPath, nullptr) << plugin.error;
    // Each entry ends with a NUL and an empty entry closes the block. The second entry has no
    // equals sign and must not make the call fail.
    const char block[] = "DT_Common=/nowhere\0no equals sign\0\0";
    EXPECT_EQ(plugin.setAccessPath(block), 0);
    EXPECT_EQ(plugin.setAccessPath(nullptr), 0);
}

}  // namespace
