// Organizing the favorites: the Organize Favorites dialog on a working copy, and handing a folder
// to the sequencer.
#include <algorithm>
#include <new>
#include <vector>

#include "binding/SingletonBinding.h"
#include "dialogs/OrganizeDialog.h"
#include "favorites/ComponentIds.h"
#include "favorites/SequencerInterfaces.h"
#include "manager/FavoritesManager.h"
#include "manager/StoreUndo.h"
#include "mjplatform/crt.h"
#include "support/ByteBuffer.h"
#include "support/PropertyBag.h"

namespace {

// A sequencer item naming favorite by its record id; null when it cannot be made.
IPropertySet* NewSequencerItem(const Favorite& favorite) {
    PropertyBag* bag = PropertyBag::Create();
    if (bag == nullptr) {
        return nullptr;
    }
    bag->AddRef();
    ByteBuffer* title = ByteBuffer::Create();
    if (title == nullptr) {
        bag->Release();
        return nullptr;
    }
    title->AddRef();
    bag->SetUInt("InternalID", favorite.RecordId());
    title->SetData(favorite.title.Text(), static_cast<ULONG>(favorite.title.Length()) + 1);
    bag->SetText("title", title);
    bag->SetUInt("DataProvider", DATA_PROVIDER_FAVORITES);
    title->Release();
    return bag;
}

// Every item left in the list: a Start that failed keeps its items, and Stop drops them only
// from a running sequence.
void RemoveLeftoverItems(IScanSequencer* sequencer) {
    for (;;) {
        IPropertySet* item = nullptr;
        sequencer->GetItem(0, &item);
        if (item == nullptr) {
            return;
        }
        sequencer->RemoveItem(0);
    }
}

}  // namespace

HRESULT FavoritesManager::OrganizeFavorites(CMJWindow* window) {
    const bool dialogExisted = organizeDialog_ != nullptr;
    // Read now, so that a Cancel can write back what the file held.
    files_.Load();
    auto* copy = new (std::nothrow) FavoritesManager(true);
    if (copy == nullptr) {
        return S_OK;
    }
    copy->AddRef();
    copy->TakeStateFrom(*this);

    // ::OrganizeDialog: the class, not this manager's accessor of the same name.
    auto* dialog = static_cast<::OrganizeDialog*>(organizeDialog_);
    if (!dialogExisted) {
        dialog = new (std::nothrow)::OrganizeDialog(window, copy, &copy->Router());
        if (dialog == nullptr) {
            copy->Release();
            return S_OK;
        }
        SetOrganizeDialog(dialog, copy);
    }

    // A second call while the dialog runs only raises it (DoModal gives 0).
    const int result = dialog->DoModal();
    if (result == IDOK) {
        // What the dialog made is kept only when it reaches the disk.
        StoreUndo undo(store_, StoreUndo::Scope::Any);
        TakeStateFrom(*copy);
        Broadcast(EVENT_FAVORITES_CHANGED, nullptr);
        files_.writeFailed = 0;
        Save();
        if (files_.writeFailed) {
            undo.Restore();
            Broadcast(EVENT_FAVORITES_CHANGED, nullptr);
            ShowDiskError(window);
        }
    } else if (copy->files_.saves != 0) {
        // Commands inside the dialog saved the working copy; the file goes back to what the
        // user kept.
        Save();
    }

    if (!dialogExisted) {
        SetOrganizeDialog(nullptr, nullptr);
        delete dialog;
    }
    copy->Release();
    return S_OK;
}

HRESULT FavoritesManager::PlayFolder(const char* folder, int mode) {
    auto* sequencer =
        static_cast<IScanSequencer*>(GetSingleton(SID_ScanSequencer, IID_IScanSequencer));
    if (sequencer == nullptr) {
        return S_OK;
    }

    // Sorted by title without regard to case; equal titles keep store order.
    std::vector<Favorite*> favorites;
    ListPosition position = store_.GetFirstPosition();
    while (Favorite* favorite =
               store_.FindInFolder(&position, folder != nullptr ? folder : "", 0)) {
        favorites.push_back(favorite);
    }
    std::stable_sort(favorites.begin(), favorites.end(), [](const Favorite* a, const Favorite* b) {
        return _stricmp(a->title.Text(), b->title.Text()) < 0;
    });

    sequencer->Stop(0);
    RemoveLeftoverItems(sequencer);
    for (const Favorite* favorite : favorites) {
        if (IPropertySet* item = NewSequencerItem(*favorite)) {
            sequencer->AddItem(item);
            item->Release();
        }
    }
    sequencer->Start(static_cast<DWORD>(mode));
    sequencer->Release();
    return S_OK;
}
