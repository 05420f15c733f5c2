// Folder commands: renaming, creating and deleting folders, with the folder name dialog and the
// messages they show.
#include <vector>

#include "DialogResources.h"
#include "FavoritesManager.h"
#include "FolderNameDialog.h"
#include "ResourceMessage.h"
#include "mjplatform/crt.h"

namespace {

constexpr int kFolderMessageSize = 128;
constexpr int kDeleteMessageSize = 300;

void ShowFolderExists(CMJWindow* window) {
    ShowResourceMessage(window, kStringFolderExists, kFolderMessageSize, kStringFolderExistsCaption,
                        kFolderMessageSize, MB_OK | MB_ICONERROR);
}

// The name as a record will hold it: SetFolder drops white space at both ends.
SharedString StoredFolderName(const char* name) {
    SharedString trimmed(name);
    TrimBothEnds(trimmed);
    return trimmed;
}

// Every record of folder, markers included, in store order.
std::vector<Favorite*> RecordsOfFolder(FavoritesStore& store, const char* folder) {
    std::vector<Favorite*> records;
    ListPosition pos = store.HeadPosition();
    while (Favorite* record = store.FindInFolder(&pos, folder, 1)) {
        records.push_back(record);
    }
    return records;
}

}  // namespace

int FavoritesManager::RenameFolder(CMJWindow* window, const char* folder, SharedString* newName) {
    if (folder == nullptr) {
        return 0;
    }
    files_.Load();
    FolderNameDialog dialog(window, FolderNameDialog::kRenameMode, folder);
    SharedString name;
    for (;;) {
        if (dialog.DoModal() != IDOK) {
            return 1;
        }
        name = StoredFolderName(dialog.Name());
        // A change of letter case alone renames the folder to the new spelling.
        if (store_.FolderExists(name) && _stricmp(name, folder) != 0) {
            ShowFolderExists(window);
            continue;
        }
        break;
    }
    if (!store_.FolderExists(folder)) {
        return 0;
    }
    if (_stricmp(GetCurrentFolder(), folder) == 0) {
        SetCurrentFolder(name);
    }
    for (Favorite* record : RecordsOfFolder(store_, folder)) {
        record->SetFolder(name);
    }
    Save();
    Broadcast(EVENT_FAVORITES_CHANGED, nullptr);
    if (newName != nullptr) {
        *newName = name;
    }
    return 1;
}

HRESULT FavoritesManager::NewFolder(CMJWindow* window, const char* folder) {
    files_.Load();
    SharedString name;
    if (folder == nullptr) {
        FolderNameDialog dialog(window, FolderNameDialog::kNewFolderMode, nullptr);
        for (;;) {
            if (dialog.DoModal() != IDOK) {
                return S_OK;
            }
            name = StoredFolderName(dialog.Name());
            if (!store_.FolderExists(name)) {
                break;
            }
            ShowFolderExists(window);
        }
    } else {
        name = StoredFolderName(folder);
        // A record never has an empty folder.
        if (name.IsEmpty() || store_.FolderExists(name)) {
            return E_FAIL;
        }
    }
    Favorite marker;
    marker.SetFolder(name);
    if (store_.Append(marker) == nullptr) {
        return E_FAIL;
    }
    SetCurrentFolder(name);
    Save();
    Broadcast(EVENT_FAVORITES_CHANGED, nullptr);
    return S_OK;
}

HRESULT FavoritesManager::DeleteFolder(CMJWindow* window, const char* folder) {
    if (ShowResourceMessage(window, kStringDeleteFolderQuestion, kDeleteMessageSize,
                            kStringDeleteCaption, kDeleteMessageSize,
                            MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK ||
        folder == nullptr) {
        return S_OK;
    }
    const std::vector<Favorite*> records = RecordsOfFolder(store_, folder);
    if (records.empty()) {
        return S_OK;
    }
    for (Favorite* record : records) {
        store_.Delete(record);
    }
    if (store_.IsEmpty()) {
        // An empty store is never written, so the deleted favorites would come back from the
        // file; like a first start, it holds the default folder instead.
        char defaultFolder[kFolderLimit + 1];
        DefaultFolderName(defaultFolder, sizeof defaultFolder);
        Favorite marker;
        marker.SetFolder(defaultFolder);
        if (!marker.folder.IsEmpty()) {
            store_.Append(marker);
        }
    }
    Save();
    Broadcast(EVENT_FAVORITES_CHANGED, nullptr);
    return S_OK;
}
