// The resource binding with the host's resource-manager library beside the executable.
#include <gtest/gtest.h>

#include <string>

#include "HostLibraries.h"
#include "binding/AccessPathTable.h"
#include "binding/ModuleState.h"
#include "binding/ResourceBinding.h"
#include "favorites/HostComponents.h"
#include "mjgui/Bitmap.h"
#include "mjgui/Gui.h"
#include "mjplatform/windows.h"

namespace {

// The tests use this one path both to read the manager's log and to ask whether the library is
// still loaded.
const std::string kHostResourceManager = BinPath("mjrs3260.dll");

// Starts each test with the resources module registered under two containers and the manager
// bound, and ends it by releasing that binding, so no registration passes from one test to the
// next.
class ResourceBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(TestResourcesModule(), nullptr);
        // A container is the upper half of a resource id: 34 is 0x22, as in 0x0022003A, and 9 is
        // 0x09, as in 0x0009003A. Both numbers lead to the same module here.
        RegisterContainer(TestResourcesModule(), 34);
        RegisterContainer(TestResourcesModule(), 9);
        ASSERT_NE(BoundResourceManager(), nullptr);
    }
    // Some tests have already released the manager when this runs, so a release with nothing bound
    // has to be harmless.
    void TearDown() override { ReleaseResourceManager(); }

    static std::string Log() { return ResourceManagerLog(kHostResourceManager); }
};

// Checks the id on both sides of the binding: what the caller gets back, and what the manager's
// log says it was asked. 0xFFFF003A has to arrive as 0x0000003A, while any other upper half
// arrives unchanged even if nothing is registered under it.
TEST_F(ResourceBindingTest, StringsReachTheManagerWithAContainerHalfOf0xFFFFCleared) {
    struct Case {
        DWORD requested;
        const char* reaching;  // as the resource manager's log shows it
        const char* text;
    };
    const Case cases[] = {
        {0xFFFF003A, "LoadString 0x0000003A 64", "My Favorites"},
        {0x0009003A, "LoadString 0x0009003A 64", "My Favorites"},
        {0x0022003A, "LoadString 0x0022003A 64", "My Favorites"},
        {0x0022043E, "LoadString 0x0022043E 64", "There are no unique Favorites in this file."},
        {0x00090065, "LoadString 0x00090065 64", "Open &Visual Favorites"},
        {0xFFFE003A, "LoadString 0xFFFE003A 64", ""},  // only 0xFFFF is cleared
        {0x0005003A, "LoadString 0x0005003A 64", ""},  // no module under container 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reaching);
        // The filler shows that a failed lookup writes an empty string: if the buffer were left
        // alone, the two rows with no text would still read "untouched".
        char buffer[64] = "untouched";
        const int copied = LoadResourceString(c.requested, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, c.text);
        // The result counts characters without the terminator, so it is 12 for "My Favorites" and
        // 0 for a string that isn't found.
        EXPECT_EQ(copied, static_cast<int>(std::string(c.text).size()));
        // The log keeps earlier requests too, so the line is searched for anywhere in it. The
        // newline makes the match end right after the buffer size.
        EXPECT_NE(Log().find(std::string(c.reaching) + "\n"), std::string::npos) << Log();
    }
}

TEST_F(ResourceBindingTest, StringIsCutToTheBufferWithItsTerminator) {
    char buffer[5];
    // Five bytes hold four characters and the terminator, and the result is the number copied, 4,
    // not the full length of 12.
    EXPECT_EQ(LoadResourceString(0x0009003A, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "My F");
}

TEST_F(ResourceBindingTest, AttachRegistersBothContainersAndDetachDropsTheFirstModuleOnce) {
    // Drops the fixture's binding first, so that the registrations read below are the ones
    // ModuleMain makes.
    ReleaseResourceManager();
    HMODULE module = TestResourcesModule();
    ASSERT_EQ(ModuleMain(module, MJ_PROCESS_ATTACH), TRUE);
    EXPECT_EQ(ModuleHandle(), module);
    // Read before detach: the library is unloaded with the manager's last reference.
    char name[32];
    // The log shows module handles as "%p" prints them, so the expected text is built with the
    // same format.
    std::snprintf(name, sizeof name, "%p", static_cast<void*>(module));
    const std::string attached = Log();
    // One search string covers both lines, which also fixes their order: container 34 directly
    // followed by 9.
    EXPECT_NE(attached.find(std::string("RegisterModule ") + name + " 34\nRegisterModule " + name +
                            " 9\n"),
              std::string::npos)
        << attached;

    ASSERT_EQ(ModuleMain(module, MJ_PROCESS_DETACH), TRUE);
    EXPECT_EQ(BoundResourceManager(), nullptr);
    EXPECT_FALSE(IsLibraryLoaded(kHostResourceManager));
}

TEST_F(ResourceBindingTest, OnlyTheFirstRegisteredModuleIsDroppedAtRelease) {
    // The fixture registered the resources module; a second module registers afterwards.
    HMODULE other = LoadLibraryA(BinPath("gwap3260.dll").c_str());
    ASSERT_NE(other, nullptr);
    // Container 7 belongs to a different module than the fixture's two, so the log can tell which
    // module the release drops.
    RegisterContainer(other, 7);

    // Keep the library mapped past the release to read what reached it.
    HMODULE keep = LoadLibraryA(kHostResourceManager.c_str());
    ReleaseResourceManager();
    // Copied before the two FreeLibrary calls, since the log can only be read while its library is
    // mapped.
    const std::string log = Log();
    FreeLibrary(keep);
    FreeLibrary(other);

    char first[32];
    char second[32];
    std::snprintf(first, sizeof first, "%p", static_cast<void*>(TestResourcesModule()));
    std::snprintf(second, sizeof second, "%p", static_cast<void*>(other));
    // The three lines must be adjacent: the first module is unregistered, then the last reference
    // goes (count 0), and that destroys the manager.
    EXPECT_NE(log.find(std::string("UnregisterModule ") + first + "\nRelease 0\nDestroy\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find(std::string("UnregisterModule ") + second), std::string::npos) << log;
}

TEST_F(ResourceBindingTest, ReleaseUnloadsTheLibraryWithTheLastReference) {
    EXPECT_TRUE(IsLibraryLoaded(kHostResourceManager));
    ReleaseResourceManager();
    EXPECT_EQ(BoundResourceManager(), nullptr);
    EXPECT_FALSE(IsLibraryLoaded(kHostResourceManager));
    // A later request binds again.
    char buffer[64] = "";
    // The registrations went with the old manager, so the container has to be registered again
    // before id 0x0009003A can be found.
    RegisterContainer(TestResourcesModule(), 9);
    EXPECT_EQ(LoadResourceString(0x0009003A, buffer, sizeof buffer), 12);
}

// Bitmap calls need the GUI library running, so they stay between MJGuiInitialize and
// MJGuiTerminate, and the test deletes each bitmap it was given.
TEST_F(ResourceBindingTest, BitmapsComeFromTheModulesImages) {
    MJGuiInitialize(0);
    HBITMAP icon = LoadResourceBitmap(0x0009008E);
    ASSERT_NE(icon, nullptr);
    SIZE size{};
    EXPECT_TRUE(MJGetBitmapSize(icon, &size));
    EXPECT_GT(size.cx, 0);
    EXPECT_GT(size.cy, 0);
    MJDeleteBitmap(icon);

    // An upper half of 0xFFFF works for bitmaps as it does for strings. The strip must measure
    // exactly 44 * 16 = 704 by 16 pixels.
    HBITMAP strip = LoadResourceBitmap(0xFFFF0079);
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(MJGetBitmapSize(strip, &size));
    EXPECT_EQ(size.cx, 44 * 16);
    EXPECT_EQ(size.cy, 16);
    MJDeleteBitmap(strip);

    EXPECT_EQ(LoadResourceBitmap(0x00090001), nullptr);
    MJGuiTerminate();
}

// Doesn't use the fixture, whose SetUp would bind the host's own library before the search path
// could be changed.
TEST(ResourceBindingAccessPath, CommonDirectoryIsSearchedBeforeTheExecutablesDirectory) {
    const std::string common = MJ_TEST_COMMON_DIR;
    ASSERT_EQ(TheAccessPathTable().SetAccessPath("DT_Common", common.c_str()), 0);
    BindResourceManager();
    ASSERT_NE(BoundResourceManager(), nullptr);
    // rfind with position 0 matches only at the very start, so the log's first line has to be the
    // one naming the common copy.
    EXPECT_EQ(ResourceManagerLog(common + "/mjrs3260.dll").rfind("Create common\n", 0), 0u);
    EXPECT_FALSE(IsLibraryLoaded(kHostResourceManager));
    ReleaseResourceManager();
    EXPECT_FALSE(IsLibraryLoaded(common + "/mjrs3260.dll"));
    // Later tests in this process find the host's own library again.
    TheAccessPathTable().SetAccessPath("DT_Common", BinDirectory().c_str());
}

// Last in this file: the library stays loaded for the rest of the process.
using ResourceBindingLastTest = ResourceBindingTest;
// The alias gives this test a suite name of its own. GoogleTest runs a suite's tests together, so
// under the fixture's own name it would run before the access path test, which needs the host's
// library unloaded.
TEST_F(ResourceBindingLastTest, ReleaseKeepsTheLibraryWhileSomeoneElseHoldsTheManager) {
    HMODULE library = LoadLibraryA(kHostResourceManager.c_str());
    auto create = reinterpret_cast<MJCreateInstanceFn>(
        reinterpret_cast<void (*)()>(GetProcAddress(library, MJ_RESOURCE_MANAGER_ENTRY)));
    ASSERT_NE(create, nullptr);
    void* created = nullptr;
    ASSERT_EQ(create(&created), S_OK);
    auto* held = static_cast<IResourceManager*>(created);
    FreeLibrary(library);  // only the binding's load keeps the code mapped now

    // The binding gives up its reference while held still has one, so the manager survives and its
    // library must stay mapped for the calls below.
    ReleaseResourceManager();
    ASSERT_TRUE(IsLibraryLoaded(kHostResourceManager));
    char buffer[64] = "";
    EXPECT_EQ(held->LoadString(0x0009003A, buffer, sizeof buffer), 0);  // unregistered at release
    EXPECT_EQ(held->Release(), 0u);
}

}  // namespace
