// The item model under a tree control: one flat array of nodes in handle order, each with its
// parent, its row and its children, and every text in one shared buffer. The view asks only for
// the rows it lays out, so a collapsed folder of any size costs its node entries and nothing more.
//
// Nodes appended by Append wait unannounced until Announce, which tells the view of each run of
// new rows under a parent it already knows in one insertion (a whole tree filled in one go
// enters in one notification); the control announces before any other use of the tree.
#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "mjplatform/types.h"

namespace mjgui {

class TreeModel final : public QAbstractItemModel {
public:
    static constexpr uint32_t kRoot = 0xFFFFFFFFu;  // the invisible parent of top-level nodes
    static constexpr uint32_t kNone = 0xFFFFFFFEu;  // no such node

    // image: the node's image index; answers the icon to draw (a null icon for none).
    explicit TreeModel(std::function<QIcon(int image)> icon);

    // A node after the last child of parent (kRoot or a node), not yet shown to the view.
    // handle must be greater than every handle given before.
    uint32_t Append(uint32_t parent, DWORD handle, std::string_view text, int image);
    // Tells the view of every node appended since the last call.
    void Announce();
    // Removes the node and its children (announcing what waits first).
    void Remove(uint32_t node);
    void Clear();

    uint32_t Find(DWORD handle) const;  // kNone when unknown or removed
    uint32_t NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOf(uint32_t node) const;  // invalid for kRoot and unannounced nodes
    int Count() const { return alive_; }

    DWORD Handle(uint32_t node) const { return nodes_[node].handle; }
    uint32_t Parent(uint32_t node) const { return nodes_[node].parent; }
    // The child at row (in insertion order), kNone past the last.
    uint32_t Child(uint32_t parent, size_t row) const;
    uint32_t Row(uint32_t node) const { return nodes_[node].row; }
    // The text as it was given (the caller's ANSI bytes).
    std::string_view Text(uint32_t node) const;
    void SetText(uint32_t node, std::string_view text);
    int Image(uint32_t node) const { return nodes_[node].image; }
    void SetImage(uint32_t node, int image);
    // Every shown row's image is asked for again (the image list changed).
    void ImagesChanged();

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex& parent) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    bool hasChildren(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    static constexpr uint32_t kNoList = 0xFFFFFFFFu;
    // 28 bytes a node: a tree of favorites has one for each.
    struct Node {
        DWORD handle;
        uint32_t parent;
        uint32_t row;  // in the parent's children
        int image;
        uint32_t textOffset;
        uint32_t textLength : 30;
        uint32_t alive : 1;
        uint32_t announced : 1;
        uint32_t children;  // its list in lists_, kNoList while it has none
    };
    // The children of a node that has any (and of the root, list 0).
    struct ChildList {
        std::vector<uint32_t> nodes;
        uint32_t shown = 0;  // the first ones, which the view knows of
    };

    ChildList* ListOf(uint32_t parent) {
        if (parent == kRoot) {
            return &lists_[0];
        }
        const uint32_t list = nodes_[parent].children;
        return list != kNoList ? &lists_[list] : nullptr;
    }
    const ChildList* ListOf(uint32_t parent) const {
        return const_cast<TreeModel*>(this)->ListOf(parent);
    }
    uint32_t ShownOf(uint32_t parent) const {
        const ChildList* list = ListOf(parent);
        return list != nullptr ? list->shown : 0;
    }
    bool IsAnnounced(uint32_t node) const { return node == kRoot || nodes_[node].announced; }
    // Marks node and everything under it as known to the view.
    void MarkAnnounced(uint32_t node);
    void StoreText(Node& node, std::string_view text);

    std::function<QIcon(int)> icon_;
    std::vector<Node> nodes_;       // by handle, removed nodes kept until Clear
    std::vector<ChildList> lists_;  // list 0: the top-level nodes
    size_t firstPending_ = 0;       // nodes from here on were appended since the last Announce
    std::string texts_;
    int alive_ = 0;
};

}  // namespace mjgui
