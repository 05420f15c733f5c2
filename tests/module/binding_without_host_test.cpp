// The bindings when the host's libraries are not where the plug-in looks for them. This program
// is built into a directory of its own, away from <build>/bin and its host libraries.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "HostLibraries.h"
#include "binding/AccessPathTable.h"
#include "binding/ModuleState.h"
#include "binding/ResourceBinding.h"
#include "mjplatform/windows.h"

namespace {

namespace fs = std::filesystem;

// An empty directory of its own for each test, named as the "DT_Common" access path.
class BindingWithoutHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "binding-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        ASSERT_EQ(TheAccessPathTable().SetAccessPath("DT_Common", directory_.c_str()), 0);
    }
    void TearDown() override {
        ReleaseResourceManager();
        fs::remove_all(directory_);
    }

    // The copy finds its own dependencies already loaded, as they would be beside a host.
    void ProvideResourceManager() {
        ASSERT_NE(LoadLibraryA(BinPath("libmjgui.so").c_str()), nullptr);
        fs::copy_file(BinPath("mjrs3260.dll"), directory_ / "mjrs3260.dll");
    }

    fs::path directory_;
};

TEST_F(BindingWithoutHostTest, EveryStringRequestRetriesAndAnswersNothingUntilTheLibraryAppears) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        char buffer[64] = "kept";
        EXPECT_EQ(LoadResourceString(0xFFFF003A, buffer, sizeof buffer), 0);
        EXPECT_STREQ(buffer, "kept");
        EXPECT_EQ(LoadResourceBitmap(0x0009008E), nullptr);
        EXPECT_EQ(BoundResourceManager(), nullptr);
    }
    // Without a retry the library that now exists would never be found.
    ProvideResourceManager();
    RegisterContainer(TestResourcesModule(), 34);
    ASSERT_NE(BoundResourceManager(), nullptr);
    char buffer[64] = "";
    EXPECT_EQ(LoadResourceString(0xFFFF003A, buffer, sizeof buffer), 12);
    EXPECT_STREQ(buffer, "My Favorites");
    EXPECT_EQ(ResourceManagerLog((directory_ / "mjrs3260.dll").string()).rfind("Create host\n", 0),
              0u);
}

TEST_F(BindingWithoutHostTest, AttachAndDetachSucceedWithoutAResourceManager) {
    HMODULE module = TestResourcesModule();
    EXPECT_EQ(ModuleMain(module, MJ_PROCESS_ATTACH), TRUE);
    EXPECT_EQ(BoundResourceManager(), nullptr);
    EXPECT_EQ(ModuleMain(module, MJ_THREAD_ATTACH), TRUE);
    EXPECT_EQ(ModuleMain(module, MJ_THREAD_DETACH), TRUE);
    EXPECT_EQ(ModuleMain(module, MJ_PROCESS_DETACH), TRUE);
    EXPECT_EQ(BoundResourceManager(), nullptr);
}

TEST_F(BindingWithoutHostTest, DetachAfterAFailedAttachReleasesALaterBinding) {
    HMODULE module = TestResourcesModule();
    ModuleMain(module, MJ_PROCESS_ATTACH);
    ProvideResourceManager();
    char buffer[64] = "";
    EXPECT_EQ(LoadResourceString(0x0022003A, buffer, sizeof buffer), 0);  // bound, not registered
    ASSERT_NE(BoundResourceManager(), nullptr);
    const std::string library = (directory_ / "mjrs3260.dll").string();
    ModuleMain(module, MJ_PROCESS_DETACH);
    EXPECT_EQ(BoundResourceManager(), nullptr);
    EXPECT_FALSE(IsLibraryLoaded(library));
}

}  // namespace
