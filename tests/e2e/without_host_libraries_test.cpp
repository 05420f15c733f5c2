// The plug-in loaded where neither of the host's libraries can be found: the plug-in and the two
// libraries it needs are copied into a fresh directory (the system search for a bare library name
// may look beside them), and this program sits in a directory of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PluginHost.h"

namespace {

namespace fs = std::filesystem;

fs::path NewDirectory(const char* name) {
    std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    return mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
}

class WithoutHostLibrariesTest : public ::testing::Test {
protected:
    void SetUp() override {
        libraries_ = NewDirectory("plugin");
        ASSERT_FALSE(libraries_.empty());
        for (const char* name : {"libfavorites.so", "libmjgui.so", "libmjplatform.so"}) {
            fs::copy_file(BinPath(name), libraries_ / name);
        }
        plugin_ = std::make_unique<LoadedPlugin>((libraries_ / "libfavorites.so").string());
        ASSERT_NE(plugin_->Module(), nullptr) << plugin_->error;
        ASSERT_NE(plugin_->createClass, nullptr);
    }
    void TearDown() override {
        plugin_.reset();
        fs::remove_all(libraries_);
        for (const fs::path& directory : favorites_) {
            fs::remove_all(directory);
        }
    }

    // A new favorites manager that loads its favorites from a new, empty directory.
    void LoadNewManager() {
        fs::path directory = NewDirectory("favorites");
        favorites_.push_back(directory);
        void* out = nullptr;
        EXPECT_EQ(plugin_->createClass(&CLSID_FavoritesManager, &out), S_OK);
        auto* manager = static_cast<IFavoritesManager*>(out);
        if (manager != nullptr) {
            manager->SetDirectory(directory.string().c_str());
            manager->Load();
            EXPECT_EQ(manager->Release(), 0u);
        }
    }

    fs::path libraries_;
    std::vector<fs::path> favorites_;
    std::unique_ptr<LoadedPlugin> plugin_;
};

TEST_F(WithoutHostLibrariesTest, StringRequestsGetNothingAndRetryUntilTheLibraryAppears) {
    EXPECT_FALSE(IsLibraryLoaded(BinPath("mjrs3260.dll")));
    // The host names a directory for common libraries, still without the resource manager.
    const fs::path common = NewDirectory("common");
    favorites_.push_back(common);
    const std::string block = "DT_Common=" + common.string() + std::string(2, '\0');
    ASSERT_EQ(plugin_->setAccessPath(block.c_str()), 0);

    // Loading favorites asks for the default folder's name, a resource string.
    LoadNewManager();
    LoadNewManager();
    EXPECT_FALSE(IsLibraryLoaded("mjrs3260.dll"));  // by its name, from wherever it came

    // The next request finds the library that has appeared there.
    fs::copy_file(BinPath("mjrs3260.dll"), common / "mjrs3260.dll");
    LoadNewManager();
    const std::string log = ResourceManagerLog((common / "mjrs3260.dll").string());
    EXPECT_EQ(log.rfind("Create host\n", 0), 0u) << log;
    EXPECT_NE(log.find("LoadString 0x0022003A"), std::string::npos) << log;
}

TEST_F(WithoutHostLibrariesTest, ComponentsAreCreatedAndImportUpdateFileDoesNothing) {
    for (const CLSID* classId : {&CLSID_FavoritesManager, &CLSID_ScanSequencer}) {
        void* out = nullptr;
        ASSERT_EQ(plugin_->createClass(classId, &out), S_OK);
        EXPECT_EQ(static_cast<IUnknown*>(out)->Release(), 0u);
    }
    ASSERT_NE(plugin_->importUpdateFile, nullptr);
    EXPECT_EQ(plugin_->importUpdateFile(0), 0);
    EXPECT_EQ(plugin_->importUpdateFile(0), 0);
}

TEST_F(WithoutHostLibrariesTest, UnloadingWithoutABindingIsClean) {
    const std::string path = (libraries_ / "libfavorites.so").string();
    plugin_->Unload();
    EXPECT_FALSE(IsLibraryLoaded(path));
}

}  // namespace
