/*
 * Keeps a tree in one array of nodes and answers Qt's item-model questions from it. A node's
 * number is its position in that array, and it travels in each QModelIndex as the internal id, so
 * an index leads back to its node without a search. New nodes collect silently and reach the view
 * in batches; each child list counts how many of its leading entries the view has been told of,
 * and the Qt overrides answer from that count. Removal only marks entries dead, so numbers and
 * handle order hold until the tree is cleared.
 */
#include "TreeModel.h"

#include <algorithm>
#include <utility>

#include "Internal.h"

namespace mjgui {

// Starts with one list, the root's: ListOf takes the address of list 0 without checking that it
// exists.
TreeModel::TreeModel(std::function<QIcon(int)> icon) : icon_(std::move(icon)), lists_(1) {}

uint32_t TreeModel::Append(uint32_t parent, DWORD handle, std::string_view text, int image) {
    const auto node = static_cast<uint32_t>(nodes_.size());
    // A node gets a list only with its first child. This comes before the reference to the
    // siblings is taken, since growing lists_ may move its elements.
    if (parent != kRoot && nodes_[parent].children == kNoList) {
        nodes_[parent].children = static_cast<uint32_t>(lists_.size());
        lists_.emplace_back();
    }
    ChildList& siblings = *ListOf(parent);
    Node entry{};
    entry.handle = handle;
    entry.parent = parent;
    entry.row = static_cast<uint32_t>(siblings.nodes.size());
    entry.image = image;
    entry.alive = 1;
    entry.children = kNoList;
    StoreText(entry, text);
    siblings.nodes.push_back(node);
    nodes_.push_back(entry);
    ++alive_;
    return node;
}

void TreeModel::StoreText(Node& node, std::string_view text) {
    constexpr size_t kLongest = (1u << 30) - 1;
    // textLength is a 30-bit field, so a longer text is cut to the largest length it can hold.
    text = text.substr(0, kLongest);
    node.textOffset = static_cast<uint32_t>(texts_.size());
    node.textLength = static_cast<uint32_t>(text.size());
    texts_.append(text);
}

// Walks the subtree with its own stack and raises no signals: the caller's insertion of the top
// rows covers the descendants too.
void TreeModel::MarkAnnounced(uint32_t node) {
    std::vector<uint32_t> stack{node};
    while (!stack.empty()) {
        Node& n = nodes_[stack.back()];
        stack.pop_back();
        n.announced = 1;
        if (n.children != kNoList) {
            ChildList& list = lists_[n.children];
            list.shown = static_cast<uint32_t>(list.nodes.size());
            stack.insert(stack.end(), list.nodes.begin(), list.nodes.end());
        }
    }
}

void TreeModel::Announce() {
    const size_t end = nodes_.size();
    // firstPending_ moves to the end before any signal goes out, so a nested call from a slot does
    // not start on the same nodes again. With top-level nodes 0 and 2 and node 1 under 0 all
    // pending, node 0 brings in rows 0 to 1 and marks all three; 1 and 2 are then skipped.
    for (size_t node = std::exchange(firstPending_, end); node < end; ++node) {
        const Node& n = nodes_[node];
        // Nodes under a parent the view does not know yet come in with that parent.
        if (!n.alive || n.announced || !IsAnnounced(n.parent)) {
            continue;
        }
        // New nodes are always the last children: the run from the first unshown one.
        const uint32_t parent = n.parent;
        ChildList& list = *ListOf(parent);
        const uint32_t first = list.shown;
        const auto last = static_cast<uint32_t>(list.nodes.size() - 1);
        beginInsertRows(IndexOf(parent), static_cast<int>(first), static_cast<int>(last));
        for (uint32_t row = first; row <= last; ++row) {
            MarkAnnounced(list.nodes[row]);
        }
        // The count changes between the begin and end calls, because Qt expects rowCount to give
        // the old value before the insertion and the new one after it.
        list.shown = last + 1;
        endInsertRows();
    }
}

void TreeModel::Remove(uint32_t node) {
    // The view must know the row before it can be told of its removal. Afterwards shown equals the
    // list's size, which keeps the decrement below correct.
    Announce();
    const uint32_t parent = nodes_[node].parent;
    const uint32_t row = nodes_[node].row;
    beginRemoveRows(IndexOf(parent), static_cast<int>(row), static_cast<int>(row));
    std::vector<uint32_t> stack{node};
    while (!stack.empty()) {
        Node& n = nodes_[stack.back()];
        stack.pop_back();
        n.alive = 0;
        --alive_;
        if (n.children != kNoList) {
            ChildList& list = lists_[n.children];
            stack.insert(stack.end(), list.nodes.begin(), list.nodes.end());
            // Swapping with an empty vector gives the memory back, which clear() would not do.
            std::vector<uint32_t>().swap(list.nodes);
            list.shown = 0;
        }
    }
    ChildList& siblings = *ListOf(parent);
    siblings.nodes.erase(siblings.nodes.begin() + row);
    // Later siblings move up one: with row 1 of four removed, rows 2 and 3 become 1 and 2. IndexOf
    // relies on these stored rows.
    for (size_t i = row; i < siblings.nodes.size(); ++i) {
        nodes_[siblings.nodes[i]].row = static_cast<uint32_t>(i);
    }
    --siblings.shown;
    endRemoveRows();
}

void TreeModel::Clear() {
    beginResetModel();
    // The room stays for the next fill, which a rebuild brings at once at about the same size.
    nodes_.clear();
    lists_.resize(1);
    lists_[0] = ChildList{};
    texts_.clear();
    firstPending_ = 0;
    alive_ = 0;
    endResetModel();
}

uint32_t TreeModel::Find(DWORD handle) const {
    // A handle below the first one would wrap around in the unsigned subtraction below.
    if (nodes_.empty() || handle < nodes_.front().handle) {
        return kNone;
    }
    // Handles are given out one after another, so a tree filled in one go holds them without
    // gaps: the node usually sits at its handle's distance from the first.
    const size_t guess = handle - nodes_.front().handle;
    if (guess < nodes_.size() && nodes_[guess].handle == handle) {
        return nodes_[guess].alive ? static_cast<uint32_t>(guess) : kNone;
    }
    // Reached when handles have gaps. With 100, 101 and 105 stored, 105 guesses position 5, past
    // the end, and the search finds it at 2. It depends on handles rising with each Append.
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
    // kNone is caught by the size test. An unannounced node gets no index, as its row lies beyond
    // what rowCount reports.
    if (node == kRoot || node >= nodes_.size() || !nodes_[node].announced || !nodes_[node].alive) {
        return {};
    }
    return createIndex(static_cast<int>(nodes_[node].row), 0, static_cast<quintptr>(node));
}

uint32_t TreeModel::Child(uint32_t parent, size_t row) const {
    const ChildList* list = ListOf(parent);
    // Counts nodes still waiting to be announced, unlike index(), which stops at the shown ones.
    return list != nullptr && row < list->nodes.size() ? list->nodes[row] : kNone;
}

// The view points into the shared buffer, so it may dangle after the next Append, SetText or
// Clear.
std::string_view TreeModel::Text(uint32_t node) const {
    const Node& n = nodes_[node];
    return std::string_view(texts_).substr(n.textOffset, n.textLength);
}

void TreeModel::SetText(uint32_t node, std::string_view text) {
    // The new text goes to the end of the buffer; the old bytes stay there until Clear.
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
    const uint32_t shown = lists_[0].shown;
    // With nothing shown, shown - 1 would wrap around.
    if (shown > 0) {
        emit dataChanged(index(0, 0, {}), index(static_cast<int>(shown - 1), 0, {}),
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
        // A parent index that no longer resolves yields nothing; falling through would answer with
        // top-level rows.
        if (parentNode == kNone) {
            return {};
        }
    }
    const ChildList* list = ListOf(parentNode);
    if (list == nullptr || static_cast<uint32_t>(row) >= list->shown) {
        return {};
    }
    return createIndex(row, 0, static_cast<quintptr>(list->nodes[static_cast<size_t>(row)]));
}

QModelIndex TreeModel::parent(const QModelIndex& child) const {
    const uint32_t node = NodeOf(child);
    // For a top-level node the parent is kRoot, which IndexOf turns into the invalid index Qt uses
    // for the root.
    return node == kNone ? QModelIndex() : IndexOf(nodes_[node].parent);
}

int TreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) {
        return static_cast<int>(lists_[0].shown);
    }
    // By Qt's convention only column 0 has children.
    const uint32_t node = parent.column() == 0 ? NodeOf(parent) : kNone;
    return node == kNone ? 0 : static_cast<int>(ShownOf(node));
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
            // The length goes along because texts lie end to end in the buffer with no terminator
            // between them.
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
    if (ShownOf(node) == 0) {
        flags |= Qt::ItemNeverHasChildren;
    }
    return flags;
}

}  // namespace mjgui
