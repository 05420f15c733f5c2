// The component the host talks to, its slot face: it owns the favorites store, knows the favorites
// directory, holds the host context and tells observers about changes. The favorites operations
// make every change; the flows (import and export, organizing, playing) carry out the slots
// that come with dialogs or with the player.
#pragma once

#include "favorites/FavoritesFileReport.h"
#include "favorites/FavoritesFileSync.h"
#include "favorites/FavoritesInterfaces.h"
#include "favorites/InterfacePtr.h"
#include "manager/ImportExportFlow.h"
#include "manager/ManagerOperations.h"
#include "manager/OrganizeFlow.h"
#include "manager/PlayFlow.h"
#include "mjgui/Router.h"
#include "store/FavoritesFiles.h"
#include "store/FavoritesStore.h"
#include "support/ObjectFramework.h"
#include "support/PtrMap.h"

class FavoritesManager final : public IFavoritesManager,
                               public ICommandTarget,
                               public IPlayerSiteSink,
                               public IFavoritePlayer,
                               public IFavoritesFileReport,
                               public IFavoritesFileSync,
                               public ObjectFramework,
                               private FavoritesFilesHost {
public:
    // A working copy (for the Organize dialog) never calls IFavoritesObserver sinks.
    explicit FavoritesManager(bool workingCopy = false);
    ~FavoritesManager() override;

    MJ_DELEGATE_IUNKNOWN

    // ---- IFavoritesManager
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

    // ---- ICommandTarget
    HRESULT STDMETHODCALLTYPE DoCommand(DWORD commandId) override;
    HRESULT STDMETHODCALLTYPE Request4(LPARAM argument) override;
    HRESULT STDMETHODCALLTYPE Request5(LPARAM argument) override;
    HRESULT STDMETHODCALLTYPE GetContextMenu(const POINT* screenPoint, HMENU* menu) override;
    HRESULT STDMETHODCALLTYPE Request7(LPARAM a, LPARAM b, LPARAM c) override;
    HRESULT STDMETHODCALLTYPE Request8(LPARAM argument) override;

    // ---- IPlayerSiteSink
    HRESULT STDMETHODCALLTYPE OnPlayerSiteChange(IPlayerSite* site, DWORD flag) override;

    // ---- IFavoritePlayer
    HRESULT STDMETHODCALLTYPE PlayFavoriteById(DWORD favoriteId) override;

    // ---- IFavoritesFileReport
    HRESULT STDMETHODCALLTYPE SetCopyDirectory(const char* directory) override;
    HRESULT STDMETHODCALLTYPE TakeDamageReport(FavoritesDamageReport* report) override;
    HRESULT STDMETHODCALLTYPE StartReading() override;

    // ---- IFavoritesFileSync
    HRESULT STDMETHODCALLTYPE SetStateDirectory(const char* directory) override;
    HRESULT STDMETHODCALLTYPE ReloadFavorites(DWORD* result) override;
    HRESULT STDMETHODCALLTYPE GetBackupCount(int* count) override;
    HRESULT STDMETHODCALLTYPE GetBackup(int number, FavoritesBackupInfo* info) override;
    HRESULT STDMETHODCALLTYPE RestoreBackup(int number) override;
    HRESULT STDMETHODCALLTYPE TakeMergeNotice(int* merges) override;

    // Sends code through the router and, unless this is a working copy, to every registered
    // IFavoritesObserver.
    void Broadcast(DWORD code, Favorite* favorite);
    // Copies other's directory, import busy flag, host context and records.
    void TakeStateFrom(FavoritesManager& other);

    // The Organize dialog while it is open, and the working copy it edits: imports go into the
    // copy meanwhile. Both null when no dialog is open.
    void SetOrganizeDialog(void* dialog, FavoritesManager* workingCopy) {
        organizeDialog_ = dialog;
        organizeCopy_ = workingCopy;
    }
    void* OrganizeDialog() const { return organizeDialog_; }

    CMJRouter& Router() { return router_; }
    FavoritesStore& Store() { return store_; }
    FavoritesFiles& Files() { return files_; }
    // The host's preferences, or empty.
    InterfacePtr<IPreferences> Preferences();
    // Tells the user over window that a change could not be saved.
    void ShowDiskError(CMJWindow* window);
    // The default folder's name ("My Favorites"); empty when it cannot be had.
    void DefaultFolderName(char* buffer, int size) override;

protected:
    void* FindInterface(REFIID iid) override;

private:
    // The flows carry out the slots of their kind on the manager's state.
    friend class ImportExportFlow;
    friend class OrganizeFlow;
    friend class PlayFlow;

    // ---- FavoritesFilesHost
    void LoadFavorites() override;
    void RememberCurrentFolder(const char* folder) override;
    void NotifyChanged() override;
    IPreferences* OpenPreferences() override;

    void ReleaseObservers();

    CMJRouter router_;
    int workingCopy_;
    FavoritesStore store_;
    FavoritesFiles files_;
    PtrMap observers_;  // observer identity -> its IFavoritesObserver, one reference each
    void* organizeDialog_ = nullptr;
    FavoritesManager* organizeCopy_ = nullptr;  // the working copy the Organize dialog edits
    InterfacePtr<IUnknown> hostContext_;
    ManagerOperations operations_{*this};
    ImportExportFlow importExport_{*this};
    OrganizeFlow organizing_{*this};
    PlayFlow playing_{*this};
    // A reload asked for while the Organize dialog was open, carried out when it closes.
    bool reloadWaiting_ = false;
};

// A new manager with reference count 0 through IFavoritesManager (the caller takes the first
// reference), or null when it cannot be allocated.
IUnknown* NewFavoritesManager();
