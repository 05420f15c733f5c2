// The favorites operations of one manager: each change is made, saved and announced here, and
// taken back when its save fails. The manager's slots, its dialogs and every host front end
// call them.
#pragma once

#include "favorites/FavoritesOperations.h"

class FavoritesManager;
class FavoritesStore;

class ManagerOperations final : public IFavoritesOperations {
public:
    explicit ManagerOperations(FavoritesManager& manager) : manager_(manager) {}
    ManagerOperations(const ManagerOperations&) = delete;
    ManagerOperations& operator=(const ManagerOperations&) = delete;

    // ---- IUnknown: the manager's
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // ---- IFavoritesOperations
    HRESULT STDMETHODCALLTYPE AddFavorite(const FavoriteEntry* entry, const char* folder,
                                          FavoritesResult* result) override;
    HRESULT STDMETHODCALLTYPE DeleteFavorite(Favorite* favorite, FavoritesResult* result) override;
    HRESULT STDMETHODCALLTYPE DeleteFolder(const char* folder, FavoritesResult* result) override;
    HRESULT STDMETHODCALLTYPE RenameFolder(const char* folder, const char* newName,
                                           FavoritesResult* result) override;
    HRESULT STDMETHODCALLTYPE NewFolder(const char* name, FavoritesResult* result) override;
    HRESULT STDMETHODCALLTYPE ListFolders(IFavoritesVisitor* visitor) override;
    HRESULT STDMETHODCALLTYPE ListFavorites(const char* folder,
                                            IFavoritesVisitor* visitor) override;
    HRESULT STDMETHODCALLTYPE FindFolder(const char* name, SharedString* spelling) override;
    HRESULT STDMETHODCALLTYPE ImportFile(const char* path, ImportPolicy policy,
                                         FavoritesResult* result) override;
    HRESULT STDMETHODCALLTYPE ImportEntries(const FavoriteEntry* entries, int count,
                                            const char* folder, ImportPolicy policy,
                                            FavoritesResult* result) override;
    HRESULT STDMETHODCALLTYPE ExportFolder(const char* folder, const char* path,
                                           FavoritesResult* result) override;
    HRESULT STDMETHODCALLTYPE ExportFavorite(Favorite* favorite, const char* path,
                                             FavoritesResult* result) override;

    // Merges the favorites of source into the store by policy: the core of every import. The
    // caller has made sure that no other import runs.
    void Merge(const FavoritesStore& source, ImportPolicy policy, FavoritesResult* result);
    // Adds a favorite made elsewhere (a dialog, the player's current clip) as it stands, by
    // the store's rules; a favorite the store holds already is a Duplicate.
    void AddRecord(Favorite& favorite, FavoritesResult* result);

private:
    FavoritesManager& manager_;
};
