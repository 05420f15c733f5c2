/*
 * Keeps one favorites panel alive between the manager that creates it and the dock area or
 * floating frame that shows it. Open attaches the panel to a PanelSite, then fits it to the dock
 * area or floats it; after that the application-wide event filter drives it, turning resizes into
 * SetSize calls and right clicks into menu commands. The floating size and position are remembered
 * across docking, and user-visible changes of placement end in onPlacementChanged. The panel's
 * controls live in siteWindow_, so the panel has to be closed before that window is destroyed.
 */
#include "ui/PanelHost.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QWidget>

#include "mjgui/Drawing.h"
#include "mjgui/HostBridge.h"
#include "mjgui/Menu.h"
#include "ui/PanelFont.h"

namespace {

// The player has one panel.
constexpr DWORD kPanelId = 1;
// Where a panel that never floated before opens, from the dock area's top-left corner.
constexpr QSize kFirstFloatingSize(240, 360);
constexpr int kFirstFloatOffset = 40;

}  // namespace

// The site window is made at least 1 by 1, since the dock area may have no size yet; FitToDockArea
// gives it the real size later.
PanelHost::PanelHost(QWidget* dockArea, IFavoritesManager* manager, IUnknown* player,
                     IPreferences* preferences, IPlayerSite* playerSite)
    : dockArea_(dockArea),
      manager_(manager),
      player_(player),
      preferences_(preferences),
      playerSite_(playerSite),
      font_(CreatePanelFont()) {
    // The binding comes first because dockHost_ is the parent handed to siteWindow_.Create.
    MJBindHostWidget(&dockHost_, dockArea_);
    siteWindow_.Create(0, &dockHost_, 0, 0, std::max(dockArea_->width(), 1),
                       std::max(dockArea_->height(), 1));
    siteWindow_.AddObserver(&painter_, MJEVENT_WINDOW, MJCODE_WINDOW_PAINT);
    // The filter sits on the application because a right click lands on whichever child widget is
    // under the pointer, and the floating frame exists only while the panel floats.
    qApp->installEventFilter(this);
}

BOOL PanelHost::Painter::OnEvent(CMJEvent& event) {
    // While the panel floats, the site window behind it has no panel background to draw.
    if (host_.panel_ && !host_.IsFloating()) {
        HDC dc = reinterpret_cast<HDC>(event.GetParam1());
        host_.panel_->PaintBackground(&dc);
    }
    return FALSE;
}

PanelHost::~PanelHost() {
    // The filter goes first so that no event reaches the host while it is being taken apart; the
    // site window goes last because the panel uses it as parent until Close has detached it.
    qApp->removeEventFilter(this);
    Close();
    siteWindow_.RemoveObserver(&painter_);
    siteWindow_.Destroy();
}

// Also returns false, changing nothing, when a panel is already open. Opening in the floating
// state passes through SetFloating and so can call onPlacementChanged; opening docked does not.
bool PanelHost::Open(const PanelPlacement& placement) {
    if (panel_ || manager_ == nullptr) {
        return false;
    }
    IPanel* panel = manager_->CreateVisualFavoritesWindow();
    if (panel == nullptr) {
        return false;
    }
    panel_ = InterfacePtr<IPanel>::Adopt(panel);
    site_ = new PanelSite(this, player_, preferences_, playerSite_);
    // This reference belongs to site_ and is given back in Close.
    site_->AddRef();
    // After a refused Attach, Close drops both panel and site, so IsOpen is false again and Open
    // can be retried.
    if (panel_->Attach(static_cast<IPanelSite*>(site_), kPanelId) != S_OK) {
        Close();
        return false;
    }
    const QSize defaults = DefaultSize();
    dockArea_->setMinimumWidth(defaults.width());
    // The saved frame must be stored before SetFloating runs, which takes its size and position
    // from these fields.
    floatingSize_ = placement.floatingSize;
    hasFloatingPosition_ = placement.hasFloatingPosition;
    floatingPosition_ = placement.floatingPosition;
    shown_ = placement.visible;
    if (placement.floating) {
        SetFloating(true);
    } else {
        FitToDockArea();
    }
    panel_->Show(shown_ ? 1 : 0);
    ShowDockArea();
    return true;
}

// Repeated calls do nothing more, as both pointers are null after the first. The panel detaches
// while its site still works. Without a panel IsFloating is false, so Placement has to be read
// before Close to save a floating state.
void PanelHost::Close() {
    if (panel_) {
        panel_->Detach();
        panel_.Reset();
    }
    if (site_ != nullptr) {
        site_->Shutdown();
        site_->Release();
        site_ = nullptr;
    }
}

bool PanelHost::IsFloating() const {
    return panel_ && panel_->IsFloating() != 0;
}

void PanelHost::SetShown(bool shown) {
    if (!panel_ || shown == shown_) {
        return;
    }
    shown_ = shown;
    panel_->Show(shown ? 1 : 0);
    ShowDockArea();
    Changed();
}

void PanelHost::SetFloating(bool floating) {
    if (!panel_ || floating == IsFloating()) {
        return;
    }
    if (floating) {
        const QPoint corner = dockArea_->mapToGlobal(QPoint(0, 0));
        const QPoint at = hasFloatingPosition_
                              ? floatingPosition_
                              : corner + QPoint(kFirstFloatOffset, kFirstFloatOffset);
        // A refused Float leaves the panel docked and reports no change.
        if (panel_->Float(POINT{at.x(), at.y()}) != S_OK) {
            return;
        }
        // The first time it floats the panel gets room for its tree and its full caption;
        // afterwards the size the user gave it.
        const QSize size = floatingSize_.isValid() && !floatingSize_.isEmpty()
                               ? floatingSize_
                               : DefaultSize().expandedTo(kFirstFloatingSize);
        // The fallback takes the larger of each dimension: a default of 180 by 400 against 240 by
        // 360 opens at 240 by 400.
        panel_->SetSize(SIZE{size.width(), size.height()});
        // The frame's client area can differ from the panel's size by what its caption style
        // takes less than the one the panel counts; user resizes keep that difference.
        if (QWidget* frame = FloatingFrame()) {
            // With a frame of 244 by 380 around a panel of 240 by 360 this is (4, 20); when the
            // user drags the frame to 304 by 420, eventFilter subtracts it and sets the panel to
            // 300 by 400.
            frameExtra_ = frame->size() - PanelSize();
        }
        panel_->Show(shown_ ? 1 : 0);
    } else {
        // The frame has to be read before Dock, since FloatingFrame returns null for a docked
        // panel. FitToDockArea follows Dock because it leaves a floating panel's size alone.
        RememberFrame();
        panel_->Dock();
        FitToDockArea();
        panel_->Show(shown_ ? 1 : 0);
    }
    ShowDockArea();
    Changed();
}

PanelPlacement PanelHost::Placement() const {
    PanelPlacement placement;
    placement.visible = shown_;
    placement.floating = IsFloating();
    placement.dockedWidth = dockArea_->width();
    placement.floatingSize = floatingSize_;
    placement.hasFloatingPosition = hasFloatingPosition_;
    placement.floatingPosition = floatingPosition_;
    // A live frame overrides the remembered values, which are only brought up to date when the
    // panel docks.
    if (QWidget* frame = FloatingFrame()) {
        placement.floatingSize = PanelSize();
        placement.hasFloatingPosition = true;
        placement.floatingPosition = frame->pos();
    }
    return placement;
}

QSize PanelHost::PanelSize() const {
    SIZE size{0, 0};
    if (panel_) {
        panel_->GetSize(&size);
    }
    return QSize(size.cx, size.cy);
}

QSize PanelHost::DefaultSize() const {
    SIZE size{0, 0};
    if (panel_) {
        panel_->GetDefaultSize(&size);
    }
    return QSize(size.cx, size.cy);
}

QWidget* PanelHost::FloatingFrame() const {
    if (!IsFloating()) {
        return nullptr;
    }
    // The panel's frame is the one window the site window owns that is not a popup.
    QWidget* site = MJWidgetOfWindow(&siteWindow_);
    for (QObject* child : site != nullptr ? site->children() : QObjectList()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget != nullptr && widget->isWindow() && widget->windowType() != Qt::Popup &&
            widget->windowType() != Qt::ToolTip) {
            return widget;
        }
    }
    return nullptr;
}

void PanelHost::RememberFrame() {
    if (QWidget* frame = FloatingFrame()) {
        floatingSize_ = PanelSize();
        floatingPosition_ = frame->pos();
        hasFloatingPosition_ = true;
    }
}

// An area without width or height keeps the last size. The site window is resized even while the
// panel floats; the panel itself only when docked, and then its background is repainted.
void PanelHost::FitToDockArea() {
    const int width = dockArea_->width();
    const int height = dockArea_->height();
    if (width <= 0 || height <= 0) {
        return;
    }
    siteWindow_.SetSize(width, height);
    if (panel_ && !IsFloating()) {
        panel_->SetSize(SIZE{width, height});
        siteWindow_.Invalidate();
    }
}

void PanelHost::ShowDockArea() {
    dockArea_->setVisible(panel_ && shown_ && !IsFloating());
}

void PanelHost::Changed() {
    if (onPlacementChanged) {
        onPlacementChanged();
    }
}

HWND PanelHost::PanelParentWindow() {
    return siteWindow_.GetHandle();
}

HFONT PanelHost::PanelFont() {
    return font_ ? font_->GetHandle() : nullptr;
}

// Docking an already docked panel does nothing, so a repeated notification is harmless, and Qt
// drops the queued call if the host is destroyed first.
void PanelHost::OnPanelFrameNotify(DWORD) {
    // Called from the frame's own event; docking destroys the frame, so it waits for the loop.
    QMetaObject::invokeMethod(
        this, [this] { SetFloating(false); }, Qt::QueuedConnection);
}

void PanelHost::OnPanelLayoutChanged(DWORD, SIZE defaultSize) {
    dockArea_->setMinimumWidth(defaultSize.cx);
}

// parentWidget also crosses from a window to its owner, so widgets in the floating frame, a child
// of the site window's widget, count as inside the panel.
bool PanelHost::InPanel(const QWidget* widget) const {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (w == dockArea_) {
            return true;
        }
    }
    return false;
}

void PanelHost::ShowFavorite(Favorite* favorite) {
    if (!panel_ || favorite == nullptr) {
        return;
    }
    SetShown(true);
    // The panel follows the favorite that plays; told of this one, it selects it the same way.
    if (auto observer =
            InterfacePtr<IFavoritesObserver>::Query(panel_.Get(), IID_IFavoritesObserver)) {
        observer->OnFavoritesEvent(EVENT_FAVORITE_PLAYING, favorite);
    }
}

bool PanelHost::ShowContextMenu(const QPoint& screenPoint) {
    if (site_ == nullptr) {
        return false;
    }
    // The first target that returns 1 and a menu wins, and later ones are not asked. The result is
    // true even if the user dismisses the menu, which yields 0 and sends no command.
    for (const auto& target : site_->CommandTargets()) {
        POINT point{screenPoint.x(), screenPoint.y()};
        HMENU menu = nullptr;
        if (target->GetContextMenu(&point, &menu) != 1 || menu == nullptr) {
            continue;
        }
        const UINT chosen = MJTrackPopupMenu(menu, screenPoint.x(), screenPoint.y(), &siteWindow_);
        if (chosen != 0) {
            target->DoCommand(chosen);
        }
        return true;
    }
    return false;
}

bool PanelHost::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Every event of the application passes here, so the unwanted types leave before any cast or
    // search.
    if (type != QEvent::Resize && type != QEvent::MouseButtonPress && type != QEvent::ContextMenu) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || !panel_) {
        return false;
    }
    if (type == QEvent::Resize) {
        if (widget == dockArea_) {
            // Setting the panel's size may resize its frame again; resizing_ keeps that nested
            // event from starting another round.
            FitToDockArea();
        } else if (!resizing_ && widget == FloatingFrame()) {
            // The user resized the floating frame: the panel lays itself out anew.
            const QSize size = (widget->size() - frameExtra_).expandedTo(QSize(1, 1));
            resizing_ = true;
            panel_->SetSize(SIZE{size.width(), size.height()});
            resizing_ = false;
        }
        return false;
    }
    if (!InPanel(widget)) {
        return false;
    }
    if (type == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton) {
            return false;
        }
        // The flag absorbs the mouse context-menu event that belongs to this press, which would
        // otherwise open a second menu. The press is consumed, so the control under the pointer
        // does not see it.
        menuShown_ = true;
        ShowContextMenu(mouse->globalPosition().toPoint());
        return true;
    }
    // A keyboard request passes the first test and leaves menuShown_ untouched; a mouse request
    // clears it and shows a menu only if no press had done so.
    auto* request = static_cast<QContextMenuEvent*>(event);
    // A right press showed the menu already; the keyboard's menu key asks here.
    if (request->reason() != QContextMenuEvent::Mouse || !std::exchange(menuShown_, false)) {
        ShowContextMenu(request->globalPos());
    }
    return true;
}
