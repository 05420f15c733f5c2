// Organizing the favorites: the Organize Favorites dialog on a working copy, editing one favorite
// through the Edit Favorite dialog, and renaming, creating and deleting folders with the folder
// name dialog and the messages they show.
#include <algorithm>
#include <new>
#include <vector>

#include "manager/OrganizeFlow.h"

#include "dialogs/DialogResources.h"
#include "dialogs/FavoriteDialog.h"
#include "dialogs/FolderNameDialog.h"
#include "dialogs/OrganizeDialog.h"
#include "dialogs/ResourceMessage.h"
#include "favorites/InterfacePtr.h"
#include "manager/FavoritesManager.h"
#include "manager/StoreUndo.h"
#include "mjplatform/crt.h"
#include "support/DbcsText.h"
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

constexpr int kMessageSize = 300;
constexpr int kCaptionSize = 64;

// How many records come before record in store order.
int PlaceOf(const FavoritesStore& store, const Favorite* record) {
    int place = 0;
    for (ListPosition pos = store.HeadPosition(); pos != nullptr; ++place) {
        if (store.Next(&pos) == record) {
            return place;
        }
    }
    return -1;
}

Favorite* RecordAt(const FavoritesStore& store, int place) {
    for (ListPosition pos = store.HeadPosition(); pos != nullptr; --place) {
        Favorite* record = store.Next(&pos);
        if (place == 0) {
            return record;
        }
    }
    return nullptr;
}

}  // namespace

HRESULT OrganizeFlow::OrganizeFavorites(CMJWindow* window) {
    const bool dialogExisted = manager_.organizeDialog_ != nullptr;
    // Read now, so that a Cancel can write back what the file held.
    manager_.files_.Load();
    // The working copy lives as long as the dialog works on it.
    const auto held =
        InterfacePtr<IFavoritesManager>::Share(new (std::nothrow) FavoritesManager(true));
    if (!held) {
        return S_OK;
    }
    auto* copy = static_cast<FavoritesManager*>(held.Get());
    copy->TakeStateFrom(manager_);

    // ::OrganizeDialog: the class, not the manager's accessor of the same name.
    auto* dialog = static_cast<::OrganizeDialog*>(manager_.organizeDialog_);
    if (!dialogExisted) {
        dialog = new (std::nothrow)::OrganizeDialog(window, copy, &copy->Router());
        if (dialog == nullptr) {
            return S_OK;
        }
        manager_.SetOrganizeDialog(dialog, copy);
    }

    // A second call while the dialog runs only raises it (DoModal gives 0).
    const int result = dialog->DoModal();
    if (result == IDOK) {
        // What the dialog made is kept only when it reaches the disk.
        StoreUndo undo(manager_.store_, StoreUndo::Scope::Any);
        manager_.TakeStateFrom(*copy);
        manager_.Broadcast(EVENT_FAVORITES_CHANGED, nullptr);
        if (manager_.files_.Save() == kSaveFailed) {
            undo.Restore();
            manager_.Broadcast(EVENT_FAVORITES_CHANGED, nullptr);
            manager_.ShowDiskError(window);
        }
    } else if (copy->files_.saves != 0) {
        // Commands inside the dialog saved the working copy; the file goes back to what the
        // user kept.
        manager_.Save();
    }

    if (!dialogExisted) {
        manager_.SetOrganizeDialog(nullptr, nullptr);
        delete dialog;
    }
    return S_OK;
}

int OrganizeFlow::EditFavorite(CMJWindow* window, Favorite** favorite) {
    if (favorite == nullptr || !manager_.store_.Contains(*favorite)) {
        return 0;
    }
    Favorite copy(**favorite);
    PtrList names;
    manager_.GetFolderNames(&names);
    FavoriteDialog dialog(window, &copy, &names, FavoriteDialog::kEditMode);
    int changed = 0;
    // The dialog comes back with the user's entries until they are unique or cancelled.
    while (dialog.DoModal() == IDOK) {
        Favorite* edited = *favorite;
        if (!manager_.store_.Contains(edited)) {
            break;  // gone while the dialog was open
        }
        // Compare what the store would keep.
        copy.CutToLimits();
        Favorite* same = manager_.store_.FindDuplicate(&copy, kCompareUrl, kCompareImage);
        if (same == edited) {
            break;  // nothing changed
        }
        if (same == nullptr &&
            manager_.store_.FindDuplicateExcept(&copy, edited, kCompareUrl, kAnyImage) == nullptr) {
            // A change that cannot be saved is taken back, the favorite and the current folder
            // as they were.
            StoreUndo undo(manager_.store_, StoreUndo::Scope::Any);
            const SharedString currentFolder(manager_.GetCurrentFolder());
            const int place = PlaceOf(manager_.store_, edited);
            manager_.store_.Remove(edited, kSilent);
            if (copy.dbcs == 0) {
                copy.dbcs = DbcsEnabled();
            }
            manager_.store_.Add(&copy, kNotFolderMarker, kAnnounce, kForReal);
            Favorite* replacement =
                manager_.store_.FindDuplicate(&copy, kCompareUrl, kCompareImage);
            manager_.SetCurrentFolder(replacement != nullptr ? replacement->folder.Text()
                                                             : copy.folder.Text());
            if (manager_.files_.Save() == kSaveFailed) {
                undo.Restore();
                manager_.SetCurrentFolder(currentFolder);
                *favorite = RecordAt(manager_.store_, place);
                manager_.Broadcast(EVENT_FAVORITES_CHANGED, nullptr);
                manager_.ShowDiskError(window);
                break;
            }
            *favorite = replacement;
            manager_.Broadcast(EVENT_FAVORITES_CHANGED, nullptr);
            changed = 1;
            break;
        }
        ShowResourceMessage(window, kStringDuplicateFavorite, kMessageSize,
                            kStringDuplicateFavoriteCaption, kCaptionSize, MB_OK);
    }
    names.DeleteStrings();
    return changed;
}

int OrganizeFlow::RenameFolder(CMJWindow* window, const char* folder, SharedString* newName) {
    if (folder == nullptr) {
        return 0;
    }
    manager_.files_.Load();
    FolderNameDialog dialog(window, FolderNameDialog::kRenameMode, folder);
    SharedString name;
    for (;;) {
        if (dialog.DoModal() != IDOK) {
            return 1;
        }
        name = StoredFolderName(dialog.Name());
        // A change of letter case alone renames the folder to the new spelling.
        if (manager_.store_.FolderExists(name) && _stricmp(name, folder) != 0) {
            ShowFolderExists(window);
            continue;
        }
        break;
    }
    if (!manager_.store_.FolderExists(folder)) {
        return 0;
    }
    FavoritesResult result;
    if (manager_.operations_.RenameFolder(folder, name, &result) != S_OK) {
        if (result.failure == FavoritesFailure::NotSaved) {
            manager_.ShowDiskError(window);
        }
        return 0;
    }
    if (newName != nullptr) {
        *newName = name;
    }
    return 1;
}

HRESULT OrganizeFlow::NewFolder(CMJWindow* window, const char* folder) {
    manager_.files_.Load();
    SharedString name;
    if (folder == nullptr) {
        FolderNameDialog dialog(window, FolderNameDialog::kNewFolderMode, nullptr);
        for (;;) {
            if (dialog.DoModal() != IDOK) {
                return S_OK;
            }
            name = StoredFolderName(dialog.Name());
            if (!manager_.store_.FolderExists(name)) {
                break;
            }
            ShowFolderExists(window);
        }
    } else {
        name = StoredFolderName(folder);
        // A record never has an empty folder.
        if (name.IsEmpty() || manager_.store_.FolderExists(name)) {
            return E_FAIL;
        }
    }
    FavoritesResult result;
    if (manager_.operations_.NewFolder(name, &result) != S_OK) {
        if (result.failure == FavoritesFailure::NotSaved) {
            manager_.ShowDiskError(window);
        }
        return E_FAIL;
    }
    return S_OK;
}

HRESULT OrganizeFlow::DeleteFolder(CMJWindow* window, const char* folder) {
    if (ShowResourceMessage(window, kStringDeleteFolderQuestion, kDeleteMessageSize,
                            kStringDeleteCaption, kDeleteMessageSize,
                            MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK ||
        folder == nullptr) {
        return S_OK;
    }
    FavoritesResult result;
    if (manager_.operations_.DeleteFolder(folder, &result) != S_OK &&
        result.failure == FavoritesFailure::NotSaved) {
        manager_.ShowDiskError(window);
        return MJ_E_FILE_IO;
    }
    return S_OK;
}
