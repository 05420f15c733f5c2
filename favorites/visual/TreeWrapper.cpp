/*
 * Keeps a tree control and a node map in step: a node is inserted into the control first, and the
 * handle it returns is then filed in the map as a folder or a favorite. Questions about what a
 * node stands for go to the map, while text, selection and expansion come from the control. Two
 * shortcuts remember folder nodes, one for the last folder asked for and one by text address.
 * Adding a folder, removing a node or clearing the tree must reset both, or favorites could be put
 * under a stale node.
 */
#include "visual/TreeWrapper.h"

#include <algorithm>
#include <cstring>

#include "favorites/Favorite.h"
#include "favorites/FavoritesResources.h"
#include "support/DbcsText.h"
#include "support/TextNumber.h"

namespace {

constexpr DWORD kTreeEvents = 0x80000019;
constexpr DWORD kTreeStyle = 0x10008300;
constexpr DWORD kTreeStyleWord = 0x33;
constexpr DWORD kIconsBitmap = (9u << 16) | kBitmapFavoriteIcons;
constexpr COLORREF kIconsMask = RGB(kFavoriteIconsTransparent.red, kFavoriteIconsTransparent.green,
                                    kFavoriteIconsTransparent.blue);
constexpr int kNodeNameSize = 128;

// Copies as much of text as fits into size bytes with its NUL, never splitting a character.
void CopyCut(char* buffer, int size, const char* text) {
    if (buffer == nullptr || size <= 0) {
        return;
    }
    // One byte is held back for the NUL. With size 4 and two double-byte characters, 3 bytes are
    // free and only the first character, 2 bytes, is copied.
    const size_t length = static_cast<size_t>(DbcsFitLength(text, size - 1));
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
}

}  // namespace

TreeWrapper::TreeWrapper(IUnknown* owner) : ControlWrapper(owner) {
    tree_.AddObserver(&Router(), kTreeEvents, MJ_ALL_CODES);
}

TreeWrapper::~TreeWrapper() {
    if (tree_.IsValid()) {
        tree_.DeleteAllItems();
    }
    nodes_.Clear();
    tree_.Destroy();
    // The image list goes after the tree control that was given it.
    if (images_ != nullptr) {
        MJImageListDestroy(images_);
    }
}

// The style and extra words from the panel are ignored in favour of the constants above. The image
// list is loaded once and reused if the control is created again.
void TreeWrapper::CreateControl(CMJWindow* parent, DWORD id, const POINT& position,
                                const SIZE& size, DWORD, DWORD) {
    tree_.Create(id, parent, position.x, position.y, size.cx, size.cy, kTreeStyle, kTreeStyleWord);
    if (images_ == nullptr) {
        images_ = MJImageListLoad(kIconsBitmap, kFavoriteIconSize, kIconsMask);
    }
    tree_.SetImageList(images_);
}

DWORD TreeWrapper::AddFolderNode(const char* name) {
    lastFolderNode_ = kNoTreeNode;  // the new node may come first in the map's order
    folderByText_.clear();
    const DWORD node = tree_.InsertItem(MJ_TREE_ROOT, name, kClosedFolderIcon);
    nodes_.AddFolder(node, name);
    return node;
}

int TreeWrapper::AddFavoriteNode(Favorite* favorite) {
    if (!tree_.IsValid() || favorite == nullptr) {
        return 0;
    }
    // For three favorites in a row of a new folder, the first finds no node and makes one, which
    // resets the shortcut; the second searches the map and fills it; the third is answered by the
    // text comparison alone.
    DWORD folder = FolderNodeOf(favorite->folder);
    if (folder == kNoTreeNode) {
        folder = AddFolderNode(favorite->folder);
    }
    const DWORD node = tree_.InsertItem(folder, favorite->title,
                                        TextToInt(favorite->image, favorite->image.Length()));
    // A refused node must stay out of the map, which would otherwise hold an entry with no node
    // behind it.
    if (node == kNoTreeNode) {
        return 0;
    }
    nodes_.AddFavorite(node, favorite);
    return 1;
}

int TreeWrapper::AddFavoriteNodeToFolder(Favorite* favorite) {
    if (!tree_.IsValid() || favorite == nullptr) {
        return 0;
    }
    // Unlike AddFavoriteNode, this leaves out a favorite whose folder has no node yet, so the
    // folder nodes must be added beforehand.
    const DWORD folder = FolderNodeOfText(favorite->folder);
    if (folder == kNoTreeNode) {
        return 0;
    }
    const DWORD node = tree_.InsertItem(folder, favorite->title,
                                        TextToInt(favorite->image, favorite->image.Length()));
    if (node == kNoTreeNode) {
        return 0;
    }
    nodes_.AddFavorite(node, favorite);
    return 1;
}

DWORD TreeWrapper::FolderNodeOfText(const SharedString& folder) {
    // The key is the pointer, not the characters. Equal texts at different addresses each search
    // the map once and get an entry of their own.
    const auto known = folderByText_.find(folder.Text());
    if (known != folderByText_.end()) {
        return known->second;
    }
    const DWORD node = FindFolderNode(folder);
    // Only hits are kept; a folder not found is searched for again next time.
    if (node != kNoTreeNode) {
        folderByText_.emplace(folder.Text(), node);
    }
    return node;
}

DWORD TreeWrapper::FolderNodeOf(const SharedString& folder) {
    // This comparison respects case but the map search does not, so a change from "News" to "news"
    // costs a new search and yields the same node.
    if (lastFolderNode_ == kNoTreeNode || std::strcmp(lastFolder_, folder) != 0) {
        lastFolderNode_ = FindFolderNode(folder);
        lastFolder_ = folder;
    }
    return lastFolderNode_;
}

DWORD TreeWrapper::SelectFavorite(const Favorite* favorite) {
    const DWORD node = FindNodeForFavorite(favorite);
    tree_.SelectItem(node);
    // Selecting a favorite in a closed folder opens the folder to show it.
    const DWORD folder = node != kNoTreeNode ? tree_.GetParentItem(node) : kNoTreeNode;
    // A node at the top level has no folder above it whose image could change.
    if (folder != kNoTreeNode && folder != MJ_TREE_ROOT) {
        SetFolderImage(folder, IsFolderExpanded(folder));
    }
    return node;
}

void TreeWrapper::GetNodeInfo(DWORD node, Favorite** favorite, char* name) const {
    // Lookup writes nothing for an unknown node, so this null is what the caller then receives.
    Favorite* found = nullptr;
    const bool inMap = nodes_.Lookup(node, &found);
    if (favorite != nullptr) {
        *favorite = found;
    }
    if (!inMap || name == nullptr) {
        return;
    }
    if (found == nullptr) {
        tree_.GetItemText(node, name, kNodeNameSize);
    } else if (!found->folder.IsEmpty()) {
        CopyCut(name, kNodeNameSize, found->title);
    }
}

int TreeWrapper::GetSelectedFolderName(char* buffer, int size) const {
    const DWORD node = tree_.GetSelectedItem();
    if (node == kNoTreeNode || buffer == nullptr || size <= 0) {
        return 0;
    }
    Favorite* favorite = nullptr;
    if (nodes_.Lookup(node, &favorite) && favorite != nullptr) {
        CopyCut(buffer, size, favorite->folder);
    } else {
        // A folder's text is its own name; a node the map does not know is answered with its text
        // as well.
        tree_.GetItemText(node, buffer, size);
    }
    // Counts what is in the buffer, so a name that was cut reports its shortened length.
    return static_cast<int>(std::strlen(buffer));
}

void TreeWrapper::RemoveNode(DWORD node) {
    // The node may be the very folder a shortcut remembers.
    lastFolderNode_ = kNoTreeNode;
    folderByText_.clear();
    nodes_.Remove(node);
    tree_.DeleteItem(node);
}

void TreeWrapper::ClearTree() {
    lastFolderNode_ = kNoTreeNode;
    folderByText_.clear();
    if (tree_.IsValid()) {
        tree_.DeleteAllItems();
    }
    nodes_.Clear();
}

void TreeWrapper::ExpandFolderNode(DWORD node) {
    tree_.Expand(node);
    // An empty folder has nothing to open and keeps its closed image.
    SetFolderImage(node, IsFolderExpanded(node));
    tree_.Invalidate();
}

void TreeWrapper::CollapseFolderNode(DWORD node) {
    SetFolderImage(node, false);
    tree_.Collapse(node);
    tree_.Invalidate();
}

void TreeWrapper::SetFolderImage(DWORD node, bool open) {
    tree_.SetItemImage(node, open ? kOpenFolderIcon : kClosedFolderIcon);
}

bool TreeWrapper::IsFolderNode(DWORD node) const {
    Favorite* favorite = nullptr;
    // A node outside the map is neither folder nor favorite, so a false answer here does not imply
    // that IsFavoriteNode is true.
    return nodes_.Lookup(node, &favorite) && favorite == nullptr;
}

bool TreeWrapper::IsFavoriteNode(DWORD node) const {
    Favorite* favorite = nullptr;
    return nodes_.Lookup(node, &favorite) && favorite != nullptr;
}
