// The Visual Favorites window's menus: the Options button's menu, filled once and brought up
// to date at every press, and the context menus the host asks for through ICommandTarget.
#include <cstring>

#include "favorites/Favorite.h"
#include "visual/OptionsButtonWrapper.h"
#include "visual/TreeWrapper.h"
#include "visual/VisualFavoritesWindow.h"
#include "visual/WindowStrings.h"

namespace {

constexpr int kOptionsFolderSize = 256;
// Also limits the preference read in UpdateOptionsMenu, so a name from there has at most 127
// characters although that buffer holds 256.
constexpr int kContextFolderSize = 128;

// Placeholders of the Options menu's folder items; their texts are replaced at every press.
const char* const kScanPlaceholder = "Sc";
const char* const kPlayPlaceholder = "Pl";
const char* const kExportPlaceholder = "Ex";

void Append(CMJMenu& menu, DWORD id, WORD string) {
    char text[kMenuTextSize];
    LoadWindowString(string, text, sizeof text);
    menu.AppendItem(-1, id, text);
}

void AppendWithFolder(CMJMenu& menu, DWORD id, WORD string, const char* folder) {
    char text[kMenuTextSize];
    FormatWithFolder(string, folder, text);
    menu.AppendItem(-1, id, text);
}

// Finds the item by its id, so it suits only items whose id stays fixed; the menu's first item
// does not keep its id.
void SetTextWithFolder(CMJMenu& menu, DWORD id, WORD string, const char* folder) {
    char text[kMenuTextSize];
    FormatWithFolder(string, folder, text);
    menu.SetItemText(id, text);
}

}  // namespace

bool VisualFavoritesWindow::FolderHasFavorites(const char* folder) {
    if (owner_ == nullptr) {
        return false;
    }
    // Asks for a single favorite of the folder from the start of the list. The null outputs show
    // that only its existence matters, so the walk ends at the first match.
    ListPosition position = owner_->GetFirstPosition();
    return owner_->GetNextFavorite(&position, folder, nullptr, nullptr) != 0;
}

// ---- The Options menu

void VisualFavoritesWindow::FillOptionsMenu() {
    // Runs from AfterCreated once the Options button exists, so options_ is not tested here.
    CMJMenu* menu = options_->Button().GetPopupMenu();
    if (menu == nullptr) {
        return;
    }
    // Must stay the first item: UpdateOptionsMenu finds it by position 0 and gives it another text
    // and id for folders.
    Append(*menu, kCmdPlayFavorite, kStringPlayFavorite);
    menu->AppendSeparator(-1);
    // Disabled until a press finds a usable node selected.
    menu->EnableItem(kCmdPlayFavorite, FALSE);
    Append(*menu, kCmdAddCurrentClip, kStringAddToFavorites);
    // This item and the save-place item stay disabled until UpdateCommandStates finds a clip in
    // the player.
    menu->EnableItem(kCmdAddCurrentClip, FALSE);
    Append(*menu, kCmdSavePlace, kStringSavePlace);
    menu->EnableItem(kCmdSavePlace, FALSE);
    Append(*menu, kCmdOrganize, kStringOrganize);
    menu->AppendSeparator(-1);
    menu->AppendItem(-1, kCmdScanFolder, kScanPlaceholder);
    menu->AppendItem(-1, kCmdPlayFolder, kPlayPlaceholder);
    menu->AppendItem(-1, kCmdExportFolder, kExportPlaceholder);
    menu->AppendSeparator(-1);
    Append(*menu, kCmdDelete, kStringDelete);
    Append(*menu, kCmdProperties, kStringProperties);
}

void VisualFavoritesWindow::UpdateOptionsMenu() {
    CMJMenu* menu = options_ != nullptr ? options_->Button().GetPopupMenu() : nullptr;
    if (menu == nullptr) {
        return;
    }
    char folder[kOptionsFolderSize] = "";
    // The selected folder is stored as well as shown, because the scan and play commands read the
    // preference later; otherwise they could act on a folder other than the one named in the menu.
    if (SelectedFolderName(folder, sizeof folder) > 0) {
        WritePreference(PREF_CURRENT_FOLDER, folder);
    } else {
        // With no usable selection the last stored folder is named instead, or an empty text when
        // nothing can be read.
        ReadPreference(PREF_CURRENT_FOLDER, folder, kContextFolderSize);
    }
    const BOOL hasFavorites = FolderHasFavorites(folder) ? TRUE : FALSE;
    SetTextWithFolder(*menu, kCmdExportFolder, kStringExportFolder, folder);
    SetTextWithFolder(*menu, kCmdScanFolder, kStringScanFolder, folder);
    SetTextWithFolder(*menu, kCmdPlayFolder, kStringPlayFolder, folder);
    menu->EnableItem(kCmdExportFolder, hasFavorites);
    menu->EnableItem(kCmdScanFolder, hasFavorites);
    menu->EnableItem(kCmdPlayFolder, hasFavorites);

    const DWORD node = tree_->Tree().GetSelectedItem();
    // Without a usable node only the folder items above are brought up to date.
    if (node == kNoTreeNode || IsStaleNode(node)) {
        return;
    }
    const bool isFavorite = NodeFavorite(node) != nullptr;
    WORD string = kStringPlayFavorite;
    DWORD id = kCmdPlayFavorite;
    // Picks what the first item offers: play for a favorite, collapse for an open folder, expand
    // for a closed one.
    if (!isFavorite && tree_->IsFolderExpanded(node)) {
        string = kStringCollapseFolder;
        id = kCmdCollapseFolder;
    } else if (!isFavorite) {
        string = kStringExpandFolder;
        id = kCmdExpandFolder;
    }
    char text[kMenuTextSize];
    LoadWindowString(string, text, sizeof text);
    // The id is read from position 0 because an earlier press may have changed it, for example to
    // kCmdCollapseFolder.
    const int firstId = menu->GetItemId(0);
    if (firstId > 0) {
        // The text is set before the id, since both calls find the item by its old id; from the
        // next line on only the new id reaches it.
        menu->SetItemText(static_cast<UINT>(firstId), text);
        menu->SetItemId(static_cast<UINT>(firstId), id);
    }
    menu->EnableItem(id, TRUE);
    // The condition groups as favorite, or more than one folder. With one folder left, a selected
    // folder gives FALSE, so the last folder cannot be deleted from here.
    menu->EnableItem(kCmdDelete, isFavorite || tree_->FolderNodeCount() > 1 ? TRUE : FALSE);
}

// Takes the selection at the moment of choice as currentNode_, because RunCommand works from that
// member and a context menu may have left another node in it.
void VisualFavoritesWindow::OnOptionsCommand(DWORD id) {
    switch (id) {
        case kCmdOrganize:
            if (owner_ != nullptr) {
                owner_->OrganizeFavorites(ParentWindow());
            }
            break;
        case kCmdProperties:
            currentNode_ = tree_->Tree().GetSelectedItem();
            // The Options menu has one properties id for favorites and folders alike, so the
            // choice between them is made here.
            if (NodeFavorite(currentNode_) != nullptr) {
                EditCurrentFavorite();
            } else {
                RunCommand(kCmdFolderProperties);
            }
            break;
        case kCmdAddCurrentClip:
        case kCmdPlayFavorite:
        case kCmdScanFolder:
        case kCmdDelete:
        case kCmdExportFolder:
        case kCmdSavePlace:
        case kCmdPlayFolder:
        case kCmdExpandFolder:
        case kCmdCollapseFolder:
            currentNode_ = tree_->Tree().GetSelectedItem();
            RunCommand(id);
            break;
        default:
            break;
    }
}

// ---- Context menus

HRESULT VisualFavoritesWindow::GetContextMenu(const POINT* screenPoint, HMENU* menu) {
    // A result of 0 means no menu was built; 1 means one is ready in contextMenu_.
    if (!IsVisible() || screenPoint == nullptr || tree_ == nullptr) {
        return 0;
    }
    CMJWindow* site = Site() != nullptr ? ParentWindow() : nullptr;
    if (site != nullptr && site->IsValid()) {
        // ScreenToClient changes the point it is given, so a copy is converted and the screen
        // position stays usable for the tree below.
        POINT inSite = *screenPoint;
        site->ScreenToClient(&inSite);
        RECT client;
        site->GetClientRect(&client);
        if (inSite.x < client.left || inSite.y < client.top || inSite.x > client.right ||
            inSite.y > client.bottom) {
            return 0;
        }
    }
    CMJTreeControl& tree = tree_->Tree();
    POINT inTree = *screenPoint;
    tree.ScreenToClient(&inTree);

    // The window owns the menu object and keeps it until the next request replaces it or the
    // window is destroyed; the caller receives just the handle.
    contextMenu_ = std::make_unique<CMJMenu>();
    contextMenu_->CreatePopup();
    const DWORD node = tree.HitTest(inTree);
    if (node != kNoTreeNode && !IsStaleNode(node)) {
        // Selecting comes first, because SelectedFolderName reads the tree's selection. The name
        // is then stored for the commands that take their folder from the preference.
        tree.SelectItem(node);
        char folder[kContextFolderSize] = "";
        SelectedFolderName(folder, sizeof folder);
        WritePreference(PREF_CURRENT_FOLDER, folder);
        BuildItemMenu(node);
    } else {
        BuildBackgroundMenu();
    }
    if (menu != nullptr) {
        *menu = contextMenu_->GetHandle();
    }
    return 1;
}

void VisualFavoritesWindow::BuildBackgroundMenu() {
    CMJMenu& menu = *contextMenu_;
    char folder[kContextFolderSize] = "";
    // When nothing usable is selected, folder stays empty and the folder items are built with an
    // empty name.
    SelectedFolderName(folder, sizeof folder);
    const BOOL clip = HasCurrentClip() ? TRUE : FALSE;
    Append(menu, kCmdAddCurrentClip, kStringAddToFavorites);
    // Context menus use the command that also posts a rebuild, while the Options menu uses
    // kCmdSavePlace under the same text.
    Append(menu, kCmdSavePlaceAndRefresh, kStringSavePlace);
    menu.EnableItem(kCmdAddCurrentClip, clip);
    menu.EnableItem(kCmdSavePlaceAndRefresh, clip);
    menu.AppendSeparator(-1);
    Append(menu, kCmdNewFolder, kStringNewFolder);
    Append(menu, kCmdOrganize, kStringOrganize);
    menu.AppendSeparator(-1);
    const BOOL hasFavorites = FolderHasFavorites(folder) ? TRUE : FALSE;
    AppendWithFolder(menu, kCmdScanFolder, kStringScanFolder, folder);
    AppendWithFolder(menu, kCmdPlayFolder, kStringPlayFolder, folder);
    menu.EnableItem(kCmdScanFolder, hasFavorites);
    menu.EnableItem(kCmdPlayFolder, hasFavorites);
}

void VisualFavoritesWindow::BuildItemMenu(DWORD node) {
    CMJMenu& menu = *contextMenu_;
    Favorite* favorite = NodeFavorite(node);
    char folder[kContextFolderSize] = "";
    if (favorite != nullptr) {
        // Copies at most 127 characters; the last byte keeps the zero from the initializer, so a
        // longer name still ends properly.
        std::strncpy(folder, favorite->folder, sizeof folder - 1);
    } else {
        tree_->Tree().GetItemText(node, folder, sizeof folder);
    }
    // A favorite is itself proof that its folder is not empty, so the list is searched only for
    // folder nodes.
    const bool hasFavorites = favorite != nullptr || FolderHasFavorites(folder);

    DWORD firstId = kCmdPlayFavorite;
    WORD firstString = kStringPlay;
    if (favorite == nullptr) {
        const bool open = tree_->IsFolderExpanded(node);
        firstId = open ? kCmdCollapseFolder : kCmdExpandFolder;
        firstString = open ? kStringCollapseFolder : kStringExpandFolder;
    }
    Append(menu, firstId, firstString);
    // The default item is whatever was put first: play, expand or collapse.
    menu.SetDefaultItem(firstId, TRUE);
    menu.AppendSeparator(-1);

    const BOOL clip = HasCurrentClip() ? TRUE : FALSE;
    Append(menu, kCmdAddCurrentClip, kStringAddToFavorites);
    Append(menu, kCmdSavePlaceAndRefresh, kStringSavePlace);
    menu.EnableItem(kCmdAddCurrentClip, clip);
    menu.EnableItem(kCmdSavePlaceAndRefresh, clip);
    Append(menu, kCmdOrganize, kStringOrganize);
    menu.AppendSeparator(-1);

    AppendWithFolder(menu, kCmdScanFolder, kStringScanFolder, folder);
    AppendWithFolder(menu, kCmdPlayFolder, kStringPlayFolder, folder);
    AppendWithFolder(menu, kCmdExportFolder, kStringExportFolder, folder);
    // These three commands need a folder with at least one favorite, so they share one state.
    for (DWORD id : {kCmdScanFolder, kCmdPlayFolder, kCmdExportFolder}) {
        menu.EnableItem(id, hasFavorites ? TRUE : FALSE);
    }
    menu.AppendSeparator(-1);

    Append(menu, kCmdDelete, kStringDelete);
    // A favorite can always be chosen for deletion, a folder only while another one remains.
    if (favorite == nullptr && tree_->FolderNodeCount() <= 1) {
        menu.EnableItem(kCmdDelete, FALSE);
    }
    // The node is known now, so the exact properties command goes into the menu and needs no
    // sorting out later.
    Append(menu, favorite != nullptr ? kCmdFavoriteProperties : kCmdFolderProperties,
           kStringPropertiesItem);
    // The chosen command comes back through DoCommand with an id alone, so the node has to be
    // remembered here for RunCommand.
    currentNode_ = node;
}
