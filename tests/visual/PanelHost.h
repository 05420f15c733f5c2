// The host side of the panel tests: a host window with a dock area that paints the panel's
// background as a host does, and the host fakes wired as the panel's site.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "FakeManager.h"
#include "GuiTestSupport.h"
#include "dialogs/DialogTestSupport.h"
#include "fakes/FakeHost.h"
#include "fakes/TestHostEnvironment.h"
#include "favorites/PanelInterfaces.h"
#include "mjgui/mjgui.h"

class TreeWrapper;
class VisualFavoritesWindow;

// The host's window: a frame at a screen position with a dock area at its top left, whose
// paint event asks the docked panel to paint its background.
class DockWindow {
public:
    DockWindow(POINT screenPosition, SIZE clientSize);
    ~DockWindow();
    DockWindow(const DockWindow&) = delete;
    DockWindow& operator=(const DockWindow&) = delete;

    CMJFrame& Frame() { return frame_; }
    CMJChildWindow& Dock() { return dock_; }
    HWND DockHandle() const { return dock_.GetHandle(); }
    void SetPanel(IPanel* panel) { painter_.panel = panel; }

private:
    struct Painter final : CMJRouter {
        BOOL OnEvent(CMJEvent& event) override;
        IPanel* panel = nullptr;
    };
    CMJFrame frame_;
    CMJChildWindow dock_;
    Painter painter_;
};

// Text and image of every node of a tree in tree order, folders at the first level, favorites
// indented: "Music [42]", "  Song [17]".
std::vector<std::string> TreeLinesOf(const CMJTreeControl& tree);
// The first node (folders and their children in tree order) with that text; none: -1.
DWORD NodeWithText(const CMJTreeControl& tree, const char* text);

// Everything a panel test needs, with the fake manager as the window's owner. The window is
// created but not attached; Attach() docks it into the host window.
class PanelTest : public toolkit_test::GuiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Lets the window go and makes a new one (the default size is taken at construction).
    void RecreateWindow();
    // Attaches to the fake site (docked in the host window), sized to its default size.
    void Attach();
    void AttachAndShow();
    // Delivers posted messages (the tree's rebuild among them) and waiting Qt events.
    static void ProcessMessages();
    std::vector<std::string> TreeLines() const;
    TreeWrapper& Tree() const;
    IPanel* Panel() const;
    // The node of a folder or of the favorite with that title.
    DWORD FolderNode(const char* name) const;
    DWORD FavoriteNode(const char* title) const;
    // Host calls recorded since the last mark, limited to the named methods.
    std::vector<std::string> CallsOf(const std::vector<std::string>& methods) const;

    TestHostEnvironment environment;
    dialog_test::PluginResources resources;  // the plug-in's bitmaps, as the host hands them out
    FakeHost host;
    FakeManager manager{host.log};
    std::unique_ptr<DockWindow> dock;
    VisualFavoritesWindow* window = nullptr;  // one reference held by the test
};
