// Tree controls on QTreeWidget, and image lists.
#include <QHeaderView>
#include <QKeyEvent>
#include <QPixmap>
#include <QTreeWidget>
#include <unordered_map>
#include <utility>

#include "GdiObjects.h"
#include "Internal.h"
#include "WindowImpl.h"
#include "mjgui/Drawing.h"
#include "mjgui/ResourceProvider.h"
#include "mjgui/TreeControl.h"

// ---- Image lists

namespace {

// Builds tree controls on QTreeWidget and the icon lists they draw from. An image strip is cut
// into equal-width icons, its mask colour made transparent, and kept under a numeric handle; a
// tree stores only that handle and looks the list up whenever it applies an icon. Nodes are known
// by numbers that a per-tree map resolves to Qt items, and each item carries its own number back.
// InsertItem leaves new top-level nodes in a pending batch, while the other calls on a tree go
// through TreeOf, which first moves the batch into the view. Inserting, deleting, selecting and
// expanding from program code set a quiet flag, so that the signals connected in OnAttached do not
// report them to observers as user actions.
struct ImageList {
    std::vector<QIcon> images;
};

// The map is allocated once and never freed, so it can still be used while other static objects
// are being destroyed.
std::unordered_map<uintptr_t, ImageList>& Lists() {
    static auto* lists = new std::unordered_map<uintptr_t, ImageList>;
    return *lists;
}
// Each new list takes this value and moves it on by 4: 0x50000, then 0x50004. Destroying a list
// does not give its number back, so an old handle finds nothing rather than a newer list.
uintptr_t g_nextList = 0x50000;

// The pointer leads into the map: it survives the insertion of other lists but not the destruction
// of this one, so use it at once and do not store it.
const ImageList* ListOf(HIMAGELIST list) {
    auto it = Lists().find(reinterpret_cast<uintptr_t>(list));
    return it != Lists().end() ? &it->second : nullptr;
}

// Only whole tiles are taken, from left to right: a strip 50 pixels wide with imageWidth 16 gives
// images at x = 0, 16 and 32, and the last 2 columns are dropped. A null strip, a width of zero or
// less, or a strip narrower than one image returns null before a handle is used up.
HIMAGELIST MakeList(const QImage& strip, int imageWidth, COLORREF mask) {
    if (strip.isNull() || imageWidth <= 0 || strip.width() < imageWidth) {
        return nullptr;
    }
    ImageList list;
    // This format holds each pixel as one 32-bit QRgb, which the cast of the scan line below
    // depends on.
    const QImage argb = strip.convertToFormat(QImage::Format_ARGB32);
    // The alpha bits are removed here and in the comparison, so a pixel of the mask colour matches
    // whatever its own alpha is.
    const QRgb key = mjgui::ToQColor(mask).rgb() & 0xFFFFFF;
    for (int x = 0; x + imageWidth <= argb.width(); x += imageWidth) {
        QImage part = argb.copy(x, 0, imageWidth, argb.height());
        for (int y = 0; y < part.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
            for (int i = 0; i < part.width(); ++i) {
                if ((line[i] & 0xFFFFFF) == key) {
                    // Zero clears the alpha as well as the colour, which makes the pixel fully
                    // transparent.
                    line[i] = 0;
                }
            }
        }
        list.images.emplace_back(QPixmap::fromImage(part));
    }
    const uintptr_t handle = g_nextList;
    g_nextList += 4;
    Lists().emplace(handle, std::move(list));
    return reinterpret_cast<HIMAGELIST>(handle);
}

}  // namespace

HIMAGELIST MJImageListFromData(const BYTE* data, size_t size, int imageWidth, COLORREF mask) {
    // Qt takes the length as an int, so a size above the largest int is refused before the cast
    // below could change it.
    if (data == nullptr || size == 0 || size > 0x7FFFFFFF) {
        return nullptr;
    }
    QImage image;
    if (!image.loadFromData(data, static_cast<int>(size))) {
        return nullptr;
    }
    return MakeList(image, imageWidth, mask);
}

HIMAGELIST MJImageListLoad(DWORD resourceId, int imageWidth, COLORREF mask) {
    MJResourceProvider* provider = MJGetResourceProvider();
    const BYTE* data = nullptr;
    size_t size = 0;
    if (provider == nullptr || !provider->FindBitmapData(resourceId, &data, &size)) {
        return nullptr;
    }
    return MJImageListFromData(data, size, imageWidth, mask);
}

// The strip is cut from converted copies, so the masking does not alter the caller's bitmap.
HIMAGELIST MJImageListFromBitmap(HBITMAP bitmap, int imageWidth, COLORREF mask) {
    const QImage* image = mjgui::QImageOf(bitmap);
    return image != nullptr ? MakeList(*image, imageWidth, mask) : nullptr;
}

int MJImageListGetCount(HIMAGELIST list) {
    const ImageList* l = ListOf(list);
    return l != nullptr ? static_cast<int>(l->images.size()) : 0;
}

// Trees that use the list keep the icons already set on their rows. The next ApplyImage for such a
// tree no longer finds the list and clears the icon of that row.
void MJImageListDestroy(HIMAGELIST list) {
    Lists().erase(reinterpret_cast<uintptr_t>(list));
}

// ---- Tree widget

namespace {

// One counter serves all trees, so a handle from one tree does not name a node of another, and the
// handle of a deleted node is not given out again.
DWORD g_nextNode = 1;

// Every node of the tree: its handle and its image index kept beside the item, not as item data
// (each item data change would notify the view).
class TreeItem : public QTreeWidgetItem {
public:
    TreeItem(const QString& text, DWORD handle, int imageIndex)
        : QTreeWidgetItem(QStringList(text)), node(handle), image(imageIndex) {}
    // Equals the item's key in TreeWidget::nodes, which is how a Qt item is turned back into a
    // handle.
    const DWORD node;
    // Kept even when it lies outside the current image list, so that a list set later can still
    // show it.
    int image;
};

// The cast is unchecked. It holds because InsertItem, the one place that creates items here, makes
// them TreeItems.
TreeItem* AsNode(QTreeWidgetItem* item) {
    return static_cast<TreeItem*>(item);
}

// New top-level nodes wait outside the view until the tree is next used, so that a whole tree
// filled in one go (a folder, then its children, then the next folder) enters the model in one
// batch: children added to an item not yet in a view cost no model notifications at all.
class TreeWidget : public QTreeWidget {
public:
    TreeWidget() {
        setHeaderHidden(true);
        setColumnCount(1);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setDragEnabled(false);
        setIconSize(QSize(16, 16));
        // Every row of a tree control is one line of the same font beside one image, so the view
        // measures one row instead of every row it lays out.
        setUniformRowHeights(true);
        header()->setStretchLastSection(true);
    }
    // Pending items have no parent and no view yet, so nothing else would delete them. Items
    // already in the view are deleted by QTreeWidget.
    ~TreeWidget() override { qDeleteAll(std::exchange(pending, {})); }
    // True only while the base class handles a key press; it decides which selection code
    // observers receive.
    bool byKeyboard = false;
    bool quiet = false;
    std::function<void(DWORD)> onReturn;
    // Holds nodes of every depth, including those still pending. It does not own them, so an entry
    // must be erased before its item is deleted.
    std::unordered_map<DWORD, QTreeWidgetItem*> nodes;
    HIMAGELIST images = nullptr;
    // Top-level items owned by this widget until AttachPending hands them to the view.
    QList<QTreeWidgetItem*> pending;

    void AddTopLevelLater(QTreeWidgetItem* item) {
        // Only the first item of a batch posts the call; later ones join the same list. With the
        // tree as its context, the call is dropped if the tree is destroyed first.
        if (pending.isEmpty()) {
            // Whatever reaches the tree first (a call, an event, this) attaches the batch.
            QMetaObject::invokeMethod(
                this, [this] { AttachPending(); }, Qt::QueuedConnection);
        }
        pending.push_back(item);
    }
    void AttachPending() {
        if (pending.isEmpty()) {
            return;
        }
        // The old value is put back at the end rather than false, because this can run inside a
        // scope that is already quiet.
        const bool was = quiet;
        quiet = true;
        // The list is emptied before the items are added. If the insertion leads back here through
        // an event, that inner call finds nothing pending and does not add the items twice.
        const QList<QTreeWidgetItem*> batch = std::exchange(pending, {});
        addTopLevelItems(batch);
        quiet = was;
    }

protected:
    bool event(QEvent* e) override {
        AttachPending();
        return QTreeWidget::event(e);
    }
    // A scroll area receives its viewport's events through this function and not through event(),
    // so both have to attach the batch before the base class looks at the model.
    bool viewportEvent(QEvent* e) override {
        AttachPending();
        return QTreeWidget::viewportEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        // With a handler set, the key ends here and the base class does not see it. If there is no
        // current item the handler gets MJ_TREE_NO_NODE, which the one set in OnAttached ignores.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && onReturn) {
            QTreeWidgetItem* item = currentItem();
            onReturn(item != nullptr ? AsNode(item)->node : MJ_TREE_NO_NODE);
            return;
        }
        // The base class changes the selection during this call, so the selection signal arrives
        // while the flag is still set.
        byKeyboard = true;
        QTreeWidget::keyPressEvent(e);
        byKeyboard = false;
    }
};

// The tree as InsertItem sees it, with nodes that may still wait to enter the view.
TreeWidget* FillingTreeOf(const CMJWindow* w) {
    return dynamic_cast<TreeWidget*>(mjgui::WidgetOf(w));
}

// The tree with every node in the view, for every other call.
TreeWidget* TreeOf(const CMJWindow* w) {
    TreeWidget* tree = FillingTreeOf(w);
    if (tree != nullptr) {
        tree->AttachPending();
    }
    return tree;
}

// Accepts a null tree, so callers can pass the result of TreeOf directly. A non-null result
// therefore also proves that the tree exists.
QTreeWidgetItem* Item(const TreeWidget* tree, DWORD node) {
    if (tree == nullptr) {
        return nullptr;
    }
    auto it = tree->nodes.find(node);
    return it != tree->nodes.end() ? it->second : nullptr;
}

DWORD HandleOf(const QTreeWidgetItem* item) {
    return item != nullptr ? static_cast<const TreeItem*>(item)->node : MJ_TREE_NO_NODE;
}

// With a list of 3 images, indexes 0 to 2 show an icon. Index 3, index -1 or a missing list clears
// the icon, so that none is left over from an earlier list.
void ApplyImage(TreeWidget* tree, QTreeWidgetItem* item) {
    const ImageList* list = ListOf(tree->images);
    const int index = AsNode(item)->image;
    if (list != nullptr && index >= 0 && index < static_cast<int>(list->images.size())) {
        item->setIcon(0, list->images[static_cast<size_t>(index)]);
    } else {
        item->setIcon(0, QIcon());
    }
}

// Erases the handles of a whole subtree, children first. It reads the items themselves, so it must
// run before they are deleted.
void Forget(TreeWidget* tree, QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i) {
        Forget(tree, item->child(i));
    }
    tree->nodes.erase(HandleOf(item));
}

// Keeps a tree quiet for one scope and then restores the former value, so scopes can nest. The
// tree must not be null, which is why the methods check their item or tree before they create one.
struct QuietTree {
    explicit QuietTree(TreeWidget* t) : tree(t), was(t->quiet) { tree->quiet = true; }
    ~QuietTree() { tree->quiet = was; }
    TreeWidget* tree;
    bool was;
};

}  // namespace

CMJTreeControl::CMJTreeControl() = default;
CMJTreeControl::~CMJTreeControl() = default;

BOOL CMJTreeControl::Create(UINT id, CMJWindow* parent, int x, int y, int width, int height,
                            DWORD style, DWORD treeStyle) {
    mjgui::EnsureApplication();
    auto* tree = new TreeWidget;
    // Either of the two style bits is enough to show the expand controls beside top-level nodes.
    tree->setRootIsDecorated((treeStyle & (MJTVS_HASBUTTONS | MJTVS_LINESATROOT)) != 0);
    // Ownership of the tree passes to CreateChild, which deletes it if this control already has a
    // widget.
    return mjgui::CreateChild(this, tree, id, parent, x, y, width, height, style);
}

void CMJTreeControl::OnAttached() {
    TreeWidget* tree = TreeOf(this);
    if (tree == nullptr) {
        return;
    }
    // The connections are stored with the window so that Unbind can cut them; their handlers
    // capture this control.
    auto& connections = m_window->connections;
    // Told once the new node is selected (a mouse press makes it current first and selects it
    // after), so that observers find it as the selection.
    connections.push_back(
        QObject::connect(tree, &QTreeWidget::itemSelectionChanged, tree, [this, tree] {
            // An emptied selection also raises this signal. The test for a current and selected
            // item keeps it from being reported.
            QTreeWidgetItem* item = tree->currentItem();
            if (!tree->quiet && item != nullptr && item->isSelected()) {
                mjgui::NotifyControl(
                    this, tree->byKeyboard ? MJCODE_TREE_SELCHANGING : MJCODE_LIST_SELCHANGE,
                    HandleOf(item));
            }
        }));
    connections.push_back(QObject::connect(
        tree, &QTreeWidget::itemDoubleClicked, tree, [this](QTreeWidgetItem* item) {
            mjgui::NotifyControl(this, MJCODE_CLICKED, HandleOf(item));
        }));
    // Expanding and collapsing send the same code, so an observer has to call IsExpanded to learn
    // which one happened.
    auto expanded = [this, tree](QTreeWidgetItem* item) {
        if (!tree->quiet) {
            mjgui::NotifyControl(this, MJCODE_TREE_EXPANDED, HandleOf(item));
        }
    };
    connections.push_back(QObject::connect(tree, &QTreeWidget::itemExpanded, tree, expanded));
    connections.push_back(QObject::connect(tree, &QTreeWidget::itemCollapsed, tree, expanded));
    tree->onReturn = [this](DWORD node) {
        if (node != MJ_TREE_NO_NODE) {
            mjgui::NotifyControl(this, MJCODE_TREE_RETURN, node);
        }
    };
}

void CMJTreeControl::SetImageList(HIMAGELIST list) {
    TreeWidget* tree = TreeOf(this);
    if (tree == nullptr) {
        return;
    }
    tree->images = list;
    // Each node keeps its index and gets a new icon from the new list. An unknown or null handle
    // clears all the icons.
    for (auto& [node, item] : tree->nodes) {
        ApplyImage(tree, item);
    }
}

HIMAGELIST CMJTreeControl::GetImageList() const {
    TreeWidget* tree = TreeOf(this);
    return tree != nullptr ? tree->images : nullptr;
}

DWORD CMJTreeControl::InsertItem(DWORD parent, LPCSTR text, int image, int) {
    // This lookup leaves the batch pending; TreeOf would attach it at every insertion and defeat
    // the batching. A parent that is still pending is found all the same, because the node map
    // already holds it.
    TreeWidget* tree = FillingTreeOf(this);
    if (tree == nullptr) {
        return MJ_TREE_NO_NODE;
    }
    QTreeWidgetItem* parentItem = nullptr;
    if (parent != MJ_TREE_ROOT) {
        parentItem = Item(tree, parent);
        if (parentItem == nullptr) {
            return MJ_TREE_NO_NODE;
        }
    }
    if (g_nextNode == MJ_TREE_NO_NODE) {
        return MJ_TREE_NO_NODE;  // every handle has been given out
    }
    const DWORD node = g_nextNode++;
    auto* item = new TreeItem(mjgui::FromAnsi(text), node, image);
    // The icon is set before the item joins a parent or view, so it causes no change notification.
    ApplyImage(tree, item);
    const QuietTree quiet(tree);
    if (parentItem == nullptr) {
        tree->AddTopLevelLater(item);
    } else {
        parentItem->addChild(item);
    }
    tree->nodes.emplace(node, item);
    return node;
}

BOOL CMJTreeControl::DeleteItem(DWORD node) {
    // TreeOf attaches waiting nodes first, so the item deleted below cannot remain in the pending
    // list.
    TreeWidget* tree = TreeOf(this);
    QTreeWidgetItem* item = Item(tree, node);
    if (item == nullptr) {
        return FALSE;
    }
    const QuietTree quiet(tree);
    // Deleting an item also deletes its children, so the handles of the subtree have to leave the
    // map beforehand.
    Forget(tree, item);
    delete item;
    return TRUE;
}

void CMJTreeControl::DeleteAllItems() {
    if (TreeWidget* tree = TreeOf(this)) {
        const QuietTree quiet(tree);
        // Pending nodes were attached by TreeOf and go with the rest. Node numbering continues and
        // does not restart.
        tree->nodes.clear();
        tree->clear();
    }
}

// Counts nodes at every depth, whether or not their parents are expanded.
int CMJTreeControl::GetCount() const {
    TreeWidget* tree = TreeOf(this);
    return tree != nullptr ? static_cast<int>(tree->nodes.size()) : 0;
}

BOOL CMJTreeControl::SelectItem(DWORD node) {
    TreeWidget* tree = TreeOf(this);
    if (tree == nullptr) {
        return FALSE;
    }
    const QuietTree quiet(tree);
    if (node == MJ_TREE_NO_NODE) {
        // Qt keeps the current item and the selection as separate states, so both are cleared.
        tree->setCurrentItem(nullptr);
        tree->clearSelection();
        return TRUE;
    }
    QTreeWidgetItem* item = Item(tree, node);
    if (item == nullptr) {
        return FALSE;
    }
    tree->setCurrentItem(item);
    return TRUE;
}

DWORD CMJTreeControl::GetSelectedItem() const {
    TreeWidget* tree = TreeOf(this);
    if (tree == nullptr) {
        return MJ_TREE_NO_NODE;
    }
    QTreeWidgetItem* item = tree->currentItem();
    // The current item counts only while it is also selected, the same rule the selection
    // notification follows.
    return item != nullptr && item->isSelected() ? HandleOf(item) : MJ_TREE_NO_NODE;
}

BOOL CMJTreeControl::Expand(DWORD node) {
    TreeWidget* tree = TreeOf(this);
    QTreeWidgetItem* item = Item(tree, node);
    if (item == nullptr) {
        return FALSE;
    }
    const QuietTree quiet(tree);
    item->setExpanded(true);
    return TRUE;
}

BOOL CMJTreeControl::Collapse(DWORD node) {
    TreeWidget* tree = TreeOf(this);
    QTreeWidgetItem* item = Item(tree, node);
    if (item == nullptr) {
        return FALSE;
    }
    const QuietTree quiet(tree);
    item->setExpanded(false);
    return TRUE;
}

BOOL CMJTreeControl::IsExpanded(DWORD node) const {
    QTreeWidgetItem* item = Item(TreeOf(this), node);
    return item != nullptr && item->isExpanded() ? TRUE : FALSE;
}

BOOL CMJTreeControl::EnsureVisible(DWORD node) {
    TreeWidget* tree = TreeOf(this);
    QTreeWidgetItem* item = Item(tree, node);
    if (item == nullptr) {
        return FALSE;
    }
    const QuietTree quiet(tree);
    // Only the ancestors are opened; the node's own expansion state stays as it was.
    for (QTreeWidgetItem* p = item->parent(); p != nullptr; p = p->parent()) {
        p->setExpanded(true);
    }
    tree->scrollToItem(item);
    return TRUE;
}

DWORD CMJTreeControl::HitTest(const POINT& point) const {
    TreeWidget* tree = TreeOf(this);
    if (tree == nullptr) {
        return MJ_TREE_NO_NODE;
    }
    // The point is relative to the whole control, while itemAt expects viewport coordinates. With
    // the viewport at (1, 1), the point (10, 20) becomes (9, 19). Points on the frame or scroll
    // bars fall outside the viewport and hit no node.
    const QPoint inViewport = QPoint(point.x, point.y) - tree->viewport()->pos();
    if (!tree->viewport()->rect().contains(inViewport)) {
        return MJ_TREE_NO_NODE;
    }
    return HandleOf(tree->itemAt(inViewport));
}

BOOL CMJTreeControl::GetItemRect(DWORD node, RECT* rect) const {
    TreeWidget* tree = TreeOf(this);
    QTreeWidgetItem* item = Item(tree, node);
    if (item == nullptr || rect == nullptr) {
        return FALSE;
    }
    // Shifts the row from viewport to control coordinates, the reverse of HitTest. The right and
    // bottom edges stored below are exclusive: left 1 and width 100 give right 101.
    const QRect r = tree->visualItemRect(item).translated(tree->viewport()->pos());
    if (r.isEmpty()) {
        return FALSE;  // inside a collapsed parent
    }
    *rect = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return TRUE;
}

int CMJTreeControl::GetItemText(DWORD node, LPSTR buffer, int size) const {
    QTreeWidgetItem* item = Item(TreeOf(this), node);
    if (item == nullptr) {
        // An unknown node still leaves an empty, terminated string in a usable buffer.
        if (buffer != nullptr && size > 0) {
            buffer[0] = '\0';
        }
        return 0;
    }
    return mjgui::CopyAnsi(item->text(0), buffer, size);
}

BOOL CMJTreeControl::SetItemText(DWORD node, LPCSTR text) {
    QTreeWidgetItem* item = Item(TreeOf(this), node);
    if (item == nullptr) {
        return FALSE;
    }
    // No quiet scope is needed, since a text change raises none of the signals connected in
    // OnAttached.
    item->setText(0, mjgui::FromAnsi(text));
    return TRUE;
}

BOOL CMJTreeControl::SetItemImage(DWORD node, int image, int) {
    TreeWidget* tree = TreeOf(this);
    QTreeWidgetItem* item = Item(tree, node);
    if (item == nullptr) {
        return FALSE;
    }
    if (AsNode(item)->image == image) {
        return TRUE;  // the view need not lay the row out again
    }
    AsNode(item)->image = image;
    ApplyImage(tree, item);
    return TRUE;
}

int CMJTreeControl::GetItemImage(DWORD node) const {
    QTreeWidgetItem* item = Item(TreeOf(this), node);
    // A result of -1 can mean an unknown node or a node whose stored index is -1.
    return item != nullptr ? AsNode(item)->image : -1;
}

DWORD CMJTreeControl::GetRootItem() const {
    return GetChildItem(MJ_TREE_ROOT);
}

DWORD CMJTreeControl::GetParentItem(DWORD node) const {
    QTreeWidgetItem* item = Item(TreeOf(this), node);
    if (item == nullptr) {
        return MJ_TREE_NO_NODE;
    }
    // A top-level node answers MJ_TREE_ROOT, which tells it apart from an unknown node.
    return item->parent() != nullptr ? HandleOf(item->parent()) : MJ_TREE_ROOT;
}

DWORD CMJTreeControl::GetChildItem(DWORD node) const {
    TreeWidget* tree = TreeOf(this);
    if (tree == nullptr) {
        return MJ_TREE_NO_NODE;
    }
    // The root is not an entry in the node map, so it has to be handled before the lookup.
    if (node == MJ_TREE_ROOT) {
        return tree->topLevelItemCount() > 0 ? HandleOf(tree->topLevelItem(0)) : MJ_TREE_NO_NODE;
    }
    QTreeWidgetItem* item = Item(tree, node);
    return item != nullptr && item->childCount() > 0 ? HandleOf(item->child(0)) : MJ_TREE_NO_NODE;
}

DWORD CMJTreeControl::GetNextSiblingItem(DWORD node) const {
    TreeWidget* tree = TreeOf(this);
    QTreeWidgetItem* item = Item(tree, node);
    if (item == nullptr) {
        return MJ_TREE_NO_NODE;
    }
    QTreeWidgetItem* parent = item->parent();
    // Top-level items have no parent item, so the tree itself supplies their position and count.
    // The last of 3 siblings has index 2, and 2 + 1 >= 3 ends the walk.
    const int index =
        parent != nullptr ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item);
    const int count = parent != nullptr ? parent->childCount() : tree->topLevelItemCount();
    if (index + 1 >= count) {
        return MJ_TREE_NO_NODE;
    }
    return HandleOf(parent != nullptr ? parent->child(index + 1) : tree->topLevelItem(index + 1));
}
