// The Visual Favorites window's commands (2000 to 2016), carried out by the manager, and the
// enabled state of the commands that need a clip in the player.
#include "favorites/Favorite.h"
#include "favorites/FavoritesOperations.h"
#include "favorites/InterfacePtr.h"
#include "mjgui/MessageBox.h"
#include "visual/AddButtonWrapper.h"
#include "visual/InterfaceParts.h"
#include "visual/OptionsButtonWrapper.h"
#include "visual/TreeWrapper.h"
#include "visual/VisualFavoritesWindow.h"
#include "visual/WindowStrings.h"

namespace {

// Sizes the one buffer that RunCommand's folder cases share; a name read into it from the
// preferences is cut to 127 characters and a terminator.
constexpr int kFolderSize = 128;
constexpr int kDiskErrorSize = 300;
constexpr WORD kStringDiskError = 1089;
constexpr WORD kStringDiskErrorCaption = 1090;

}  // namespace

// ---- ICommandTarget and IPlayerStateSink

HRESULT VisualFavoritesWindow::DoCommand(DWORD commandId) {
    // Whatever the command lets go, the window lives until the command is done.
    const auto keepAlive = InterfacePtr<IPanel>::Share(static_cast<IPanel*>(this));
    RunCommand(commandId);
    return S_OK;
}

// Gives 0 only for a zero argument while the window is visible, and 1 otherwise. These are the
// values of S_OK and S_FALSE, so SUCCEEDED is true for both and a caller has to compare the exact
// value.
HRESULT VisualFavoritesWindow::Request5(LPARAM argument) {
    return argument == 0 && visible_ ? 0 : 1;
}

// The two arguments are ignored: the states are worked out afresh from the player, so a repeated
// notification does no harm.
HRESULT VisualFavoritesWindow::OnStateChange(DWORD, DWORD) {
    UpdateCommandStates();
    return S_OK;
}

// ---- Host objects

IPlayer* VisualFavoritesWindow::QueryPlayer() const {
    // Callers adopt the returned pointer into an InterfacePtr, which then gives up the reference;
    // null means that no player was found.
    return QueryAs<IPlayer>(Site(), IID_IPlayer);
}

IPlayerNotifier* VisualFavoritesWindow::QueryPlayerNotifier() const {
    // The player is held only for the length of the query; the notifier goes back as a pointer for
    // the caller to adopt.
    const auto player = InterfacePtr<IPlayer>::Adopt(QueryPlayer());
    return QueryAs<IPlayerNotifier>(player.Get(), IID_IPlayerNotifier);
}

ICommandTargetRegistry* VisualFavoritesWindow::QueryCommandRegistry() {
    // Asked of the window itself: the query reaches the host's site.
    return QueryAs<ICommandTargetRegistry>(static_cast<IPanel*>(this), IID_ICommandTargetRegistry);
}

IPreferences* VisualFavoritesWindow::OpenPreferences() const {
    return QueryAs<IPreferences>(Site(), IID_IPreferences);
}

// Leaves a terminated string in buffer in every case: empty when there are no preferences or the
// read gives anything but S_OK. The size has to be at least 1, since the first and last bytes are
// written without a test.
void VisualFavoritesWindow::ReadPreference(DWORD number, char* buffer, DWORD size) const {
    buffer[0] = '\0';
    if (const auto preferences = InterfacePtr<IPreferences>::Adopt(OpenPreferences())) {
        if (preferences->ReadPreference(number, buffer, size, 0) != S_OK) {
            buffer[0] = '\0';
        }
        buffer[size - 1] = '\0';
    }
}

// Without a preferences object the text is dropped, and the caller is not told.
void VisualFavoritesWindow::WritePreference(DWORD number, const char* text) const {
    if (const auto preferences = InterfacePtr<IPreferences>::Adopt(OpenPreferences())) {
        preferences->WritePreference(number, text, 0);
    }
}

// ---- The commands

void VisualFavoritesWindow::AddCurrentClip(int startAtPosition) {
    // Covers both add commands: startAtPosition is 0 for a plain add and 1 when the place in the
    // clip is to be kept.
    if (owner_ == nullptr) {
        return;
    }
    const auto player = InterfacePtr<IPlayer>::Adopt(QueryPlayer());
    owner_->AddCurrentClip(ParentWindow(), player.Get(), startAtPosition);
}

void VisualFavoritesWindow::EditCurrentFavorite() {
    // NodeFavorite gives null for a folder and for a node whose favorite the manager no longer
    // knows, so neither gets as far as the editor.
    Favorite* favorite = NodeFavorite(currentNode_);
    if (favorite == nullptr || owner_ == nullptr) {
        return;
    }
    // Only a nonzero answer leads to a save and a rebuild. The rebuild is posted, so the old nodes
    // are still in the tree when this method returns.
    if (owner_->EditFavorite(&tree_->Tree(), &favorite) != 0) {
        owner_->Save();
        PostRefresh();
    }
}

void VisualFavoritesWindow::DeleteFavorite(Favorite* favorite) {
    // A manager with the favorites operations deletes, saves and takes the deletion back when it
    // cannot be saved (its notification then brings the node back); any other only deletes.
    const auto operations =
        InterfacePtr<IFavoritesOperations>::Query(owner_, IID_IFavoritesOperations);
    // There is no test of owner_ here: the favorite comes from NodeFavorite, which finds none when
    // the manager is null.
    if (!operations) {
        owner_->DeleteFavorite(favorite);
        owner_->Save();
        return;
    }
    FavoritesResult result;
    // The reason is looked at only after a failed call, and only a deletion that could not be
    // saved is reported; other failures end without a message.
    if (operations->DeleteFavorite(favorite, &result) != S_OK &&
        result.failure == FavoritesFailure::NotSaved) {
        char text[kDiskErrorSize];
        char caption[kDiskErrorSize];
        LoadWindowString(kStringDiskError, text, sizeof text);
        LoadWindowString(kStringDiskErrorCaption, caption, sizeof caption);
        CMJMessageBox::DoModal(ParentWindow(), text, caption, MB_ICONERROR);
    }
}

// Play, delete, export and properties of a favorite act on currentNode_, which the menu and key
// handlers set beforehand. Folder commands instead take a name from the tree's selection or from
// the current folder preference.
void VisualFavoritesWindow::RunCommand(DWORD id) {
    if (tree_ == nullptr) {
        return;  // never attached
    }
    // Starts empty because SelectedFolderName leaves the buffer alone when there is no selection
    // or the selected node is stale.
    char folder[kFolderSize] = "";
    switch (id) {
        case kCmdOrganize:
            if (owner_ != nullptr) {
                owner_->OrganizeFavorites(&tree_->Tree());
            }
            break;
        case kCmdAddCurrentClip:
            AddCurrentClip(0);
            PostRefresh();
            break;
        case kCmdNewFolder:
            if (owner_ != nullptr) {
                owner_->NewFolder(&tree_->Tree(), nullptr);
            }
            break;
        case kCmdPlayFavorite:
            PlayNode(currentNode_);
            break;
        case kCmdScanFolder:
        case kCmdPlayFolder:
            // The preference holds the folder that the menu last stored when it was built, so it
            // is read here in place of the selection. The two commands differ only in the last
            // argument: 1 plays, 0 scans.
            ReadPreference(PREF_CURRENT_FOLDER, folder, sizeof folder);
            if (owner_ != nullptr) {
                owner_->PlayFolder(folder, id == kCmdPlayFolder ? 1 : 0);
            }
            break;
        case kCmdDelete:
            // The favorite is fetched before its node is removed, because the node is the only way
            // to it here.
            if (Favorite* favorite = NodeFavorite(currentNode_)) {
                // The node goes at once; the manager's notification rebuilds the rest.
                tree_->RemoveNode(currentNode_);
                DeleteFavorite(favorite);
            } else if (!IsStaleNode(currentNode_)) {
                // A stale node also has no favorite, so it is told apart first; without that test,
                // deleting a vanished favorite would go on to delete a folder.
                RunCommand(kCmdDeleteFolder);
            }
            break;
        case kCmdExportFavorite:
            // The stale test cannot be replaced by a null test: a folder node also yields a null
            // favorite, and for it the manager is still called.
            if (owner_ != nullptr && !IsStaleNode(currentNode_)) {
                owner_->ExportFavorite(ParentWindow(), NodeFavorite(currentNode_));
            }
            break;
        case kCmdFavoriteProperties:
            EditCurrentFavorite();
            break;
        case kCmdSavePlaceAndRefresh:
            AddCurrentClip(1);
            PostRefresh();
            break;
        case kCmdFolderProperties: {
            // The braces of this case give newName its own scope, as later case labels may not
            // jump past its initialization. The new name itself is not used here.
            SelectedFolderName(folder, sizeof folder);
            SharedString newName;
            if (owner_ != nullptr) {
                owner_->RenameFolder(ParentWindow(), folder, &newName);
            }
            break;
        }
        case kCmdDeleteFolder:
            SelectedFolderName(folder, sizeof folder);
            if (owner_ != nullptr) {
                owner_->DeleteFolder(ParentWindow(), folder);
            }
            break;
        case kCmdExportFolder:
            SelectedFolderName(folder, sizeof folder);
            if (owner_ != nullptr) {
                owner_->ExportFolder(ParentWindow(), folder);
            }
            break;
        case kCmdSavePlace:
            // Unlike kCmdSavePlaceAndRefresh, this needs a player before the manager is called,
            // and it posts no rebuild itself.
            if (const auto player = InterfacePtr<IPlayer>::Adopt(QueryPlayer())) {
                if (owner_ != nullptr) {
                    owner_->AddCurrentClip(ParentWindow(), player.Get(), 1);
                }
            }
            break;
        case kCmdExpandFolder:
        case kCmdCollapseFolder: {
            ReadPreference(PREF_CURRENT_FOLDER, folder, sizeof folder);
            // The node is found by the stored name and not through currentNode_, so the command
            // follows the folder the menu was built for.
            const DWORD node = tree_->FindFolderNode(folder);
            if (id == kCmdExpandFolder) {
                tree_->ExpandFolderNode(node);
            } else {
                tree_->CollapseFolderNode(node);
            }
            break;
        }
        default:
            break;  // 2014 and unknown commands do nothing
    }
}

// ---- Enabled states

bool VisualFavoritesWindow::HasCurrentClip() {
    const auto player = InterfacePtr<IPlayer>::Adopt(QueryPlayer());
    if (!player) {
        return false;
    }
    bool clip = false;
    // The engine pointer is used without being adopted, so it is not released here; the player
    // stays held until the method returns.
    IPlayerEngine* engine = player->GetEngine();
    if (engine != nullptr && engine->HasClip()) {
        // The buffer is adopted and so released at the end of this block. A clip counts only when
        // its address data is there too.
        if (const auto url = InterfacePtr<IDataBuffer>::Adopt(engine->GetUrlBuffer())) {
            clip = url->Data() != nullptr;
        }
    }
    return clip;
}

bool VisualFavoritesWindow::CanSaveCurrentPlace() {
    const auto player = InterfacePtr<IPlayer>::Adopt(QueryPlayer());
    if (!player) {
        return false;
    }
    IPlayerEngine* engine = player->GetEngine();
    // A live clip, or one without a length, offers no place to save.
    return engine != nullptr && !engine->IsLive() && engine->HasLength();
}

void VisualFavoritesWindow::UpdateCommandStates() {
    const bool clip = HasCurrentClip();
    // A place needs a clip first, so the second question is asked only after the first is answered
    // yes. For a live stream, adding stays enabled while saving the place is disabled.
    const bool place = clip && CanSaveCurrentPlace();
    if (options_ != nullptr) {
        if (CMJMenu* menu = options_->Button().GetPopupMenu()) {
            menu->EnableItem(kCmdAddCurrentClip, clip ? TRUE : FALSE);
            menu->EnableItem(kCmdSavePlace, place ? TRUE : FALSE);
        }
    }
    if (add_ != nullptr) {
        // The Add button runs the same command as the menu's add item, so both follow the same
        // state.
        add_->Enable(clip ? 1 : 0);
    }
}
