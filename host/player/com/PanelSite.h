// The site the player attaches the Visual Favorites panel to:
//   IPanelSite              the dock-site window, the panel font, and what the panel tells the
//                           host about its placement (passed on to the window's panel host)
//   ICommandTargetRegistry  the command targets of the panel's menus (the context menu of a
//                           right click comes from them)
//   IGeometryHook           answers 0 to every request: the panel's controls place themselves
// Queries for IPlayer, IPlayerNotifier, IPlayerSite and IPreferences are answered with the
// player's objects, since the panel reaches the host through its site.
#pragma once

#include <vector>

#include "com/HostObject.h"
#include "com/SinkRegistry.h"
#include "favorites/FavoritesInterfaces.h"
#include "favorites/InterfacePtr.h"
#include "favorites/PanelInterfaces.h"

// The window side of the site.
class PanelSiteHandler {
public:
    virtual HWND PanelParentWindow() = 0;
    virtual HFONT PanelFont() = 0;
    // The floating frame asks the host to take the panel back (its close button).
    virtual void OnPanelFrameNotify(DWORD panelId) = 0;
    virtual void OnPanelLayoutChanged(DWORD panelId, SIZE defaultSize) = 0;

protected:
    ~PanelSiteHandler() = default;
};

class PanelSite final : public IPanelSite,
                        public ICommandTargetRegistry,
                        public IGeometryHook,
                        public HostObject {
public:
    PanelSite(PanelSiteHandler* handler, IUnknown* player, IPreferences* preferences,
              IPlayerSite* playerSite);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    FAVPLAYER_HOST_REFCOUNT

    // IPanelSite
    HRESULT STDMETHODCALLTYPE GetParentWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE GetFont(HFONT* font) override;
    HRESULT STDMETHODCALLTYPE PanelRequest(DWORD panelId) override;
    HRESULT STDMETHODCALLTYPE PanelFrameNotify(DWORD panelId, DWORD flag) override;
    HRESULT STDMETHODCALLTYPE PanelLayoutChanged(DWORD panelId, const SIZE* defaultSize) override;
    LONG STDMETHODCALLTYPE WantsFrameMoves(DWORD panelId) override;
    // ICommandTargetRegistry
    HRESULT STDMETHODCALLTYPE RegisterCommandTarget(ICommandTarget* target) override;
    HRESULT STDMETHODCALLTYPE UnregisterCommandTarget(ICommandTarget* target) override;
    // IGeometryHook
    LONG STDMETHODCALLTYPE SetWindowPosition(DWORD windowId, POINT point) override;
    LONG STDMETHODCALLTYPE SetWindowSize(DWORD windowId, SIZE size) override;
    LONG STDMETHODCALLTYPE GetWindowPosition(DWORD windowId, POINT* point) override;
    LONG STDMETHODCALLTYPE GetWindowSize(DWORD windowId, SIZE* size) override;

    // The registered command targets, each held for the caller's use.
    std::vector<InterfacePtr<ICommandTarget>> CommandTargets() const { return targets_.Snapshot(); }
    // Before the last release at quit: forgets the handler and drops every reference.
    void Shutdown();

private:
    ~PanelSite() override = default;

    PanelSiteHandler* handler_;
    InterfacePtr<IUnknown> player_;
    InterfacePtr<IPreferences> preferences_;
    InterfacePtr<IPlayerSite> playerSite_;
    SinkRegistry<ICommandTarget> targets_;
};
