/*
 * Shows the manager's folders and favorites and turns button clicks into manager calls; the
 * manager's change event makes both lists refill. Selection events switch between folder and
 * favorite mode, which decides what Export, Edit and Delete act on. InitDialog creates and
 * observes the controls, EndDialog or the destructor frees them, and a null ok_ marks a dialog
 * without controls. A refill can run nested inside a manager call, so several methods depend on
 * the order of their steps.
 */
#include "dialogs/OrganizeDialog.h"

#include <cstring>
#include <new>

#include "dialogs/DialogControls.h"
#include "dialogs/DialogResources.h"
#include "dialogs/DialogText.h"
#include "favorites/Favorite.h"
#include "favorites/FavoritesInterfaces.h"
#include "mjgui/Drawing.h"
#include "support/DbcsText.h"

namespace {

constexpr int kCaptionSize = 64;
constexpr int kFolderReadSize = 256;      // the selected folder, as remembered and shown
constexpr int kFolderArgumentSize = 256;  // a folder name handed to a command: 255 bytes
constexpr DWORD kFolderNameStyle = 0x10000200;
constexpr DWORD kFolderNameFlags = MJTEXT_END_ELLIPSIS | MJTEXT_VCENTER;  // 0x804
// The favorite list is observed for its notifications, mouse and key events.
constexpr DWORD kFavoriteListEvents = MJEVENT_CONTROL | MJEVENT_KEY | MJEVENT_MOUSE;

// A double click counts as a selection change: it updates the mode and buttons and starts no
// command.
bool IsSelectionCode(DWORD code) {
    return code == MJCODE_LIST_SELCHANGE || code == MJCODE_LIST_DBLCLK;
}

// Undoes PauseUpdates when it goes out of scope.
class PausedUpdates {
public:
    explicit PausedUpdates(CMJWindow* window) : window_(window) { window_->PauseUpdates(); }
    ~PausedUpdates() { window_->ResumeUpdates(); }
    PausedUpdates(const PausedUpdates&) = delete;
    PausedUpdates& operator=(const PausedUpdates&) = delete;

private:
    CMJWindow* window_;
};

}  // namespace

OrganizeDialog::OrganizeDialog(CMJWindow* parent, IFavoritesManager* manager,
                               CMJRouter* managerEvents)
    : CMJDialog(DialogResourceId(kDialogOrganizeFavorites), parent),
      manager_(manager),
      managerEvents_(managerEvents) {
    SetSingleInstance(TRUE);
}

OrganizeDialog::~OrganizeDialog() {
    // Covers a dialog destroyed without EndDialog, which otherwise has done this removal and the
    // freeing already. The folder-name text is not part of FreeControls and lives until here.
    if (managerEvents_ != nullptr) {
        managerEvents_->RemoveObserver(this);
    }
    FreeControls();
    folderName_.reset();
}

BOOL OrganizeDialog::InitDialog() {
    // A failure may leave some controls made and others null; those made are freed before the
    // dialog gives up, and nothing is observed yet.
    if (!CreateControls()) {
        FreeControls();
        return FALSE;
    }
    ok_->AttachWindowItem(IDOK, this);
    cancel_->AttachWindowItem(IDCANCEL, this);
    newFolder_->AttachWindowItem(kNewFolderButton, this);
    import_->AttachWindowItem(kImportButton, this);
    export_->AttachWindowItem(kExportButton, this);
    edit_->AttachWindowItem(kEditButton, this);
    delete_->AttachWindowItem(kDeleteButton, this);
    folders_->AttachWindowItem(kFolderList, this);
    favorites_->AttachWindowItem(kFavoriteList, this);
    placeholder_->AttachWindowItem(kFolderNamePlaceholder, this);
    if (DbcsEnabled()) {
        CMJFont* font = CMJDrawHelper::GetControlsFont();
        folders_->SetFont(font);
        favorites_->SetFont(font);
        placeholder_->SetFont(font);
    }

    for (CMJButton* button :
         {ok_.get(), cancel_.get(), newFolder_.get(), import_.get(), export_.get(), edit_.get()}) {
        button->AddObserver(this, MJEVENT_CONTROL, MJCODE_CLICKED);
    }
    delete_->AddObserver(this, MJEVENT_CONTROL, MJ_ALL_CODES);
    folders_->AddObserver(this, MJEVENT_CONTROL, MJ_ALL_CODES);
    favorites_->AddObserver(this, kFavoriteListEvents, MJ_ALL_CODES);
    if (managerEvents_ != nullptr) {
        // Observed before the first refill, because that refill may load the favorites and the
        // load announces itself through this router.
        managerEvents_->AddObserver(this, MJEVENT_CONTROL, MJ_ALL_CODES);
    }
    RefillEverything();
    return TRUE;
}

bool OrganizeDialog::CreateControls() {
    return MakeControls(ok_, cancel_, newFolder_, import_, export_, edit_, delete_, folders_,
                        favorites_, placeholder_);
}

// ---- Filling the lists

void OrganizeDialog::RefillEverything() {
    // The selection is remembered by name, since the index may belong to another folder after the
    // refill.
    const bool hadSelection = folders_->GetSelection() >= 0;
    const SharedString remembered = hadSelection ? SelectedFolder(kFolderReadSize) : SharedString();

    // Asked before the list is emptied: a first listing loads the favorites, and the change
    // notification of the load refills the lists from inside this call.
    PtrList names;
    manager_->GetFolderNames(&names);
    folders_->RemoveAll();
    bool stillThere = false;
    for (ListPosition pos = names.HeadPosition(); pos != nullptr;) {
        if (const SharedString* name = PtrList::StringAt(pos)) {
            folders_->AddString(*name);
            stillThere = stillThere || std::strcmp(*name, remembered) == 0;
        }
        names.GetNext(pos);
    }
    names.DeleteStrings();

    // With no earlier selection the first folder is chosen. A remembered folder that is gone
    // clears the selection, which ShowFavoritesOfSelectedFolder then replaces with index 0, so
    // that case ends on the first folder too.
    if (!hadSelection) {
        folders_->SetSelection(0);
    } else if (stillThere) {
        SelectLastFolderNamed(remembered);
    } else {
        folders_->SetSelection(-1);
    }
    ShowFavoritesOfSelectedFolder();
    // While Delete runs, the mode stays as it is; for a favorite, Delete chooses the mode itself
    // once the manager call has returned.
    if (!deleting_) {
        SwitchToFolderMode();
    }
    UpdateDeleteButton();
    folders_->FitItemTips();
}

void OrganizeDialog::ShowFavoritesOfSelectedFolder() {
    // In an empty folder list this selects nothing, and the folder name read next is empty.
    if (folders_->GetSelection() < 0) {
        folders_->SetSelection(0);
    }
    const SharedString folder = SelectedFolder(kFolderReadSize);
    // Fetched before the list is emptied: entries added by a nested refill are then removed below
    // instead of showing twice.
    ListPosition pos = manager_->GetFirstPosition();  // may load, as above
    favorites_->RemoveAll();
    // With no folder at all, an empty name would list every folder's favorites.
    if (!folder.IsEmpty()) {
        SharedString title;
        Favorite* favorite = nullptr;
        while (manager_->GetNextFavorite(&pos, folder, &title, &favorite)) {
            // The item carries the favorite's pointer, which SelectedFavorite later hands to the
            // manager's commands.
            favorites_->AddStringWithData(title, favorite);
        }
    }
    ShowFolderName(folder);
    favorites_->FitItemTips();
}

// Replaces the text control with a new one at the placeholder's position. The old one is destroyed
// first, and folderName_ is set only after a successful Create, so on failure it stays null and
// the dialog works on without the text.
void OrganizeDialog::ShowFolderName(const char* folder) {
    folderName_.reset();
    std::unique_ptr<XMJCustomText> text(new (std::nothrow) XMJCustomText);
    if (text == nullptr) {
        return;
    }
    RECT place{};
    placeholder_->GetRect(&place);
    if (!text->Create(kFolderNameText, this, place, kFolderNameStyle, "", kFolderNameFlags)) {
        return;
    }
    text->SetFont(CMJDrawHelper::GetControlsFont());
    text->SetText(folder);
    folderName_ = std::move(text);
}

// Searches from the end, so with folders "A", "B", "A" the name "A" selects index 2.
void OrganizeDialog::SelectLastFolderNamed(const char* name) {
    for (int index = folders_->GetCount() - 1; index >= 0; --index) {
        if (std::strcmp(ListBoxEntry(*folders_, index, kFolderReadSize), name) == 0) {
            folders_->SetSelection(index);
            return;
        }
    }
    folders_->SetSelection(-1);
}

SharedString OrganizeDialog::SelectedFolder(int size) const {
    return ListBoxEntry(*folders_, folders_->GetSelection(), size);
}

Favorite* OrganizeDialog::SelectedFavorite() const {
    return favorites_->FavoriteAt(favorites_->GetSelection());
}

// ---- Modes

void OrganizeDialog::SwitchToFolderMode() {
    favoriteMode_ = false;
    export_->SetTitle(LoadDialogString(kStringExportFolder, kCaptionSize));
    edit_->SetTitle(LoadDialogString(kStringEditFolder, kCaptionSize));
    delete_->SetTitle(LoadDialogString(kStringDeleteFolder, kCaptionSize));
    export_->Enable(favorites_->GetCount() > 0 ? TRUE : FALSE);
}

void OrganizeDialog::SwitchToFavoriteMode() {
    favoriteMode_ = true;
    export_->SetTitle(LoadDialogString(kStringExportFavorite, kCaptionSize));
    edit_->SetTitle(LoadDialogString(kStringEditFavorite, kCaptionSize));
    delete_->SetTitle(LoadDialogString(kStringDeleteFavorite, kCaptionSize));
    // Folder mode may have disabled the button for an empty folder.
    export_->Enable(TRUE);
}

// Reads the mode and both lists, so it belongs after any change to them. With one folder holding
// one favorite, the button is enabled in favorite mode and disabled in folder mode.
void OrganizeDialog::UpdateDeleteButton() {
    // The last folder cannot be deleted from here.
    const bool enable = favoriteMode_ ? favorites_->GetCount() > 0 : folders_->GetCount() > 1;
    delete_->Enable(enable ? TRUE : FALSE);
}

// ---- Events

BOOL OrganizeDialog::HandleEvent(CMJEvent& event) {
    // Key and mouse events of the favorites list end here unhandled. The test of ok_ turns away
    // events that arrive when the controls are not there, as the code below uses them unchecked.
    if (event.GetType() != MJEVENT_CONTROL || ok_ == nullptr) {
        return FALSE;
    }
    const DWORD code = event.GetCode();
    if (code == EVENT_FAVORITES_CHANGED) {
        RefillEverything();
        return TRUE;
    }
    if (code == MJCODE_CLICKED) {
        if (IsFrom(event, ok_.get())) {
            // This destroys the controls, the clicked button among them, so nothing after it may
            // touch them.
            EndDialog(IDOK);
        } else if (IsFrom(event, cancel_.get())) {
            EndDialog(IDCANCEL);
        } else if (IsFrom(event, newFolder_.get())) {
            NewFolder();
        } else if (IsFrom(event, import_.get())) {
            Import();
        } else if (IsFrom(event, export_.get())) {
            Export();
        } else if (IsFrom(event, edit_.get())) {
            Edit();
        } else if (IsFrom(event, delete_.get())) {
            Delete();
        } else {
            return FALSE;
        }
        return TRUE;
    }
    if (IsSelectionCode(code) && IsFrom(event, folders_.get())) {
        FolderSelectionChanged();
        return TRUE;
    }
    if (IsSelectionCode(code) && IsFrom(event, favorites_.get())) {
        FavoriteSelectionChanged();
        return TRUE;
    }
    return FALSE;
}

void OrganizeDialog::NewFolder() {
    // The result is not needed here: a new folder reaches the list through the manager's change
    // event.
    manager_->NewFolder(this, nullptr);
    UpdateDeleteButton();
}

void OrganizeDialog::Import() {
    manager_->ImportFavorites(this, nullptr, 0);
    UpdateDeleteButton();
}

void OrganizeDialog::Export() {
    if (favoriteMode_) {
        manager_->ExportFavorite(this, SelectedFavorite());
    } else {
        manager_->ExportFolder(this, SelectedFolder(kFolderArgumentSize));
    }
}

void OrganizeDialog::Edit() {
    if (favoriteMode_) {
        Favorite* favorite = SelectedFavorite();
        if (favorite != nullptr && manager_->EditFavorite(this, &favorite)) {
            // Lists the folder again so that the edited favorite's current title is shown.
            ShowFavoritesOfSelectedFolder();
        }
        return;
    }
    const SharedString folder = SelectedFolder(kFolderArgumentSize);
    // Unless renamed, the folder keeps its name and stays selected.
    SharedString newName(folder);
    if (manager_->RenameFolder(this, folder, &newName)) {
        // If the rename already caused a refill, the old name was not found and the first folder
        // became selected. Renaming "News" to "Daily" thus needs this search for "Daily" to return
        // to the same folder.
        SelectLastFolderNamed(newName);
        ShowFavoritesOfSelectedFolder();
    }
}

void OrganizeDialog::Delete() {
    // Tells a refill nested in the manager calls below to keep the current mode.
    deleting_ = 1;
    if (!favoriteMode_) {
        // Only S_OK counts as deleted; any other result, S_FALSE included, leaves the lists alone.
        if (manager_->DeleteFolder(this, SelectedFolder(kFolderArgumentSize)) == S_OK) {
            // The refill remembers this first entry. Should it be the deleted folder itself, the
            // refill falls back to the new first one.
            folders_->SetSelection(0);
            RefillEverything();
            UpdateDeleteButton();
        }
    } else if (manager_->DeleteFavorite(SelectedFavorite()) && favorites_->GetCount() > 0) {
        // The count was taken after the deletion: with two favorites, one is left, it becomes
        // selected and favorite mode goes on.
        favorites_->SetSelection(0);
        SwitchToFavoriteMode();
    } else {
        // Nothing left to select: the folder, now empty, is what the buttons act on.
        SwitchToFolderMode();
    }
    UpdateDeleteButton();
    deleting_ = 0;
}

void OrganizeDialog::FolderSelectionChanged() {
    // Holds back drawing until the method returns, so the half-filled list and changing captions
    // are not painted step by step.
    const PausedUpdates paused(this);
    ShowFavoritesOfSelectedFolder();
    SwitchToFolderMode();
    UpdateDeleteButton();
}

void OrganizeDialog::FavoriteSelectionChanged() {
    const PausedUpdates paused(this);
    // An event without a selected item, index -1, returns the buttons to the folder.
    if (favorites_->GetSelection() >= 0) {
        SwitchToFavoriteMode();
    } else {
        SwitchToFolderMode();
    }
    UpdateDeleteButton();
}

// ---- End

void OrganizeDialog::EndDialog(int result) {
    // Observation stops before the controls go, so that no change event asks for a refill of lists
    // that are gone.
    if (managerEvents_ != nullptr) {
        managerEvents_->RemoveObserver(this);
    }
    FreeControls();
    CMJDialog::EndDialog(result);
}

void OrganizeDialog::FreeControls() {
    // Detaching needs the live objects, so it comes before the resets.
    DetachControls({ok_.get(), cancel_.get(), newFolder_.get(), import_.get(), export_.get(),
                    edit_.get(), delete_.get(), folders_.get(), favorites_.get(),
                    placeholder_.get()});
    ok_.reset();
    cancel_.reset();
    newFolder_.reset();
    import_.reset();
    export_.reset();
    edit_.reset();
    delete_.reset();
    folders_.reset();
    favorites_.reset();
    placeholder_.reset();
}
