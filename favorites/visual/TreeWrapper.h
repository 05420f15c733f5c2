// The favorites tree's child control: a tree control with the favorites' icons, one level of
// folder nodes and, under each, the favorite nodes of that folder.
#pragma once

#include <unordered_map>

#include "favorites/SharedString.h"
#include "mjgui/TreeControl.h"
#include "visual/ControlWrapper.h"
#include "visual/TreeNodeMap.h"

class Favorite;

inline constexpr DWORD kNoTreeNode = MJ_TREE_NO_NODE;

class TreeWrapper final : public ControlWrapper {
public:
    explicit TreeWrapper(IUnknown* owner);

    CMJWindow* GetControl() override { return &tree_; }
    CMJTreeControl& Tree() { return tree_; }

    // A top-level node with the closed-folder image; returns its handle.
    DWORD AddFolderNode(const char* name);
    // A node for the favorite under its folder's node (made when missing): 1 when added, 0
    // when the tree window does not exist or the control refused the node.
    int AddFavoriteNode(Favorite* favorite);
    // A node for the favorite under its folder's node when the tree has one: 1 when added, 0
    // when there is none or the control refused the node.
    int AddFavoriteNodeToFolder(Favorite* favorite);
    DWORD FindFolderNode(const char* name) const { return nodes_.FindFolder(name); }
    DWORD FindNodeForFavorite(const Favorite* favorite) const {
        return nodes_.FindFavorite(favorite);
    }
    // Selects the favorite's node (none when it has none) and returns it; a folder opened to
    // show it takes the open image.
    DWORD SelectFavorite(const Favorite* favorite);
    // favorite: the node's favorite (null for a folder node or a node not in the map). name
    // (at least 128 bytes): a folder node's text, or a favorite's title when its folder is not
    // empty; left as it is otherwise.
    void GetNodeInfo(DWORD node, Favorite** favorite, char* name) const;
    // The selected node's folder into buffer (size bytes); its length, 0 with no selection
    // (the buffer is then left alone).
    int GetSelectedFolderName(char* buffer, int size) const;
    void RemoveNode(DWORD node);
    void ClearTree();
    void ExpandFolderNode(DWORD node);
    void CollapseFolderNode(DWORD node);
    bool IsFolderExpanded(DWORD node) const { return tree_.IsExpanded(node) != FALSE; }
    void SetFolderImage(DWORD node, bool open);
    int FolderNodeCount() const { return nodes_.FolderCount(); }
    // Whether the node is a folder node or a favorite node of the map.
    bool IsFolderNode(DWORD node) const;
    bool IsFavoriteNode(DWORD node) const;

protected:
    ~TreeWrapper() override;
    void CreateControl(CMJWindow* parent, DWORD id, const POINT& position, const SIZE& size,
                       DWORD style, DWORD extra) override;

private:
    // The folder node of a folder text, found through the map; the last answer is kept, since
    // a rebuild adds the favorites of one folder after another.
    DWORD FolderNodeOf(const SharedString& folder);

    // The folder node of a folder text as it lies in memory: the favorites of a read store
    // share one text per folder, so a walk in store order finds its folders without comparing.
    // Valid while the tree's nodes stay as they are.
    DWORD FolderNodeOfText(const SharedString& folder);

    TreeNodeMap nodes_;
    std::unordered_map<const char*, DWORD> folderByText_;
    SharedString lastFolder_;
    DWORD lastFolderNode_ = kNoTreeNode;
    HIMAGELIST images_ = nullptr;
    CMJTreeControl tree_;
};
