// Loaded as a shared library, the resources expose the accessor by name and nothing else.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "favorites/FavoritesResources.h"

namespace {

class LoadedResources : public ::testing::Test {
protected:
    void SetUp() override {
        // RTLD_NOW resolves the library's undefined symbols at load, so a missing function fails
        // here and not in the middle of a test. RTLD_LOCAL keeps its symbols out of the global
        // scope, leaving handle_ as the way to reach them.
        handle_ = dlopen(MJ_RESOURCES_PROBE_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
    }
    void TearDown() override {
        // GoogleTest calls TearDown even after a fatal failure in SetUp, so the handle can still
        // be null here.
        if (handle_ != nullptr) {
            dlclose(handle_);
        }
    }
    void* handle_ = nullptr;
};

TEST_F(LoadedResources, AccessorIsFoundByItsExportName) {
    auto accessor =
        reinterpret_cast<MJGetModuleResourcesFn>(dlsym(handle_, MJ_MODULE_RESOURCES_EXPORT));
    ASSERT_NE(accessor, nullptr);
    const MJModuleResources* resources = accessor();
    ASSERT_NE(resources, nullptr);
    const MJStringResource* title = FindStringResource(resources, 58);
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->text, "My Favorites");
    EXPECT_NE(FindDialogResource(resources, 125), nullptr);
    EXPECT_NE(FindBitmapResource(resources, 121), nullptr);
}

TEST_F(LoadedResources, TablesStayHidden) {
    for (const char* name : {"kStringResources", "kDialogResources", "kBitmapResources",
                             "kBitmap121Png", "kBitmap121PngSize"}) {
        // dlsym returns null for a name that is not exported, which is the passing result.
        EXPECT_EQ(dlsym(handle_, name), nullptr) << name;
    }
}

}  // namespace
