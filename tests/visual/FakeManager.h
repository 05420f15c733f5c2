// A favorites manager for the window's tests: a real store the test fills, the store slots
// answered from it, and every call recorded in the host's call log ("Manager.<slot>(...)").
// The command slots (dialogs, playing, importing and exporting) only record their arguments
// and return what the test set.
#pragma once

#include <string>
#include <vector>

#include "fakes/FakeObject.h"
#include "favorites/FavoritesInterfaces.h"
#include "store/FavoritesStore.h"

class FakeManager final : public IFavoritesManager, public FakeObject, private StoreOwner {
public:
    explicit FakeManager(CallLog& log, std::string name = "Manager");
    ~FakeManager();
    MJ_FAKE_IUNKNOWN(&IID_IFavoritesManager)

    // Fills the store: a favorite (image: its icon index text), or an empty folder.
    Favorite* Add(const char* title, const char* folder, const char* url = "http://a/",
                  const char* image = "");
    void AddFolder(const char* folder);
    // Tells the registered observers, as the manager does after a change.
    void Notify(DWORD code, Favorite* favorite = nullptr);
    FavoritesStore& Store() { return store_; }
    // The observers registered with slot 13 (one reference each).
    const std::vector<IFavoritesObserver*>& Observers() const { return observers_; }

    HRESULT STDMETHODCALLTYPE GetFolderNames(PtrList* names) override;
    ListPosition STDMETHODCALLTYPE GetFirstPosition() override;
    int STDMETHODCALLTYPE GetNextFavorite(ListPosition* position, const char* folder,
                                          SharedString* title, Favorite** favorite) override;
    int STDMETHODCALLTYPE IsFavorite(Favorite* favorite) override;
    HRESULT STDMETHODCALLTYPE PlayFavorite(Favorite* favorite, int sequenced) override;
    HRESULT STDMETHODCALLTYPE ImportUpdate() override;
    HRESULT STDMETHODCALLTYPE ImportFavorites(CMJWindow* window, const char* path,
                                              int updateMode) override;
    HRESULT STDMETHODCALLTYPE OrganizeFavorites(CMJWindow* window) override;
    HRESULT STDMETHODCALLTYPE AddCurrentClip(CMJWindow* window, IPlayer* player,
                                             int startAtPosition) override;
    int STDMETHODCALLTYPE AddFavorite(const char* title, const char* folder,
                                      const char* url) override;
    HRESULT STDMETHODCALLTYPE AddFavoritesObserver(IUnknown* observer) override;
    HRESULT STDMETHODCALLTYPE RemoveFavoritesObserver(IUnknown* observer) override;
    int STDMETHODCALLTYPE RenameFolder(CMJWindow* window, const char* folder,
                                       SharedString* newName) override;
    HRESULT STDMETHODCALLTYPE NewFolder(CMJWindow* window, const char* name) override;
    HRESULT STDMETHODCALLTYPE ExportFolder(CMJWindow* window, const char* folder) override;
    HRESULT STDMETHODCALLTYPE DeleteFolder(CMJWindow* window, const char* folder) override;
    HRESULT STDMETHODCALLTYPE ExportFavorite(CMJWindow* window, Favorite* favorite) override;
    int STDMETHODCALLTYPE EditFavorite(CMJWindow* window, Favorite** favorite) override;
    int STDMETHODCALLTYPE DeleteFavorite(Favorite* favorite) override;
    int STDMETHODCALLTYPE Load() override;
    int STDMETHODCALLTYPE Save() override;
    HRESULT STDMETHODCALLTYPE SetCurrentFolder(const char* folder) override;
    const char* STDMETHODCALLTYPE GetCurrentFolder() override;
    HRESULT STDMETHODCALLTYPE LoadAllPresetFiles() override;
    HRESULT STDMETHODCALLTYPE DeleteAllPresetFiles() override;
    HRESULT STDMETHODCALLTYPE SetDirectory(const char* path) override;
    HRESULT STDMETHODCALLTYPE SetHostContext(IUnknown* hostContext) override;
    HRESULT STDMETHODCALLTYPE ReleaseHostContext() override;
    IPanel* STDMETHODCALLTYPE CreateVisualFavoritesWindow() override;
    HRESULT STDMETHODCALLTYPE PlayFolder(const char* folder, int mode) override;

    // What slot 20 answers (1: the store changed), and what it does to the favorite first.
    int editResult = 0;
    std::string editedTitle;  // when not empty, the edit renames the favorite
    // Where SetCurrentFolder writes (preference 70), as the manager does through the host.
    IPreferences* preferences = nullptr;
    // The window argument and the player of the last command that took them.
    CMJWindow* lastWindow = nullptr;
    IPlayer* lastPlayer = nullptr;

private:
    void LoadFavorites() override {}
    void RememberCurrentFolder(const char*) override {}
    void NotifyChanged() override { Notify(EVENT_FAVORITES_CHANGED); }
    // The favorite's title, or "null" / "unknown" for pointers the store does not hold.
    std::string Describe(Favorite* favorite) const;

    FavoritesStore store_;
    std::vector<IFavoritesObserver*> observers_;
    std::vector<IUnknown*> observerKeys_;
    std::string currentFolder_;
};
