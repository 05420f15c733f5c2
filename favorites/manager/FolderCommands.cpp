// Folder commands: renaming, creating and deleting folders, with the folder name dialog and the
// messages they show.
#include "dialogs/DialogResources.h"
#include "dialogs/FolderNameDialog.h"
#include "dialogs/ResourceMessage.h"
#include "manager/FavoritesManager.h"
#include "mjplatform/crt.h"
#include "support/FileObject.h"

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

}  // namespace

// Cancelling the dialog also returns 1, but leaves newName untouched. 0 means that the folder is
// null or gone, or that the rename failed.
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
        // Trimmed before the check, or " Rock" would pass as new and then end up in an existing
        // "Rock". When renaming "jazz", the entry "Jazz " becomes "Jazz" and is let through, while
        // an existing "Rock" brings the message and the dialog again.
        name = StoredFolderName(dialog.Name());
        // A change of letter case alone renames the folder to the new spelling.
        if (store_.FolderExists(name) && _stricmp(name, folder) != 0) {
            ShowFolderExists(window);
            continue;
        }
        break;
    }
    // Checked after the dialog because the store can change while a modal dialog is open.
    if (!store_.FolderExists(folder)) {
        return 0;
    }
    FavoritesResult result;
    if (operations_.RenameFolder(folder, name, &result) != S_OK) {
        // Only a change that could not be saved is shown to the user; other failures just return
        // 0.
        if (result.failure == FavoritesFailure::NotSaved) {
            ShowDiskError(window);
        }
        return 0;
    }
    if (newName != nullptr) {
        *newName = name;
    }
    return 1;
}

// With a null folder the dialog asks until the name is new, and cancelling gives S_OK. A given
// name is tried once without asking, and an empty or existing one gives E_FAIL.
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
    FavoritesResult result;
    if (operations_.NewFolder(name, &result) != S_OK) {
        if (result.failure == FavoritesFailure::NotSaved) {
            ShowDiskError(window);
        }
        return E_FAIL;
    }
    return S_OK;
}

HRESULT FavoritesManager::DeleteFolder(CMJWindow* window, const char* folder) {
    if (ShowResourceMessage(window, kStringDeleteFolderQuestion, kDeleteMessageSize,
                            kStringDeleteCaption, kDeleteMessageSize,
                            MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK ||
        folder == nullptr) {
        return S_OK;
    }
    FavoritesResult result;
    // Only an unsaved deletion is reported as an error. Any other failure, like a cancelled
    // question or a null folder, ends in S_OK.
    if (operations_.DeleteFolder(folder, &result) != S_OK &&
        result.failure == FavoritesFailure::NotSaved) {
        ShowDiskError(window);
        return MJ_E_FILE_IO;
    }
    return S_OK;
}
