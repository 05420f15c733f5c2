// The Visual Favorites window: the panel titled "My Favorites" with the favorites tree, the
// Options menu button and the Add to Favorites button. The favorites manager creates it (and is
// its owner); the host docks, floats and shows it through IPanel.
//
// Its members are defined by purpose: VisualFavoritesWindow.cpp (the panel: children, layout,
// painting, showing, detaching, events), VisualFavoritesTree.cpp (building and following the
// tree), VisualFavoritesMenus.cpp (the Options and context menus) and
// VisualFavoritesCommands.cpp (the commands and their enabled states).
#pragma once

#include <memory>

#include "favorites/FavoritesInterfaces.h"
#include "mjgui/Menu.h"
#include "mjgui/Router.h"
#include "visual/PanelBase.h"

class AddButtonWrapper;
class Favorite;
class OptionsButtonWrapper;
class TreeWrapper;

// Child identifiers, the tree's rebuild message and the command identifiers.
enum : DWORD {
    kTreeChildId = 5201,
    kOptionsChildId = 5202,
    kAddChildId = 5203,
    kRefreshTreeMessage = 5147,
};
enum VisualFavoritesCommand : DWORD {
    kCmdOrganize = 2000,
    kCmdAddCurrentClip = 2001,
    kCmdNewFolder = 2002,
    kCmdPlayFavorite = 2003,
    kCmdScanFolder = 2004,
    kCmdDelete = 2005,
    kCmdExportFavorite = 2006,
    kCmdFavoriteProperties = 2007,
    kCmdSavePlaceAndRefresh = 2008,
    kCmdFolderProperties = 2009,
    kCmdDeleteFolder = 2010,
    kCmdExportFolder = 2011,
    kCmdSavePlace = 2012,
    kCmdPlayFolder = 2013,
    kCmdProperties = 2014,
    kCmdExpandFolder = 2015,
    kCmdCollapseFolder = 2016,
};
inline constexpr DWORD kVisualFavoritesPanelCode = 0x4641564F;  // "FAVO"

class VisualFavoritesWindow final : public PanelBase,
                                    public ICommandTarget,
                                    public IFavoritesObserver,
                                    public IPlayerStateSink {
public:
    // owner: the manager the window reads and commands (one reference is kept); may be null.
    explicit VisualFavoritesWindow(IFavoritesManager* owner);

    // ---- IUnknown of every interface: the panel's.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        return PanelBase::QueryInterface(iid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return PanelBase::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return PanelBase::Release(); }

    // ---- IPanel
    HRESULT STDMETHODCALLTYPE Show(LONG flag) override;
    HRESULT STDMETHODCALLTYPE Detach() override;
    HRESULT STDMETHODCALLTYPE PaintBackground(HDC* dc) override;
    DWORD STDMETHODCALLTYPE GetPanelCode() override { return kVisualFavoritesPanelCode; }

    // ---- ICommandTarget
    HRESULT STDMETHODCALLTYPE DoCommand(DWORD commandId) override;
    HRESULT STDMETHODCALLTYPE Request4(LPARAM) override { return 0; }
    HRESULT STDMETHODCALLTYPE Request5(LPARAM argument) override;
    HRESULT STDMETHODCALLTYPE GetContextMenu(const POINT* screenPoint, HMENU* menu) override;
    HRESULT STDMETHODCALLTYPE Request7(LPARAM, LPARAM, LPARAM) override { return 0; }
    HRESULT STDMETHODCALLTYPE Request8(LPARAM) override { return 0; }

    // ---- IFavoritesObserver
    HRESULT STDMETHODCALLTYPE OnFavoritesEvent(DWORD code, Favorite* favorite) override;

    // ---- IPlayerStateSink
    HRESULT STDMETHODCALLTYPE OnStateChange(DWORD, DWORD) override;
    HRESULT STDMETHODCALLTYPE OnStateReport(DWORD) override { return 0; }

    // The children (null before the first Attach), the last context menu and the node the
    // commands act on.
    TreeWrapper* Tree() const { return tree_; }
    OptionsButtonWrapper* OptionsButton() const { return options_; }
    AddButtonWrapper* AddButton() const { return add_; }
    CMJMenu* ContextMenu() const { return contextMenu_.get(); }
    DWORD CurrentNode() const { return currentNode_; }
    bool IsRefreshPending() const { return refreshPending_ != 0; }

protected:
    ~VisualFavoritesWindow() override;

    bool CreateChildren() override;
    void AfterCreated(const PanelChild& child) override;
    int BuildLayout(PanelLayout& layout) override;
    void* FindInterfaceBeforeSite(REFIID iid) override;

private:
    // The window's observer of its children's routers.
    class Observer final : public CMJRouter {
    public:
        explicit Observer(VisualFavoritesWindow& window) : window_(window) {}
        BOOL OnEvent(CMJEvent& event) override;

    private:
        VisualFavoritesWindow& window_;
    };

    BOOL OnChildEvent(CMJEvent& event);
    void ReleaseChildren();
    void SetHostFont(CMJWindow& control);

    // ---- The tree (VisualFavoritesTree.cpp)
    void FirstShow();
    void PostRefresh();
    void RefreshTree();
    void SaveExpandedFolders();
    void OnTreeEvent(DWORD code);
    // Delete and F2 on the tree; true when the key was one of them.
    bool OnTreeKey(int virtualKey);
    void TakeSelectionAsCurrentFolder();
    void PlayNode(DWORD node);
    // The node's favorite, null for a folder node, a node not in the map, or a favorite the
    // manager no longer holds (the tree has not been rebuilt since it went).
    Favorite* NodeFavorite(DWORD node) const;
    // Whether the node stands for a favorite that is gone.
    bool IsStaleNode(DWORD node) const;
    // The selected node's folder into buffer; its length, 0 when nothing usable is selected.
    int SelectedFolderName(char* buffer, int size) const;

    // ---- Menus (VisualFavoritesMenus.cpp)
    void FillOptionsMenu();
    void UpdateOptionsMenu();
    void OnOptionsCommand(DWORD id);
    void BuildBackgroundMenu();
    void BuildItemMenu(DWORD node);
    bool FolderHasFavorites(const char* folder);

    // ---- Commands (VisualFavoritesCommands.cpp)
    void RunCommand(DWORD id);
    void AddCurrentClip(int startAtPosition);
    void EditCurrentFavorite();
    // Deletes favorite and saves; says so when the deletion could not be saved.
    void DeleteFavorite(Favorite* favorite);
    void UpdateCommandStates();
    bool HasCurrentClip();
    bool CanSaveCurrentPlace();
    // The site's IPlayer, the player's notifier and the host's command registry, each with a
    // reference, or null.
    IPlayer* QueryPlayer() const;
    IPlayerNotifier* QueryPlayerNotifier() const;
    ICommandTargetRegistry* QueryCommandRegistry();
    IPreferences* OpenPreferences() const;
    // Reads a preference into buffer; an empty text when it cannot be read.
    void ReadPreference(DWORD number, char* buffer, DWORD size) const;
    void WritePreference(DWORD number, const char* text) const;

    Observer observer_{*this};
    TreeWrapper* tree_ = nullptr;
    OptionsButtonWrapper* options_ = nullptr;
    AddButtonWrapper* add_ = nullptr;
    std::unique_ptr<CMJMenu> contextMenu_;
    DWORD currentNode_ = 0;
    int registered_ = 0;
    int firstShown_ = 0;
    int refreshPending_ = 0;
    IFavoritesManager* owner_;
};
