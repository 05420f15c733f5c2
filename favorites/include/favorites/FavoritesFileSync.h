// Keeping the favorites file in step with other processes and machines that write it (a sync
// tool sharing the favorites directory), and the backups of it. Reached through the manager's
// QueryInterface under an identity of this plug-in's own; a host that never asks for it gets
// the file written over as before.
#pragma once

#include "favorites/InterfaceBase.h"

inline constexpr GUID IID_IFavoritesFileSync = {
    0x3C71A9E2, 0x5D08, 0x4B2F, {0x9E, 0x14, 0x6A, 0xB3, 0x20, 0xC7, 0x8D, 0x55}};

// What ReloadFavorites did.
enum : DWORD {
    FAVORITES_RELOAD_UNCHANGED = 0,  // the file holds what the manager last read or wrote
    FAVORITES_RELOAD_NOT_TAKEN = 1,  // missing, half written or not a preset file: kept as it was
    FAVORITES_RELOAD_TAKEN = 2,      // the favorites are the file's, merged with unsaved changes
    FAVORITES_RELOAD_WAITING = 3,    // the Organize dialog is open: taken when it closes
};

struct FavoritesBackupInfo {
    int number;     // 1 for the newest
    int favorites;  // favorites in it, folder markers left out; -1 when it does not read
    int64_t time;   // when the version it holds was replaced (seconds since 1970)
    char path[1024];
};

class IFavoritesFileSync : public IUnknown {
public:
    // 3: The directory of this machine's own (never the favorites directory) where what the
    // manager last saw of the file and the backups are kept. Until it is set, saves write the
    // file over without looking and keep no backups.
    virtual HRESULT STDMETHODCALLTYPE SetStateDirectory(const char* directory) = 0;
    // 4: The favorites file changed on disk: take its contents.
    virtual HRESULT STDMETHODCALLTYPE ReloadFavorites(DWORD* result) = 0;
    // 5: How many backups there are.
    virtual HRESULT STDMETHODCALLTYPE GetBackupCount(int* count) = 0;
    // 6: Backup number (1 for the newest); E_INVALIDARG when there is none.
    virtual HRESULT STDMETHODCALLTYPE GetBackup(int number, FavoritesBackupInfo* info) = 0;
    // 7: Puts backup number back as the favorites file (the file there is backed up first) and
    // takes it as a reload does; E_INVALIDARG when there is no such backup, E_FAIL when it does
    // not read whole or cannot be written.
    virtual HRESULT STDMETHODCALLTYPE RestoreBackup(int number) = 0;
    // 8: How many times since the last call a save or a reload merged changes that another
    // computer (or process) made into this manager's favorites.
    virtual HRESULT STDMETHODCALLTYPE TakeMergeNotice(int* merges) = 0;
};
