// Tree controls on a QTreeView over a model of their own, and image lists.
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPixmap>
#include <QTreeView>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "GdiObjects.h"
#include "Internal.h"
#include "TreeModel.h"
#include "WindowImpl.h"
#include "mjgui/Drawing.h"
#include "mjgui/ResourceProvider.h"
#include "mjgui/TreeControl.h"

// ---- Image lists

namespace {

// The images of one list, indexed by the image number that tree nodes carry.
struct ImageList {
    std::vector<QIcon> images;
};

// Allocated once and never destroyed, so a widget or destructor that runs late in process exit can
// still look up a handle.
std::unordered_map<uintptr_t, ImageList>& Lists() {
    static auto* lists = new std::unordered_map<uintptr_t, ImageList>;
    return *lists;
}
// Handles are plain numbers, not pointers. They only count up, so the handle of a destroyed list
// does not come to mean a newer one.
uintptr_t g_nextList = 0x50000;

// Null, unknown and destroyed handles all give nullptr. The pointer holds only until the list is
// destroyed, so callers look it up again for each use.
const ImageList* ListOf(HIMAGELIST list) {
    auto it = Lists().find(reinterpret_cast<uintptr_t>(list));
    return it != Lists().end() ? &it->second : nullptr;
}

// Cuts the strip from left to right into images of imageWidth and full height. A narrower rest is
// dropped: a strip 40 wide with images of 16 gives two images, at 0 and 16, since 32 + 16 exceeds
// 40. A strip narrower than one image gives no list.
HIMAGELIST MakeList(const QImage& strip, int imageWidth, COLORREF mask) {
    if (strip.isNull() || imageWidth <= 0 || strip.width() < imageWidth) {
        return nullptr;
    }
    ImageList list;
    // The loop below reads each scan line as QRgb values, which needs this 32-bit format.
    const QImage argb = strip.convertToFormat(QImage::Format_ARGB32);
    // The alpha byte is masked off here and in the comparison, so a pixel matches the mask color
    // by red, green and blue alone.
    const QRgb key = mjgui::ToQColor(mask).rgb() & 0xFFFFFF;
    for (int x = 0; x + imageWidth <= argb.width(); x += imageWidth) {
        QImage part = argb.copy(x, 0, imageWidth, argb.height());
        for (int y = 0; y < part.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
            for (int i = 0; i < part.width(); ++i) {
                if ((line[i] & 0xFFFFFF) == key) {
                    // Zero clears alpha as well as color, which makes the pixel fully transparent.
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

// The size is limited to what fits an int, because it is cast to one for loadFromData. Data that
// Qt cannot decode gives a null handle.
HIMAGELIST MJImageListFromData(const BYTE* data, size_t size, int imageWidth, COLORREF mask) {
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

// The pixels are copied into the new list, so the bitmap itself stays unchanged and is not needed
// afterwards.
HIMAGELIST MJImageListFromBitmap(HBITMAP bitmap, int imageWidth, COLORREF mask) {
    const QImage* image = mjgui::QImageOf(bitmap);
    return image != nullptr ? MakeList(*image, imageWidth, mask) : nullptr;
}

int MJImageListGetCount(HIMAGELIST list) {
    const ImageList* l = ListOf(list);
    return l != nullptr ? static_cast<int>(l->images.size()) : 0;
}

// Trees may still hold the handle: TreeWidget::Icon then finds no list and returns an empty icon.
void MJImageListDestroy(HIMAGELIST list) {
    Lists().erase(reinterpret_cast<uintptr_t>(list));
}

// ---- Tree view

namespace {

using mjgui::TreeModel;

// One counter serves all trees, so a handle from one tree does not match a node of another.
// InsertItem stops when it reaches MJ_TREE_NO_NODE.
DWORD g_nextNode = 1;

// New nodes wait in the model until the tree is next used, so that a whole tree filled in one
// go (a folder, then its children, then the next folder) reaches the view in one insertion.
class TreeWidget final : public QTreeView {
public:
    // The model asks back for icons through Icon, which reads the images field at that moment, so
    // a list set later is used without rebuilding the model. As a child of the widget the model is
    // deleted with it.
    TreeWidget() : model(new TreeModel([this](int image) { return Icon(image); })) {
        model->setParent(this);
        setModel(model);
        setHeaderHidden(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setDragEnabled(false);
        setIconSize(QSize(16, 16));
        // Every row of a tree control is one line of the same font beside one image, so the view
        // measures one row instead of every row it lays out.
        setUniformRowHeights(true);
        header()->setStretchLastSection(true);
    }
    TreeModel* const model;
    // True while the base class handles a key, so that the selection handler in OnAttached can
    // tell keyboard changes from others.
    bool byKeyboard = false;
    // While true, selection and expansion changes are not reported to the control's observers. Set
    // through QuietTree or by Announce.
    bool quiet = false;
    std::function<void(DWORD)> onReturn;
    // Only the handle is kept; the widget neither owns nor destroys the list.
    HIMAGELIST images = nullptr;
    // The parent of the last insertion, since a fill adds the children of one node in a row.
    DWORD lastParent = MJ_TREE_NO_NODE;
    // Meaningful only together with lastParent. Deletions reset lastParent, because the remembered
    // node may be among those removed.
    uint32_t lastParentNode = TreeModel::kNone;

    // Adds a node to the model and returns the model's number for it, leaving the view uninformed
    // until Announce. A null text is stored as empty.
    uint32_t Append(uint32_t parent, DWORD handle, const char* text, int image) {
        announcing = true;
        if (!announcePosted) {
            // Whatever reaches the tree first (a call, an event, this) announces the batch. One
            // call waits at a time: a loop that is not run would otherwise gather one a fill.
            announcePosted = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Cleared first, so that nodes added from here on can post a call of their
                    // own.
                    announcePosted = false;
                    Announce();
                },
                Qt::QueuedConnection);
        }
        return model->Append(parent, handle, text != nullptr ? text : "", image);
    }
    // Hands the waiting nodes to the view; without any it returns at once, which keeps the calls
    // from every event cheap.
    void Announce() {
        if (!announcing) {
            return;
        }
        // Cleared before the model is told, since the view may cause events during the insertion
        // and those come back here.
        announcing = false;
        // The old value is restored rather than set to false, because a caller may already have
        // made the tree quiet.
        const bool was = quiet;
        quiet = true;
        model->Announce();
        quiet = was;
    }
    // Neither reserved handle names a node, so MJ_TREE_ROOT gives kNone too. Methods that accept
    // the root must test for it before calling this.
    uint32_t Find(DWORD handle) const {
        return handle == MJ_TREE_NO_NODE || handle == MJ_TREE_ROOT ? TreeModel::kNone
                                                                   : model->Find(handle);
    }
    DWORD HandleAt(const QModelIndex& index) const {
        const uint32_t node = model->NodeOf(index);
        return node != TreeModel::kNone ? model->Handle(node) : MJ_TREE_NO_NODE;
    }
    DWORD CurrentHandle() const { return HandleAt(currentIndex()); }

protected:
    // Announcing first means that layout, keys and the rest of the event work on the complete
    // tree.
    bool event(QEvent* e) override {
        Announce();
        return QTreeView::event(e);
    }
    // Paint and mouse events of the viewport arrive here and not through event(), so they need the
    // same step.
    bool viewportEvent(QEvent* e) override {
        Announce();
        return QTreeView::viewportEvent(e);
    }
    // Return and Enter go to onReturn and stop there, so the base class does not also act on them.
    // Other keys run with byKeyboard set, which works because the selection signal is raised
    // within the base call.
    void keyPressEvent(QKeyEvent* e) override {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && onReturn) {
            onReturn(CurrentHandle());
            return;
        }
        byKeyboard = true;
        QTreeView::keyPressEvent(e);
        byKeyboard = false;
    }

private:
    // A negative or too large image number gives an empty icon, so nodes may carry numbers that
    // the current list does not have.
    QIcon Icon(int image) const {
        const ImageList* list = ListOf(images);
        if (list == nullptr || image < 0 || image >= static_cast<int>(list->images.size())) {
            return {};
        }
        return list->images[static_cast<size_t>(image)];
    }
    // Nodes were appended that the view has not been told about.
    bool announcing = false;
    // A queued call is still waiting. This is separate from announcing because a call to TreeOf
    // may announce the batch earlier; the next Append then relies on the call already queued
    // instead of posting another.
    bool announcePosted = false;
};

// The tree as InsertItem sees it, with nodes that may still wait to reach the view.
TreeWidget* FillingTreeOf(const CMJWindow* w) {
    // Asked once per node of a fill: the exact type is cheaper to check than a cast's search.
    QWidget* widget = mjgui::WidgetOf(w);
    // The exact comparison is enough because TreeWidget is final. The null test must come first,
    // as typeid reads the object.
    return widget != nullptr && typeid(*widget) == typeid(TreeWidget)
               ? static_cast<TreeWidget*>(widget)
               : nullptr;
}

// The tree with every node known to the view, for every other call.
TreeWidget* TreeOf(const CMJWindow* w) {
    TreeWidget* tree = FillingTreeOf(w);
    if (tree != nullptr) {
        tree->Announce();
    }
    return tree;
}

// The model's node of a handle in the tree, kNone when either is missing.
uint32_t NodeOf(const TreeWidget* tree, DWORD handle) {
    return tree != nullptr ? tree->Find(handle) : TreeModel::kNone;
}

// Silences notifications for a scope, so that changes made by the program are not reported like
// the user's. The previous value comes back at the end, so scopes can nest. The tree must not be
// null: callers check it, or check for a found node, which implies a tree.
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
    // Qt requires an application object before the first widget is constructed.
    mjgui::EnsureApplication();
    auto* tree = new TreeWidget;
    // Qt has one switch for branch marks at the top level, so either style bit turns it on.
    tree->setRootIsDecorated((treeStyle & (MJTVS_HASBUTTONS | MJTVS_LINESATROOT)) != 0);
    return mjgui::CreateChild(this, tree, id, parent, x, y, width, height, style);
}

// Translates the view's signals into control notifications that carry the node's handle. The tree
// is the context object of each connection, so none outlives it.
void CMJTreeControl::OnAttached() {
    TreeWidget* tree = TreeOf(this);
    if (tree == nullptr) {
        return;
    }
    auto& connections = m_window->connections;
    // Told once the new node is selected (a mouse press makes it current first and selects it
    // after), so that observers find it as the selection.
    connections.push_back(QObject::connect(
        tree->selectionModel(), &QItemSelectionModel::selectionChanged, tree, [this, tree] {
            const QModelIndex current = tree->currentIndex();
            // A change that leaves the current node unselected, such as clearing the selection, is
            // not reported. Keyboard changes go out as MJCODE_TREE_SELCHANGING, all others as
            // MJCODE_LIST_SELCHANGE.
            if (!tree->quiet && current.isValid() && tree->selectionModel()->isSelected(current)) {
                mjgui::NotifyControl(
                    this, tree->byKeyboard ? MJCODE_TREE_SELCHANGING : MJCODE_LIST_SELCHANGE,
                    tree->HandleAt(current));
            }
        }));
    connections.push_back(QObject::connect(
        tree, &QAbstractItemView::doubleClicked, tree, [this, tree](const QModelIndex& index) {
            mjgui::NotifyControl(this, MJCODE_CLICKED, tree->HandleAt(index));
        }));
    // Shared by expanding and collapsing, which therefore send the same code; an observer learns
    // the direction from IsExpanded.
    auto expanded = [this, tree](const QModelIndex& index) {
        if (!tree->quiet) {
            mjgui::NotifyControl(this, MJCODE_TREE_EXPANDED, tree->HandleAt(index));
        }
    };
    connections.push_back(QObject::connect(tree, &QTreeView::expanded, tree, expanded));
    connections.push_back(QObject::connect(tree, &QTreeView::collapsed, tree, expanded));
    // Return pressed with no current node is swallowed without a notification.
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
    tree->model->ImagesChanged();
}

HIMAGELIST CMJTreeControl::GetImageList() const {
    TreeWidget* tree = TreeOf(this);
    return tree != nullptr ? tree->images : nullptr;
}

// Uses FillingTreeOf, not TreeOf, since announcing on each call would defeat the batching. The
// last parameter is ignored.
DWORD CMJTreeControl::InsertItem(DWORD parent, LPCSTR text, int image, int) {
    TreeWidget* tree = FillingTreeOf(this);
    if (tree == nullptr) {
        return MJ_TREE_NO_NODE;
    }
    uint32_t parentNode = TreeModel::kRoot;
    if (parent != MJ_TREE_ROOT) {
        // Adding 100 children to one node in a row searches for the parent once; the other 99
        // calls reuse the remembered number.
        if (parent != tree->lastParent) {
            tree->lastParentNode = tree->Find(parent);
            tree->lastParent = parent;
        }
        parentNode = tree->lastParentNode;
        if (parentNode == TreeModel::kNone) {
            return MJ_TREE_NO_NODE;
        }
    }
    if (g_nextNode == MJ_TREE_NO_NODE) {
        return MJ_TREE_NO_NODE;  // every handle has been given out
    }
    // Handles are not reused, so one kept after its node was deleted does not turn into another
    // node.
    const DWORD node = g_nextNode++;
    tree->Append(parentNode, node, text, image);
    return node;
}

// TreeOf has announced waiting nodes by now, so the view knows the row that is removed. The
// removal may move the selection, which the quiet scope keeps from observers.
BOOL CMJTreeControl::DeleteItem(DWORD node) {
    TreeWidget* tree = TreeOf(this);
    const uint32_t found = NodeOf(tree, node);
    if (found == TreeModel::kNone) {
        return FALSE;
    }
    const QuietTree quiet(tree);
    // The remembered parent may be going away, so the next insertion under that handle has to
    // search again.
    tree->lastParent = MJ_TREE_NO_NODE;
    tree->model->Remove(found);
    return TRUE;
}

void CMJTreeControl::DeleteAllItems() {
    if (TreeWidget* tree = TreeOf(this)) {
        const QuietTree quiet(tree);
        tree->lastParent = MJ_TREE_NO_NODE;
        tree->model->Clear();
    }
}

int CMJTreeControl::GetCount() const {
    TreeWidget* tree = TreeOf(this);
    return tree != nullptr ? tree->model->Count() : 0;
}

// MJ_TREE_NO_NODE clears the selection and succeeds, while an unknown handle fails and leaves the
// selection as it was. Observers are not notified in any of these cases.
BOOL CMJTreeControl::SelectItem(DWORD node) {
    TreeWidget* tree = TreeOf(this);
    if (tree == nullptr) {
        return FALSE;
    }
    const QuietTree quiet(tree);
    if (node == MJ_TREE_NO_NODE) {
        tree->setCurrentIndex(QModelIndex());
        tree->clearSelection();
        return TRUE;
    }
    const uint32_t found = NodeOf(tree, node);
    if (found == TreeModel::kNone) {
        return FALSE;
    }
    // In single selection mode this both makes the node current and selects it.
    tree->setCurrentIndex(tree->model->IndexOf(found));
    return TRUE;
}

DWORD CMJTreeControl::GetSelectedItem() const {
    TreeWidget* tree = TreeOf(this);
    if (tree == nullptr) {
        return MJ_TREE_NO_NODE;
    }
    const QModelIndex current = tree->currentIndex();
    // Qt can keep a current index that is not selected, so both are required, as in the handler of
    // OnAttached.
    return current.isValid() && tree->selectionModel()->isSelected(current)
               ? tree->HandleAt(current)
               : MJ_TREE_NO_NODE;
}

// Opens this node only; collapsed ancestors stay collapsed, unlike in EnsureVisible. No
// MJCODE_TREE_EXPANDED is sent.
BOOL CMJTreeControl::Expand(DWORD node) {
    TreeWidget* tree = TreeOf(this);
    const uint32_t found = NodeOf(tree, node);
    if (found == TreeModel::kNone) {
        return FALSE;
    }
    const QuietTree quiet(tree);
    tree->expand(tree->model->IndexOf(found));
    return TRUE;
}

BOOL CMJTreeControl::Collapse(DWORD node) {
    TreeWidget* tree = TreeOf(this);
    const uint32_t found = NodeOf(tree, node);
    if (found == TreeModel::kNone) {
        return FALSE;
    }
    const QuietTree quiet(tree);
    tree->collapse(tree->model->IndexOf(found));
    return TRUE;
}

BOOL CMJTreeControl::IsExpanded(DWORD node) const {
    TreeWidget* tree = TreeOf(this);
    const uint32_t found = NodeOf(tree, node);
    return found != TreeModel::kNone && tree->isExpanded(tree->model->IndexOf(found)) ? TRUE
                                                                                      : FALSE;
}

BOOL CMJTreeControl::EnsureVisible(DWORD node) {
    TreeWidget* tree = TreeOf(this);
    const uint32_t found = NodeOf(tree, node);
    if (found == TreeModel::kNone) {
        return FALSE;
    }
    const QuietTree quiet(tree);
    // Climbs from the node's parent to the top level, opening each ancestor. The node itself is
    // not expanded, and for a top-level node the loop does not run.
    for (uint32_t p = tree->model->Parent(found); p != TreeModel::kRoot;
         p = tree->model->Parent(p)) {
        tree->expand(tree->model->IndexOf(p));
    }
    tree->scrollTo(tree->model->IndexOf(found));
    return TRUE;
}

DWORD CMJTreeControl::HitTest(const POINT& point) const {
    TreeWidget* tree = TreeOf(this);
    if (tree == nullptr) {
        return MJ_TREE_NO_NODE;
    }
    // The point is relative to the whole control, but indexAt expects viewport coordinates. With
    // the viewport at (1, 1), the point (10, 5) becomes (9, 4). Points on the frame or a scroll
    // bar fall outside and hit nothing.
    const QPoint inViewport = QPoint(point.x, point.y) - tree->viewport()->pos();
    if (!tree->viewport()->rect().contains(inViewport)) {
        return MJ_TREE_NO_NODE;
    }
    return tree->HandleAt(tree->indexAt(inViewport));
}

BOOL CMJTreeControl::GetItemRect(DWORD node, RECT* rect) const {
    TreeWidget* tree = TreeOf(this);
    const uint32_t found = NodeOf(tree, node);
    if (found == TreeModel::kNone || rect == nullptr) {
        return FALSE;
    }
    // Shifts the other way from HitTest, from the viewport to the control. The right and bottom
    // edges are then computed as left + width and top + height, because RECT excludes them while
    // QRect::right() is one less: left 20 and width 100 give 120, not 119. On failure the caller's
    // rectangle is untouched.
    const QRect r =
        tree->visualRect(tree->model->IndexOf(found)).translated(tree->viewport()->pos());
    if (r.isEmpty()) {
        return FALSE;  // inside a collapsed parent
    }
    *rect = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return TRUE;
}

int CMJTreeControl::GetItemText(DWORD node, LPSTR buffer, int size) const {
    TreeWidget* tree = TreeOf(this);
    const uint32_t found = NodeOf(tree, node);
    if (found == TreeModel::kNone) {
        // An unknown node leaves an empty string in the buffer, so the caller does not read old
        // contents.
        if (buffer != nullptr && size > 0) {
            buffer[0] = '\0';
        }
        return 0;
    }
    // The view comes with its own length, which is passed on because a string_view need not end in
    // a null character.
    const std::string_view text = tree->model->Text(found);
    return mjgui::CopyAnsi(mjgui::FromAnsi(text.data(), static_cast<int>(text.size())), buffer,
                           size);
}

BOOL CMJTreeControl::SetItemText(DWORD node, LPCSTR text) {
    TreeWidget* tree = TreeOf(this);
    const uint32_t found = NodeOf(tree, node);
    if (found == TreeModel::kNone) {
        return FALSE;
    }
    tree->model->SetText(found, text != nullptr ? text : "");
    return TRUE;
}

BOOL CMJTreeControl::SetItemImage(DWORD node, int image, int) {
    TreeWidget* tree = TreeOf(this);
    const uint32_t found = NodeOf(tree, node);
    if (found == TreeModel::kNone) {
        return FALSE;
    }
    // Setting the same image again does not touch the model. The number is not checked against the
    // image list; Icon does that when drawing.
    if (tree->model->Image(found) != image) {
        tree->model->SetImage(found, image);
    }
    return TRUE;
}

// A result of -1 means an unknown node, but a node that was given the image -1 returns the same.
int CMJTreeControl::GetItemImage(DWORD node) const {
    TreeWidget* tree = TreeOf(this);
    const uint32_t found = NodeOf(tree, node);
    return found != TreeModel::kNone ? tree->model->Image(found) : -1;
}

// Gives the first top-level node, not MJ_TREE_ROOT itself.
DWORD CMJTreeControl::GetRootItem() const {
    return GetChildItem(MJ_TREE_ROOT);
}

// A top-level node answers MJ_TREE_ROOT and an unknown one MJ_TREE_NO_NODE, so a loop that climbs
// the tree has to stop at both.
DWORD CMJTreeControl::GetParentItem(DWORD node) const {
    TreeWidget* tree = TreeOf(this);
    const uint32_t found = NodeOf(tree, node);
    if (found == TreeModel::kNone) {
        return MJ_TREE_NO_NODE;
    }
    const uint32_t parent = tree->model->Parent(found);
    return parent == TreeModel::kRoot ? MJ_TREE_ROOT : tree->model->Handle(parent);
}

DWORD CMJTreeControl::GetChildItem(DWORD node) const {
    TreeWidget* tree = TreeOf(this);
    if (tree == nullptr) {
        return MJ_TREE_NO_NODE;
    }
    // The root is tested here because Find would turn it into kNone.
    const uint32_t parent = node == MJ_TREE_ROOT ? TreeModel::kRoot : tree->Find(node);
    if (parent == TreeModel::kNone) {
        return MJ_TREE_NO_NODE;
    }
    const uint32_t child = tree->model->Child(parent, 0);
    return child != TreeModel::kNone ? tree->model->Handle(child) : MJ_TREE_NO_NODE;
}

DWORD CMJTreeControl::GetNextSiblingItem(DWORD node) const {
    TreeWidget* tree = TreeOf(this);
    const uint32_t found = NodeOf(tree, node);
    if (found == TreeModel::kNone) {
        return MJ_TREE_NO_NODE;
    }
    // Asks the parent for the following row: a node in row 2 looks for child 3, and past the last
    // child there is none. Top-level nodes work alike, with kRoot as parent. Start with
    // GetChildItem and repeat this to visit all children.
    const uint32_t next =
        tree->model->Child(tree->model->Parent(found), tree->model->Row(found) + 1);
    return next != TreeModel::kNone ? tree->model->Handle(next) : MJ_TREE_NO_NODE;
}
