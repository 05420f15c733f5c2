#include "TreeModel.h"

#include <algorithm>
#include <utility>

#include "Internal.h"

namespace mjgui {

TreeModel::TreeModel(std::function<QIcon(int)> icon) : icon_(std::move(icon)) {}

uint32_t TreeModel::Append(uint32_t parent, DWORD handle, std::string_view text, int image) {
    const auto node = static_cast<uint32_t>(nodes_.size());
    std::vector<uint32_t>& siblings = ChildrenOf(parent);
    Node entry{handle, parent, static_cast<uint32_t>(siblings.size()), image, 0, 0, 0, true,
               false,  {}};
    StoreText(entry, text);
    nodes_.push_back(std::move(entry));
    // nodes_ may have moved: ask again for the parent's children.
    ChildrenOf(parent).push_back(node);
    pending_.push_back(node);
    ++alive_;
    return node;
}

void TreeModel::StoreText(Node& node, std::string_view text) {
    node.textOffset = static_cast<uint32_t>(texts_.size());
    node.textLength = static_cast<uint32_t>(text.size());
    texts_.append(text);
}

void TreeModel::MarkAnnounced(uint32_t node) {
    std::vector<uint32_t> stack{node};
    while (!stack.empty()) {
        Node& n = nodes_[stack.back()];
        stack.pop_back();
        n.announced = true;
        n.shown = static_cast<uint32_t>(n.children.size());
        stack.insert(stack.end(), n.children.begin(), n.children.end());
    }
}

void TreeModel::Announce() {
    const std::vector<uint32_t> pending = std::exchange(pending_, {});
    for (uint32_t node : pending) {
        const Node& n = nodes_[node];
        // Nodes under a parent the view does not know yet come in with that parent.
        if (!n.alive || n.announced || !IsAnnounced(n.parent)) {
            continue;
        }
        // New nodes are always the last children: the run from the first unshown one.
        const uint32_t parent = n.parent;
        const std::vector<uint32_t>& children = ChildrenOf(parent);
        const uint32_t first = ShownOf(parent);
        const auto last = static_cast<uint32_t>(children.size() - 1);
        beginInsertRows(IndexOf(parent), static_cast<int>(first), static_cast<int>(last));
        for (uint32_t row = first; row <= last; ++row) {
            MarkAnnounced(children[row]);
        }
        ShownOf(parent) = last + 1;
        endInsertRows();
    }
}

void TreeModel::Remove(uint32_t node) {
    Announce();
    const uint32_t parent = nodes_[node].parent;
    const uint32_t row = nodes_[node].row;
    beginRemoveRows(IndexOf(parent), static_cast<int>(row), static_cast<int>(row));
    std::vector<uint32_t> stack{node};
    while (!stack.empty()) {
        Node& n = nodes_[stack.back()];
        stack.pop_back();
        n.alive = false;
        --alive_;
        stack.insert(stack.end(), n.children.begin(), n.children.end());
        std::vector<uint32_t>().swap(n.children);
        n.shown = 0;
    }
    std::vector<uint32_t>& siblings = ChildrenOf(parent);
    siblings.erase(siblings.begin() + row);
    for (size_t i = row; i < siblings.size(); ++i) {
        nodes_[siblings[i]].row = static_cast<uint32_t>(i);
    }
    --ShownOf(parent);
    endRemoveRows();
}

void TreeModel::Clear() {
    beginResetModel();
    std::vector<Node>().swap(nodes_);
    std::vector<uint32_t>().swap(rootChildren_);
    std::vector<uint32_t>().swap(pending_);
    std::string().swap(texts_);
    rootShown_ = 0;
    alive_ = 0;
    endResetModel();
}

uint32_t TreeModel::Find(DWORD handle) const {
    auto it = std::lower_bound(nodes_.begin(), nodes_.end(), handle,
                               [](const Node& n, DWORD h) { return n.handle < h; });
    if (it == nodes_.end() || it->handle != handle || !it->alive) {
        return kNone;
    }
    return static_cast<uint32_t>(it - nodes_.begin());
}

uint32_t TreeModel::NodeOf(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this) {
        return kNone;
    }
    const auto node = static_cast<uint32_t>(index.internalId());
    return node < nodes_.size() && nodes_[node].alive ? node : kNone;
}

QModelIndex TreeModel::IndexOf(uint32_t node) const {
    if (node == kRoot || node >= nodes_.size() || !nodes_[node].announced || !nodes_[node].alive) {
        return {};
    }
    return createIndex(static_cast<int>(nodes_[node].row), 0, static_cast<quintptr>(node));
}

uint32_t TreeModel::Child(uint32_t parent, size_t row) const {
    const std::vector<uint32_t>& children = ChildrenOf(parent);
    return row < children.size() ? children[row] : kNone;
}

std::string_view TreeModel::Text(uint32_t node) const {
    const Node& n = nodes_[node];
    return std::string_view(texts_).substr(n.textOffset, n.textLength);
}

void TreeModel::SetText(uint32_t node, std::string_view text) {
    StoreText(nodes_[node], text);
    const QModelIndex index = IndexOf(node);
    if (index.isValid()) {
        emit dataChanged(index, index, {Qt::DisplayRole});
    }
}

void TreeModel::SetImage(uint32_t node, int image) {
    nodes_[node].image = image;
    const QModelIndex index = IndexOf(node);
    if (index.isValid()) {
        emit dataChanged(index, index, {Qt::DecorationRole});
    }
}

void TreeModel::ImagesChanged() {
    // Only the rows the view has laid out are asked again; beyond them nothing is cached.
    if (rootShown_ > 0) {
        emit dataChanged(index(0, 0, {}), index(static_cast<int>(rootShown_ - 1), 0, {}),
                         {Qt::DecorationRole});
    }
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column != 0) {
        return {};
    }
    uint32_t parentNode = kRoot;
    if (parent.isValid()) {
        parentNode = NodeOf(parent);
        if (parentNode == kNone) {
            return {};
        }
    }
    if (static_cast<uint32_t>(row) >= ShownOf(parentNode)) {
        return {};
    }
    return createIndex(row, 0, static_cast<quintptr>(ChildrenOf(parentNode)[row]));
}

QModelIndex TreeModel::parent(const QModelIndex& child) const {
    const uint32_t node = NodeOf(child);
    return node == kNone ? QModelIndex() : IndexOf(nodes_[node].parent);
}

int TreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) {
        return static_cast<int>(rootShown_);
    }
    const uint32_t node = parent.column() == 0 ? NodeOf(parent) : kNone;
    return node == kNone ? 0 : static_cast<int>(nodes_[node].shown);
}

int TreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

bool TreeModel::hasChildren(const QModelIndex& parent) const {
    return rowCount(parent) > 0;
}

QVariant TreeModel::data(const QModelIndex& index, int role) const {
    const uint32_t node = NodeOf(index);
    if (node == kNone) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole: {
            const std::string_view text = Text(node);
            return FromAnsi(text.data(), static_cast<int>(text.size()));
        }
        case Qt::DecorationRole: {
            QIcon icon = icon_(nodes_[node].image);
            return icon.isNull() ? QVariant() : QVariant(icon);
        }
        default:
            return {};
    }
}

Qt::ItemFlags TreeModel::flags(const QModelIndex& index) const {
    const uint32_t node = NodeOf(index);
    if (node == kNone) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A node without children cannot be expanded, as in a native tree: the view then keeps no
    // expanded state for it (an empty folder never counts as open).
    if (nodes_[node].children.empty()) {
        flags |= Qt::ItemNeverHasChildren;
    }
    return flags;
}

}  // namespace mjgui
