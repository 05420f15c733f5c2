// ImportUpdateFile reaches the favorites manager a host registered with its singleton manager.
#include <gtest/gtest.h>

#include "PluginHost.h"

namespace {

// A favorites manager that counts ImportUpdate calls and references.
class CountingManager final : public IFavoritesManager {
public:
    // Both accepted interfaces share one pointer and one count. A successful query adds a
    // reference that the caller must release; a refused one sets the output to null and leaves the
    // count alone.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IFavoritesManager)) {
            *out = this;
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
    // Reaching 0 destroys nothing, because the object is a member of the fixture and its count is
    // still read in TearDown.
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }

    HRESULT STDMETHODCALLTYPE ImportUpdate() override {
        ++imports;
        return S_OK;
    }

    // From here on the interface methods report through Unexpected(), so a call from the plug-in
    // to any of them fails the test in TearDown.
    HRESULT STDMETHODCALLTYPE GetFolderNames(PtrList*) override { return Unexpected(); }
    // The comma operator runs Unexpected() for its count and then yields the null pointer this
    // return type needs.
    ListPosition STDMETHODCALLTYPE GetFirstPosition() override { return Unexpected(), nullptr; }
    int STDMETHODCALLTYPE GetNextFavorite(ListPosition*, const char*, SharedString*,
                                          Favorite**) override {
        return Unexpected();
    }
    int STDMETHODCALLTYPE IsFavorite(Favorite*) override { return Unexpected(); }
    HRESULT STDMETHODCALLTYPE PlayFavorite(Favorite*, int) override { return Unexpected(); }
    HRESULT STDMETHODCALLTYPE ImportFavorites(CMJWindow*, const char*, int) override {
        return Unexpected();
    }
    HRESULT STDMETHODCALLTYPE OrganizeFavorites(CMJWindow*) override { return Unexpected(); }
    HRESULT STDMETHODCALLTYPE AddCurrentClip(CMJWindow*, IPlayer*, int) override {
        return Unexpected();
    }
    int STDMETHODCALLTYPE AddFavorite(const char*, const char*, const char*) override {
        return Unexpected();
    }
    HRESULT STDMETHODCALLTYPE AddFavoritesObserver(IUnknown*) override { return Unexpected(); }
    HRESULT STDMETHODCALLTYPE RemoveFavoritesObserver(IUnknown*) override { return Unexpected(); }
    int STDMETHODCALLTYPE RenameFolder(CMJWindow*, const char*, SharedString*) override {
        return Unexpected();
    }
    HRESULT STDMETHODCALLTYPE NewFolder(CMJWindow*, const char*) override { return Unexpected(); }
    HRESULT STDMETHODCALLTYPE ExportFolder(CMJWindow*, const char*) override {
        return Unexpected();
    }
    HRESULT STDMETHODCALLTYPE DeleteFolder(CMJWindow*, const char*) override {
        return Unexpected();
    }
    HRESULT STDMETHODCALLTYPE ExportFavorite(CMJWindow*, Favorite*) override {
        return Unexpected();
    }
    int STDMETHODCALLTYPE EditFavorite(CMJWindow*, Favorite**) override { return Unexpected(); }
    int STDMETHODCALLTYPE DeleteFavorite(Favorite*) override { return Unexpected(); }
    int STDMETHODCALLTYPE Load() override { return Unexpected(); }
    int STDMETHODCALLTYPE Save() override { return Unexpected(); }
    HRESULT STDMETHODCALLTYPE SetCurrentFolder(const char*) override { return Unexpected(); }
    const char* STDMETHODCALLTYPE GetCurrentFolder() override { return Unexpected(), nullptr; }
    HRESULT STDMETHODCALLTYPE LoadAllPresetFiles() override { return Unexpected(); }
    HRESULT STDMETHODCALLTYPE DeleteAllPresetFiles() override { return Unexpected(); }
    HRESULT STDMETHODCALLTYPE SetDirectory(const char*) override { return Unexpected(); }
    HRESULT STDMETHODCALLTYPE SetHostContext(IUnknown*) override { return Unexpected(); }
    HRESULT STDMETHODCALLTYPE ReleaseHostContext() override { return Unexpected(); }
    IPanel* STDMETHODCALLTYPE CreateVisualFavoritesWindow() override {
        return Unexpected(), nullptr;
    }
    HRESULT STDMETHODCALLTYPE PlayFolder(const char*, int) override { return Unexpected(); }

    // Starts at 0 because the fixture takes no reference for itself: the number is what the
    // singleton manager and the plug-in hold together.
    int references = 0;
    int imports = 0;
    int unexpected = 0;

private:
    // Counts instead of failing on the spot, so the caller gets an ordinary error result and the
    // test can run to its end.
    HRESULT Unexpected() {
        ++unexpected;
        return E_NOTIMPL;
    }
};

class ImportUpdateTest : public ::testing::Test {
protected:
    // The singleton manager comes from the library's own entry point, and the tests register
    // through that same object.
    void SetUp() override {
        auto entry = reinterpret_cast<GWGetSingletonManagerFn>(
            singletons_.Symbol(MJ_SINGLETON_MANAGER_ENTRY));
        ASSERT_NE(entry, nullptr);
        host_ = entry();
        ASSERT_NE(host_, nullptr);
        ASSERT_NE(plugin_.importUpdateFile, nullptr) << plugin_.error;
    }
    void TearDown() override {
        // Must happen while manager_ still exists, since the registration holds a pointer to it.
        // It also gives back the registration's reference, which is why 0 is expected next. The
        // result is ignored because some tests have nothing registered by now.
        host_->UnregisterSingleton(SID_FavoritesManager);
        EXPECT_EQ(manager_.references, 0);
        EXPECT_EQ(manager_.unexpected, 0);
    }

    // Declared first, so it is loaded before the plug-in and unloaded after it, and host_ stays
    // usable throughout TearDown.
    HostLibrary singletons_{BinPath("gwap3260.dll")};
    LoadedPlugin plugin_;
    ISingletonManager* host_ = nullptr;
    CountingManager manager_;
};

TEST_F(ImportUpdateTest, BeforeAManagerIsRegisteredItReturns0AndChangesNothing) {
    // The return value is 0 with or without a manager, so the import counter is what tells the two
    // apart.
    EXPECT_EQ(plugin_.importUpdateFile(0), 0);
    EXPECT_EQ(manager_.imports, 0);
    void* found = reinterpret_cast<void*>(0x1);
    // The failed lookup shows that the call did not register a manager of its own. The non-null
    // start value of found proves that GetSingleton clears its output.
    EXPECT_EQ(host_->GetSingleton(SID_FavoritesManager, IID_IFavoritesManager, &found), E_FAIL);
    EXPECT_EQ(found, nullptr);
}

TEST_F(ImportUpdateTest, WithARegisteredManagerItImportsOnceAndReleases) {
    ASSERT_EQ(host_->RegisterSingleton(SID_FavoritesManager, &manager_), S_OK);
    // This is the registration's own reference and the baseline for the check after the import.
    ASSERT_EQ(manager_.references, 1);
    // The argument is arbitrary: 12345 here and 0 below must give the same result.
    EXPECT_EQ(plugin_.importUpdateFile(12345), 0);
    EXPECT_EQ(manager_.imports, 1);
    EXPECT_EQ(manager_.references, 1);  // the reference of the lookup was given back
    EXPECT_EQ(plugin_.importUpdateFile(0), 0);
    // Going from 1 to 2 shows that each call looks up the manager and imports again, rather than
    // just the first.
    EXPECT_EQ(manager_.imports, 2);
}

TEST_F(ImportUpdateTest, AnObjectWithoutTheManagerInterfaceIsNotCalled) {
    // Answers IUnknown alone. Calling ImportUpdate on it would go through a method table that has
    // no such entry, so the plug-in has to respect the refused query.
    struct PlainObject final : IUnknown {
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
            *out = IsEqualGUID(iid, IID_IUnknown) ? this : nullptr;
            if (*out == nullptr) {
                return E_NOINTERFACE;
            }
            AddRef();
            return S_OK;
        }
        ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
        ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }
        int references = 0;
    } plain;
    // Registered under the manager's service ID, so the lookup finds an object and the missing
    // interface is the one thing that can stop the call.
    ASSERT_EQ(host_->RegisterSingleton(SID_FavoritesManager, &plain), S_OK);
    EXPECT_EQ(plugin_.importUpdateFile(0), 0);
    // Needed here and not left to TearDown: plain is a local that dies when the body ends, and the
    // singleton manager would be left with a dangling pointer.
    host_->UnregisterSingleton(SID_FavoritesManager);
    // Zero also shows that the refused lookup kept no reference.
    EXPECT_EQ(plain.references, 0);
}

}  // namespace
