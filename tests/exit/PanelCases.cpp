// States of a host that docks the plug-in's Visual Favorites panel in a window of its own: the
// panel attached, shown and its tree built from the message loop, docked or floating, when the
// host ends.
#include <string>

#include "ExitHost.h"
#include "fakes/FakeHost.h"
#include "favorites/PanelInterfaces.h"
#include "mjgui/Automation.h"
#include "mjgui/Frame.h"
#include "mjgui/Gui.h"
#include "mjgui/Testing.h"
#include "mjgui/TreeControl.h"

namespace {

constexpr UINT kTreeId = 5201;

// The host's window and the panel in it. Kept for the whole process, as a host's own state.
struct PanelHost {
    CMJFrame frame;
    CMJChildWindow dock;
    IPanel* panel = nullptr;
};
PanelHost* g_panelHost = nullptr;

bool EnterPanelShown(ExitHost& host, bool floating) {
    host.manager = static_cast<IFavoritesManager*>(CreateComponent(host, CLSID_FavoritesManager));
    if (host.manager == nullptr) {
        return false;
    }
    host.fakeHost = new FakeHost;  // the plug-in holds references into it; never deleted
    FakeHost& player = *host.fakeHost;
    host.manager->SetHostContext(&player.context);
    host.manager->SetDirectory(host.directory.c_str());
    host.manager->AddFavorite("Jazz", "Radio", "http://example.com/jazz.ram");

    g_panelHost = new PanelHost;
    PanelHost& window = *g_panelHost;
    window.frame.Create(nullptr, "Player", 0, 100, 100, 400, 300);
    window.dock.Create(1, &window.frame, 0, 0, 200, 300);
    window.frame.Show(TRUE);
    player.panelSite.parentWindow = window.dock.GetHandle();
    window.panel = host.manager->CreateVisualFavoritesWindow();
    if (window.panel == nullptr ||
        window.panel->Attach(static_cast<IPanelSite*>(&player.panelSite), 1) != S_OK) {
        Complain("the panel was not made or not attached");
        return false;
    }
    SIZE size;
    window.panel->GetDefaultSize(&size);
    window.panel->SetSize(size);
    window.panel->Show(1);
    MJGuiProcessPendingEvents();  // the tree is built from the posted message

    auto* tree = dynamic_cast<CMJTreeControl*>(MJAutoDialog(&window.dock).FindControl(kTreeId));
    char text[64] = "";
    if (tree != nullptr) {
        tree->GetItemText(tree->GetRootItem(), text, sizeof text);
    }
    if (tree == nullptr || tree->GetCount() != 2 || std::string(text) != "Radio" ||
        window.panel->GetIcon() == nullptr) {
        Complain("the docked panel does not show the favorites");
        return false;
    }
    if (floating) {
        if (window.panel->Float(POINT{500, 400}) != S_OK) {
            Complain("the panel did not float");
            return false;
        }
        window.panel->Show(1);
        MJGuiProcessPendingEvents();
        POINT at{0, 0};
        window.panel->GetPosition(&at);
        if (at.x != 500 || at.y != 400) {
            Complain("the floating frame is not where it was put");
            return false;
        }
    }
    return true;
}

bool EnterPanelDocked(ExitHost& host) {
    return EnterPanelShown(host, false);
}

bool EnterPanelFloating(ExitHost& host) {
    return EnterPanelShown(host, true);
}

void LeavePanel(ExitHost& host) {
    PanelHost& window = *g_panelHost;
    window.panel->Show(0);
    window.panel->Detach();
    window.panel->Release();
    window.dock.Destroy();
    window.frame.Destroy();
    delete g_panelHost;
    g_panelHost = nullptr;
    host.manager->ReleaseHostContext();
    host.manager->Release();
    host.manager = nullptr;
}

const ExitCaseRegistration registrations[] = {
    ExitCaseRegistration({"panel_docked", EnterPanelDocked, LeavePanel}),
    ExitCaseRegistration({"panel_floating", EnterPanelFloating, LeavePanel}),
};

}  // namespace
