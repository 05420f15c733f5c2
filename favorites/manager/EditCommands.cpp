// Editing one favorite through the Edit Favorite dialog.
#include "dialogs/DialogResources.h"
#include "dialogs/FavoriteDialog.h"
#include "dialogs/ResourceMessage.h"
#include "manager/FavoritesManager.h"
#include "manager/StoreUndo.h"
#include "support/DbcsText.h"

namespace {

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

int FavoritesManager::EditFavorite(CMJWindow* window, Favorite** favorite) {
    if (favorite == nullptr || !store_.Contains(*favorite)) {
        return 0;
    }
    Favorite copy(**favorite);
    PtrList names;
    GetFolderNames(&names);
    FavoriteDialog dialog(window, &copy, &names, FavoriteDialog::kEditMode);
    int changed = 0;
    // The dialog comes back with the user's entries until they are unique or cancelled.
    while (dialog.DoModal() == IDOK) {
        Favorite* edited = *favorite;
        if (!store_.Contains(edited)) {
            break;  // gone while the dialog was open
        }
        // Compare what the store would keep.
        copy.CutToLimits();
        Favorite* same = store_.FindDuplicate(&copy, 1, 1);
        if (same == edited) {
            break;  // nothing changed
        }
        if (same == nullptr && store_.FindDuplicateExcept(&copy, edited, 1, 0) == nullptr) {
            // A change that cannot be saved is taken back, the favorite and the current folder
            // as they were.
            StoreUndo undo(store_, StoreUndo::Scope::Any);
            const SharedString currentFolder(GetCurrentFolder());
            const int place = PlaceOf(store_, edited);
            store_.Remove(edited, 1);
            if (copy.dbcs == 0) {
                copy.dbcs = DbcsEnabled();
            }
            store_.Add(&copy, 0, 0, 0);
            Favorite* replacement = store_.FindDuplicate(&copy, 1, 1);
            SetCurrentFolder(replacement != nullptr ? replacement->folder.Text()
                                                    : copy.folder.Text());
            files_.writeFailed = 0;
            Save();
            if (files_.writeFailed) {
                undo.Restore();
                SetCurrentFolder(currentFolder);
                *favorite = RecordAt(store_, place);
                Broadcast(EVENT_FAVORITES_CHANGED, nullptr);
                ShowDiskError(window);
                break;
            }
            *favorite = replacement;
            Broadcast(EVENT_FAVORITES_CHANGED, nullptr);
            changed = 1;
            break;
        }
        ShowResourceMessage(window, kStringDuplicateFavorite, kMessageSize,
                            kStringDuplicateFavoriteCaption, kCaptionSize, MB_OK);
    }
    names.DeleteStrings();
    return changed;
}
