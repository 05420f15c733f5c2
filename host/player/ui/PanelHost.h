// Hosts the Visual Favorites panel the favorites manager creates: docked in the dock area at
// the left of the video, or floating in its own frame. It is the window side of the panel's
// site (PanelSite): a toolkit child window filling the dock area is the window the panel's
// controls live in (the panel paints its background there), the font is the compact panel
// font, and the floating frame's close button docks the panel again. A right click in the panel
// shows the context menu of the panel's command target at the pointer and sends the choice back
// to it.
#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>
#include <functional>
#include <memory>

#include "com/PanelSite.h"
#include "favorites/FavoritesInterfaces.h"
#include "favorites/InterfacePtr.h"
#include "favorites/PanelInterfaces.h"
#include "mjgui/Frame.h"
#include "mjgui/Window.h"
#include "settings/PlayerSettings.h"

class CMJFont;
class QWidget;

class PanelHost final : public QObject, public PanelSiteHandler {
public:
    // dockArea: the widget the docked panel fills; the player's window hides it while the panel
    // floats or is hidden.
    PanelHost(QWidget* dockArea, IFavoritesManager* manager, IUnknown* player,
              IPreferences* preferences, IPlayerSite* playerSite);
    ~PanelHost() override;

    // Creates the panel and attaches it, placed as saved; false when the manager gives none.
    bool Open(const PanelPlacement& placement);
    // Detaches and releases the panel and its site.
    void Close();
    bool IsOpen() const { return static_cast<bool>(panel_); }

    bool IsShown() const { return shown_; }
    void SetShown(bool shown);
    bool IsFloating() const;
    void SetFloating(bool floating);
    // Where the panel is now, for the settings file.
    PanelPlacement Placement() const;
    // The panel's default and current sizes; (0, 0) without a panel.
    QSize DefaultSize() const;
    QSize PanelSize() const;

    // Asks the panel's command targets for the context menu at a screen point, shows it and
    // sends the choice; false when none gave a menu.
    bool ShowContextMenu(const QPoint& screenPoint);
    // Shows the panel with the favorite selected in its tree, as when the favorite plays.
    void ShowFavorite(Favorite* favorite);

    IPanel* Panel() const { return panel_.Get(); }
    PanelSite* Site() const { return site_; }
    CMJChildWindow* SiteWindow() { return &siteWindow_; }
    // The floating frame's widget, null while docked.
    QWidget* FloatingFrame() const;

    // Told when the panel was shown, hidden, floated or docked.
    std::function<void()> onPlacementChanged;

    // PanelSiteHandler
    HWND PanelParentWindow() override;
    HFONT PanelFont() override;
    void OnPanelFrameNotify(DWORD panelId) override;
    void OnPanelLayoutChanged(DWORD panelId, SIZE defaultSize) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Paints the docked panel's background on the site window's paint event.
    class Painter final : public CMJRouter {
    public:
        explicit Painter(PanelHost& host) : host_(host) {}
        BOOL OnEvent(CMJEvent& event) override;

    private:
        PanelHost& host_;
    };

    bool InPanel(const QWidget* widget) const;
    void FitToDockArea();
    void ShowDockArea();
    void RememberFrame();
    void Changed();

    QWidget* dockArea_;
    IFavoritesManager* manager_;
    IUnknown* player_;
    IPreferences* preferences_;
    IPlayerSite* playerSite_;
    CMJWindow dockHost_;         // the dock area as a toolkit window
    CMJChildWindow siteWindow_;  // inside it: the panel's parent window
    Painter painter_{*this};
    std::unique_ptr<CMJFont> font_;
    PanelSite* site_ = nullptr;
    InterfacePtr<IPanel> panel_;
    bool shown_ = false;
    bool resizing_ = false;
    bool menuShown_ = false;  // a right press showed the menu; its context-menu event is spent
    QSize floatingSize_;
    QSize frameExtra_;  // the floating frame's client size less the panel's size
    bool hasFloatingPosition_ = false;
    QPoint floatingPosition_;
};
