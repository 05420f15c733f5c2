// The Visual Favorites window's tree: the first show, the deferred rebuild from the manager,
// the expanded folders and the current folder kept in the host's preferences, and the tree's
// events.
#include <cstring>
#include <string>

#include "favorites/Favorite.h"
#include "favorites/InterfacePtr.h"
#include "favorites/PtrList.h"
#include "favorites/SharedString.h"
#include "mjgui/MessageBox.h"
#include "visual/TreeWrapper.h"
#include "visual/VisualFavoritesWindow.h"
#include "visual/WindowStrings.h"

namespace {

constexpr int kPreferenceSize = 128;
constexpr int kNodeNameSize = 128;

// The manager's folder names, deleted with the list.
class FolderNames {
public:
    // A null owner leaves the list empty, so ForEach visits nothing and First returns null.
    explicit FolderNames(IFavoritesManager* owner) {
        if (owner != nullptr) {
            owner->GetFolderNames(&names_);
        }
    }
    ~FolderNames() { names_.DeleteStrings(); }
    // A copy would hold the same string pointers, and both destructors would delete them.
    FolderNames(const FolderNames&) = delete;
    FolderNames& operator=(const FolderNames&) = delete;

    // GetNext returns the entry at pos and moves pos on, so the loop ends when pos becomes null.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (ListPosition pos = names_.HeadPosition(); pos != nullptr;) {
            visit(*static_cast<const SharedString*>(names_.GetNext(pos)));
        }
    }
    const SharedString* First() const {
        ListPosition pos = names_.HeadPosition();
        return pos != nullptr ? static_cast<const SharedString*>(names_.GetNext(pos)) : nullptr;
    }

private:
    // Mutable so that the const methods above can walk the list through its own calls.
    mutable PtrList names_;
};

}  // namespace

// ---- Registration at the first show

void VisualFavoritesWindow::FirstShow() {
    firstShown_ = 1;
    if (owner_ != nullptr) {
        owner_->AddFavoritesObserver(static_cast<IFavoritesObserver*>(this));
        owner_->Load();
    }
    PostRefresh();
    if (const auto notifier = InterfacePtr<IPlayerNotifier>::Adopt(QueryPlayerNotifier())) {
        notifier->AddStateSink(this);
    }
    if (const auto registry = InterfacePtr<ICommandTargetRegistry>::Adopt(QueryCommandRegistry())) {
        registry->RegisterCommandTarget(this);
    }
    registered_ = 1;
}

// A change only asks for a rebuild, so the tree is not torn down inside the manager's callback.
// Until the message arrives, nodes may point to favorites that are gone, which is what IsStaleNode
// is for.
HRESULT VisualFavoritesWindow::OnFavoritesEvent(DWORD code, Favorite* favorite) {
    if (code == EVENT_FAVORITES_CHANGED) {
        PostRefresh();
    } else if (code == EVENT_FAVORITE_PLAYING && tree_ != nullptr) {
        tree_->SelectFavorite(favorite);
    }
    return S_OK;
}

// ---- The deferred rebuild

void VisualFavoritesWindow::PostRefresh() {
    // Requests before the message arrives give one rebuild: RefreshTree clears the flag.
    refreshPending_ = 1;
    // The message goes to the tree's own window and comes back through the observer to
    // OnChildEvent, which calls RefreshTree. Without a tree just the flag is set.
    if (tree_ != nullptr) {
        PostMessageA(tree_->Tree().GetHandle(), kRefreshTreeMessage, 0, 0);
    }
}

void VisualFavoritesWindow::RefreshTree() {
    if (!refreshPending_ || tree_ == nullptr) {
        return;
    }
    refreshPending_ = 0;
    char current[kPreferenceSize];
    ReadPreference(PREF_CURRENT_FOLDER, current, sizeof current);
    SaveExpandedFolders();

    CMJTreeControl& tree = tree_->Tree();
    tree.PauseUpdates();
    tree_->ClearTree();
    if (owner_ != nullptr) {
        const FolderNames folders(owner_);
        // Every folder's node first, in the manager's order. A folder the store spells in two
        // ways is listed twice; it gets one node, under the first spelling (the store's folder
        // walk ignores case, so its favorites are the same).
        folders.ForEach([this](const SharedString& folder) {
            if (tree_->FindFolderNode(folder) == kNoTreeNode) {
                tree_->AddFolderNode(folder);
            }
        });
        // Then the favorites, each under its folder's node, in one walk over the store in its
        // order: the same nodes in the same order as a walk folder by folder, but the records
        // and their titles are read one after another instead of across the whole store for
        // every folder.
        ListPosition position = owner_->GetFirstPosition();
        Favorite* favorite = nullptr;
        while (position != nullptr &&
               owner_->GetNextFavorite(&position, nullptr, nullptr, &favorite)) {
            tree_->AddFavoriteNodeToFolder(favorite);
        }

        const SharedString* first = folders.First();
        if (first != nullptr &&
            (current[0] == '\0' || tree_->FindFolderNode(current) == kNoTreeNode)) {
            std::strncpy(current, first->Text(), sizeof current - 1);
            current[sizeof current - 1] = '\0';
            owner_->SetCurrentFolder(current);
        }
        const DWORD currentNode = tree_->FindFolderNode(current);
        if (currentNode != kNoTreeNode) {
            tree.SelectItem(currentNode);
            tree.EnsureVisible(currentNode);
        }

        char expanded[kPreferenceSize];
        ReadPreference(PREF_EXPANDED_FOLDERS, expanded, sizeof expanded);
        folders.ForEach([this, &expanded](const SharedString& folder) {
            const std::string marked = "\t" + std::string(folder.Text());
            if (std::strstr(expanded, marked.c_str()) != nullptr) {
                tree_->ExpandFolderNode(tree_->FindFolderNode(folder));
            }
        });
    }
    tree.ResumeUpdates();
}

// Besides storing the open folders, this sets each folder node's image to match its state, so it
// also runs when a folder is opened or closed.
void VisualFavoritesWindow::SaveExpandedFolders() {
    if (!registered_ || tree_ == nullptr) {
        return;
    }
    const FolderNames folders(owner_);
    std::string text;
    bool anyNode = false;
    folders.ForEach([this, &text, &anyNode](const SharedString& folder) {
        const DWORD node = tree_->FindFolderNode(folder);
        // The manager may already list a folder that has no node until the next rebuild.
        if (node == kNoTreeNode) {
            return;
        }
        anyNode = true;
        const bool open = tree_->IsFolderExpanded(node);
        tree_->SetFolderImage(node, open);
        if (open) {
            // A tab goes before each name: with "Rock" and "Jazz" open, the text is
            // "\tRock\tJazz".
            text += '\t';
            text += folder.Text();
        }
    });
    // With no folder node at all the preference is left alone, so an unfilled tree does not erase
    // it. With nodes that are all closed, the empty text is written.
    if (anyNode) {
        WritePreference(PREF_EXPANDED_FOLDERS, text.c_str());
    }
}

// ---- Tree events

void VisualFavoritesWindow::OnTreeEvent(DWORD code) {
    switch (code) {
        case MJCODE_CLICKED:
        // A click and the Return key both play the selected node; PlayNode does nothing for a
        // folder.
        case MJCODE_TREE_RETURN: {
            const DWORD node = tree_->Tree().GetSelectedItem();
            if (node != kNoTreeNode) {
                PlayNode(node);
            }
            break;
        }
        case MJCODE_TREE_EXPANDED:
            SaveExpandedFolders();
            TakeSelectionAsCurrentFolder();
            break;
        case MJCODE_LIST_SELCHANGE:
        case MJCODE_TREE_SELCHANGING:
            TakeSelectionAsCurrentFolder();
            break;
        default:
            break;
    }
}

namespace {

constexpr int kKeyDelete = 46;
constexpr int kKeyRename = 113;  // F2

}  // namespace

bool VisualFavoritesWindow::OnTreeKey(int virtualKey) {
    if (virtualKey != kKeyDelete && virtualKey != kKeyRename) {
        return false;
    }
    const DWORD node = tree_->Tree().GetSelectedItem();
    if (node == kNoTreeNode || IsStaleNode(node)) {
        return true;
    }
    currentNode_ = node;
    Favorite* favorite = NodeFavorite(node);
    if (virtualKey == kKeyRename) {
        // A folder is renamed, a favorite edited (its title with the rest).
        if (favorite != nullptr) {
            EditCurrentFavorite();
        } else {
            RunCommand(kCmdFolderProperties);
        }
        return true;
    }
    if (favorite == nullptr) {
        // The folder's own question names what goes; the only folder stays, as in the menus.
        if (tree_->FolderNodeCount() > 1) {
            RunCommand(kCmdDelete);
        }
        return true;
    }
    // A key is quicker than a menu: a favorite deleted by it is named and asked about first.
    char question[kQuestionSize];
    FormatDeleteFavoriteQuestion(favorite->title, question);
    char caption[kQuestionSize];
    LoadWindowString(kStringDeleteCaption, caption, sizeof caption);
    if (CMJMessageBox::DoModal(ParentWindow(), question, caption, MB_YESNO | MB_ICONQUESTION) ==
        IDYES) {
        RunCommand(kCmdDelete);
    }
    return true;
}

void VisualFavoritesWindow::TakeSelectionAsCurrentFolder() {
    const DWORD node = tree_->Tree().GetSelectedItem();
    // A stale node is skipped because its favorite's folder can no longer be read.
    if (node == kNoTreeNode || owner_ == nullptr || IsStaleNode(node)) {
        return;
    }
    if (Favorite* favorite = NodeFavorite(node)) {
        owner_->SetCurrentFolder(favorite->folder);
    } else if (tree_->IsFolderNode(node)) {
        char name[kNodeNameSize];
        tree_->Tree().GetItemText(node, name, sizeof name);
        owner_->SetCurrentFolder(name);
    }
}

void VisualFavoritesWindow::PlayNode(DWORD node) {
    Favorite* favorite = NodeFavorite(node);
    if (favorite == nullptr || owner_ == nullptr) {
        return;
    }
    if (const auto player = InterfacePtr<IPlayer>::Adopt(QueryPlayer())) {
        owner_->PlayFavorite(favorite, 0);
    }
}

// ---- Nodes whose favorite the manager let go before the rebuild

Favorite* VisualFavoritesWindow::NodeFavorite(DWORD node) const {
    Favorite* favorite = nullptr;
    // Staleness is checked before the pointer is handed out, so callers may read the favorite they
    // get.
    if (tree_ == nullptr || !tree_->IsFavoriteNode(node) || IsStaleNode(node)) {
        return nullptr;
    }
    tree_->GetNodeInfo(node, &favorite, nullptr);
    return favorite;
}

// The node's pointer may outlive its favorite, so the manager is asked whether it still holds it.
// Folder nodes are never stale, and without a manager every favorite node is.
bool VisualFavoritesWindow::IsStaleNode(DWORD node) const {
    Favorite* favorite = nullptr;
    if (tree_ == nullptr || !tree_->IsFavoriteNode(node)) {
        return false;
    }
    tree_->GetNodeInfo(node, &favorite, nullptr);
    return owner_ == nullptr || owner_->IsFavorite(favorite) == 0;
}

// When the result is 0 from the checks here, the buffer is untouched, so callers set it to an
// empty text first.
int VisualFavoritesWindow::SelectedFolderName(char* buffer, int size) const {
    if (tree_ == nullptr) {
        return 0;
    }
    const DWORD node = tree_->Tree().GetSelectedItem();
    if (node == kNoTreeNode || IsStaleNode(node)) {
        return 0;
    }
    return tree_->GetSelectedFolderName(buffer, size);
}
