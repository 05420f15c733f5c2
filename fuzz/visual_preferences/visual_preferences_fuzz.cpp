// Feeds arbitrary bytes to the Visual Favorites window as the host's current-folder (70) and
// expanded-folders (138) preferences, rebuilds the tree from them and opens the Options and
// context menus, and checks what the tree shows: each folder once, the current folder selected
// (the first folder when the preference names none), and a folder expanded exactly when the
// preference holds a tab followed by its name.
//
// Input: one byte n, then n bytes of preference 70 (cut to what is there), then preference 138.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "entry/ComponentFactory.h"
#include "fakes/FakeHost.h"
#include "fakes/TestHostEnvironment.h"
#include "favorites/Favorite.h"
#include "favorites/PtrList.h"
#include "manager/FavoritesManager.h"
#include "mjgui/mjgui.h"
#include "mjplatform/crt.h"
#include "visual/TreeWrapper.h"
#include "visual/VisualFavoritesWindow.h"

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

// The folder names are prefixes of each other, as the preference's substring rule meets them.
const char* const kFolders[] = {"Mus", "Music", "music box", "News", "Radio\tTwo"};
constexpr size_t kPreferenceSize = 128;  // what the window reads of a preference

// One host window with the panel docked in it, kept for the whole run.
struct Host {
    Host() {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        MJGuiInitialize(0);
        environment = new TestHostEnvironment;
        frame.Create(nullptr, "Player", 0, 0, 0, 300, 300);
        dock.Create(1, &frame, 0, 0, 300, 300);
        frame.Show(TRUE);
        host.panelSite.parentWindow = dock.GetHandle();
        manager =
            static_cast<FavoritesManager*>(static_cast<IFavoritesManager*>(NewFavoritesManager()));
        manager->AddRef();
        manager->SetHostContext(&host.context);
        for (const char* folder : kFolders) {
            for (const char* title : {"One", "Two"}) {
                Favorite favorite;
                favorite.SetTitle(title);
                favorite.SetFolder(folder);
                favorite.url = "http://a/";
                manager->Store().Append(favorite);
            }
        }
        panel = manager->CreateVisualFavoritesWindow();
        window = static_cast<VisualFavoritesWindow*>(panel);
        panel->Attach(static_cast<IPanelSite*>(&host.panelSite), 1);
        panel->SetSize(SIZE{166, 200});
        panel->Show(1);
        MJTestProcessPostedMessages();
    }

    FakeHost host;
    TestHostEnvironment* environment = nullptr;
    CMJFrame frame;
    CMJChildWindow dock;
    FavoritesManager* manager = nullptr;
    IPanel* panel = nullptr;
    VisualFavoritesWindow* window = nullptr;
};

Host& TheHost() {
    static Host* host = new Host;  // lives as long as the process, as a host's panel does
    return *host;
}

// The text the window reads of a preference: up to the first NUL, cut to 127 bytes.
std::string AsRead(const std::string& value) {
    return value.substr(0, std::min(value.find('\0'), kPreferenceSize - 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    Host& host = TheHost();
    const size_t currentLength = std::min<size_t>(data[0], size - 1);
    const std::string current(reinterpret_cast<const char*>(data + 1), currentLength);
    const std::string expanded(reinterpret_cast<const char*>(data + 1 + currentLength),
                               size - 1 - currentLength);

    // An empty tree saves no expanded state, so the rebuild reads the preference as given.
    TreeWrapper& tree = *host.window->Tree();
    tree.ClearTree();
    host.host.preferences.values[PREF_CURRENT_FOLDER] = current;
    host.host.preferences.values[PREF_EXPANDED_FOLDERS] = expanded;
    host.window->OnFavoritesEvent(EVENT_FAVORITES_CHANGED, nullptr);
    MJTestProcessPostedMessages();

    const std::string readCurrent = AsRead(current);
    const std::string readExpanded = AsRead(expanded);
    bool currentExists = false;
    for (const char* folder : kFolders) {
        currentExists = currentExists || _stricmp(folder, readCurrent.c_str()) == 0;
    }
    CMJTreeControl& control = tree.Tree();
    char text[512];
    int folders = 0;
    for (DWORD node = control.GetRootItem(); node != MJ_TREE_NO_NODE;
         node = control.GetNextSiblingItem(node)) {
        control.GetItemText(node, text, sizeof text);
        Check(std::strcmp(text, kFolders[folders]) == 0);  // each folder once, in order
        const bool open = readExpanded.find("\t" + std::string(text)) != std::string::npos;
        Check(tree.IsFolderExpanded(node) == open);
        Check(control.GetItemImage(node) == (open ? 43 : 42));
        ++folders;
    }
    Check(folders == static_cast<int>(std::size(kFolders)));
    control.GetItemText(control.GetSelectedItem(), text, sizeof text);
    Check(_stricmp(text, currentExists ? readCurrent.c_str() : kFolders[0]) == 0);

    // The menus and the folder commands read the current folder too.
    HMENU menu = nullptr;
    POINT corner{0, 0};
    host.dock.ClientToScreen(&corner);
    host.window->GetContextMenu(&corner, &menu);
    host.window->DoCommand(kCmdExpandFolder);
    host.window->DoCommand(kCmdCollapseFolder);
    host.host.log.Clear();
    return 0;
}
