/*
 * Builds the surroundings a panel needs and takes them down again in a fixed order. SetUp links
 * the fake manager to the host's preferences, creates the dock window, gives its handle to the
 * fake site and only then makes the panel. Attach docks the panel through that site, and paint
 * events of the dock area reach it through the painter. TearDown undoes this and checks that no
 * reference is left. The free functions read a tree back as text or search it by text.
 */
#include "PanelHost.h"

#include "visual/TreeWrapper.h"
#include "visual/VisualFavoritesFactory.h"
#include "visual/VisualFavoritesWindow.h"

// ---- DockWindow

DockWindow::DockWindow(POINT screenPosition, SIZE clientSize) {
    frame_.Create(nullptr, "Player", 0, screenPosition.x, screenPosition.y, clientSize.cx,
                  clientSize.cy);
    dock_.Create(1, &frame_, 0, 0, clientSize.cx, clientSize.cy);
    // Registered before the frame is shown, so the first paint already goes to the painter.
    dock_.AddObserver(&painter_, MJEVENT_WINDOW, MJCODE_WINDOW_PAINT);
    frame_.Show(TRUE);
}

// The dock area is a child of the frame and is destroyed before it.
DockWindow::~DockWindow() {
    dock_.Destroy();
    frame_.Destroy();
}

// Without a panel the event is left unhandled. Otherwise the first parameter carries the device
// context, which the panel takes by address.
BOOL DockWindow::Painter::OnEvent(CMJEvent& event) {
    if (panel == nullptr) {
        return FALSE;
    }
    HDC dc = reinterpret_cast<HDC>(event.GetParam1());
    panel->PaintBackground(&dc);
    return TRUE;
}

// ---- PanelTest

void PanelTest::SetUp() {
    GuiTest::SetUp();
    manager.preferences = &host.preferences;
    dock = std::make_unique<DockWindow>(POINT{300, 200}, SIZE{400, 300});
    host.panelSite.parentWindow = dock->DockHandle();
    window = static_cast<VisualFavoritesWindow*>(NewVisualFavoritesWindow(&manager));
    // The one reference the test holds; TearDown expects its Release to return 0.
    window->AddRef();
    dock->SetPanel(window);
}

// The painter lets go of the panel first, so that no later paint can reach a released object.
// Messages still waiting after the last Release are delivered while the dock window exists, and
// the reference counts are read only after everything has gone.
void PanelTest::TearDown() {
    dock->SetPanel(nullptr);
    // A test may have detached the panel itself or never attached it; the tree exists only in
    // between.
    if (window->Tree() != nullptr) {
        window->Detach();
    }
    EXPECT_EQ(0u, window->Release());
    ProcessMessages();
    dock.reset();
    EXPECT_EQ("", host.UnbalancedReferences());
    EXPECT_EQ(0, manager.RefCount());
    EXPECT_EQ(0, host.panelSite.RefCount());
    EXPECT_EQ(0, host.commandTargets.RefCount());
    EXPECT_EQ(0, host.geometry.RefCount());
    GuiTest::TearDown();
}

// Manager, host and dock window stay, so the new panel starts from whatever preferences the test
// has written meanwhile.
void PanelTest::RecreateWindow() {
    dock->SetPanel(nullptr);
    if (window->Tree() != nullptr) {
        window->Detach();
    }
    EXPECT_EQ(0u, window->Release());
    window = static_cast<VisualFavoritesWindow*>(NewVisualFavoritesWindow(&manager));
    window->AddRef();
    dock->SetPanel(window);
}

void PanelTest::Attach() {
    ASSERT_EQ(S_OK, window->Attach(static_cast<IPanelSite*>(&host.panelSite), 7));
    SIZE size;
    window->GetDefaultSize(&size);
    window->SetSize(size);
}

void PanelTest::AttachAndShow() {
    Attach();
    window->Show(1);
    ProcessMessages();
}

// Handling posted messages can raise new GUI events, hence the second round.
void PanelTest::ProcessMessages() {
    MJGuiProcessPendingEvents();
    MJTestProcessPostedMessages();
    MJGuiProcessPendingEvents();
}

// Needs an attached panel, as the tree pointer is null otherwise.
TreeWrapper& PanelTest::Tree() const {
    return *window->Tree();
}

IPanel* PanelTest::Panel() const {
    return window;
}

std::vector<std::string> TreeLinesOf(const CMJTreeControl& tree) {
    std::vector<std::string> lines;
    char text[512];
    auto line = [&](DWORD node, const char* indent) {
        tree.GetItemText(node, text, sizeof text);
        lines.push_back(indent + std::string(text) + " [" +
                        std::to_string(tree.GetItemImage(node)) + "]");
    };
    for (DWORD folder = tree.GetRootItem(); folder != MJ_TREE_NO_NODE;
         folder = tree.GetNextSiblingItem(folder)) {
        line(folder, "");
        for (DWORD node = tree.GetChildItem(folder); node != MJ_TREE_NO_NODE;
             node = tree.GetNextSiblingItem(node)) {
            line(node, "  ");
        }
    }
    return lines;
}

// Each folder is compared before its children, and its children before the next folder, so the
// first match in display order wins when a text occurs twice.
DWORD NodeWithText(const CMJTreeControl& tree, const char* wanted) {
    char text[512];
    auto named = [&](DWORD node) {
        tree.GetItemText(node, text, sizeof text);
        return std::string(text) == wanted;
    };
    for (DWORD folder = tree.GetRootItem(); folder != MJ_TREE_NO_NODE;
         folder = tree.GetNextSiblingItem(folder)) {
        if (named(folder)) {
            return folder;
        }
        for (DWORD node = tree.GetChildItem(folder); node != MJ_TREE_NO_NODE;
             node = tree.GetNextSiblingItem(node)) {
            if (named(node)) {
                return node;
            }
        }
    }
    return MJ_TREE_NO_NODE;
}

std::vector<std::string> PanelTest::TreeLines() const {
    return TreeLinesOf(Tree().Tree());
}

DWORD PanelTest::FolderNode(const char* name) const {
    return Tree().FindFolderNode(name);
}

// The search takes the first node with the text and only then checks its kind. A folder of the
// same name that comes earlier gives MJ_TREE_NO_NODE, so test data needs distinct names.
DWORD PanelTest::FavoriteNode(const char* title) const {
    const DWORD node = NodeWithText(Tree().Tree(), title);
    return Tree().IsFavoriteNode(node) ? node : MJ_TREE_NO_NODE;
}

std::vector<std::string> PanelTest::CallsOf(const std::vector<std::string>& methods) const {
    return host.log.TextsOf(methods);
}
