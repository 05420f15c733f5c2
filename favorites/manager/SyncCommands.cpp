// The favorites file kept in step with other writers, and its backups (IFavoritesFileSync).
#include <cstdio>

#include "manager/FavoritesManager.h"
#include "store/FileSnapshot.h"

// Entry points that check their arguments, pass the work to files_ and turn its outcome into an
// HRESULT. Backup numbers count from 1 through a list fetched afresh by each call, so a number is
// good only while that list stays the same. While the Organize dialog is open a reload is not run,
// only noted in reloadWaiting_.
HRESULT FavoritesManager::SetStateDirectory(const char* directory) {
    files_.SetStateDirectory(directory != nullptr ? directory : "");
    return S_OK;
}

// Returns S_OK even when nothing was reloaded; the outcome goes only to result, which may be null.
HRESULT FavoritesManager::ReloadFavorites(DWORD* result) {
    DWORD outcome = FAVORITES_RELOAD_WAITING;
    if (organizeDialog_ != nullptr) {
        // What the dialog produces is saved over the file when it closes, merged with the
        // file's new contents then; the reload waits until that is done.
        reloadWaiting_ = true;
    } else {
        switch (files_.Reload()) {
            case ReloadResult::kUnchanged:
                outcome = FAVORITES_RELOAD_UNCHANGED;
                break;
            case ReloadResult::kNotTaken:
                outcome = FAVORITES_RELOAD_NOT_TAKEN;
                break;
            case ReloadResult::kTaken:
                outcome = FAVORITES_RELOAD_TAKEN;
                break;
        }
    }
    if (result != nullptr) {
        *result = outcome;
    }
    return S_OK;
}

HRESULT FavoritesManager::GetBackupCount(int* count) {
    if (count == nullptr) {
        return E_POINTER;
    }
    *count = static_cast<int>(files_.Backups().List().size());
    return S_OK;
}

HRESULT FavoritesManager::GetBackup(int number, FavoritesBackupInfo* info) {
    if (info == nullptr) {
        return E_POINTER;
    }
    const std::vector<FavoritesBackup> backups = files_.Backups().List();
    if (number < 1 || number > static_cast<int>(backups.size())) {
        return E_INVALIDARG;
    }
    // Number 1 is backups[0]. The reference points into the local vector, which must stay alive
    // while it is used.
    const FavoritesBackup& backup = backups[static_cast<size_t>(number) - 1];
    *info = FavoritesBackupInfo();
    info->number = backup.number;
    info->time = static_cast<int64_t>(backup.time);
    // A path too long for the field is cut, but still ends in a null.
    std::snprintf(info->path, sizeof info->path, "%s", backup.path.Text());
    // Stays -1 when the backup cannot be read or parsed, which tells it from a readable one with 0
    // favorites; the call still gives S_OK.
    info->favorites = -1;
    std::string bytes;
    FavoritesStore store;
    if (ReadWholeFile(backup.path.Text(), &bytes) && FavoritesSync::ReadWhole(bytes, store)) {
        int favorites = 0;
        for (ListPosition position = store.HeadPosition(); position != nullptr;) {
            const Favorite* favorite = store.Next(&position);
            // Folder markers are records too: three favorites and two markers count as 3.
            favorites += favorite->IsFolderMarker() ? 0 : 1;
        }
        info->favorites = favorites;
    }
    return S_OK;
}

HRESULT FavoritesManager::RestoreBackup(int number) {
    const int count = static_cast<int>(files_.Backups().List().size());
    if (number < 1 || number > count) {
        return E_INVALIDARG;
    }
    // A number out of range has already given E_INVALIDARG, so E_FAIL means the restore itself
    // failed.
    return files_.RestoreBackup(number) ? S_OK : E_FAIL;
}

HRESULT FavoritesManager::TakeMergeNotice(int* merges) {
    // Checked before the take, so a null pointer leaves the count untouched.
    if (merges == nullptr) {
        return E_POINTER;
    }
    *merges = files_.TakeMergesFromElsewhere();
    return S_OK;
}
