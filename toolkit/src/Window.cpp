// CMJWindow: handles, geometry, tooltips and the translation of Qt events into toolkit events.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QToolTip>
#include <unordered_map>

#include "GdiObjects.h"
#include "Internal.h"
#include "WindowImpl.h"
#include "mjgui/Drawing.h"
#include "mjgui/Window.h"

namespace {

// Ties toolkit windows to Qt widgets and turns the widgets' Qt events into toolkit events. Bind
// enters a window in two registries, by handle and by widget, and installs one shared event
// filter; Unbind, or the destruction of the widget, takes the entries out again. The filter finds
// the window behind a widget, client area or viewport and sends a CMJEvent through Dispatch.
// Dispatch counts its nesting so that a widget removed by a handler is deleted only later.
// Geometry, visibility and focus calls act on the bound widget, and without one they do nothing or
// report zero.
const char* const kItemIdProperty = "mjItemId";

// Never freed, so windows destroyed late, during static destruction, can still remove their
// entries.
std::unordered_map<uintptr_t, CMJWindow*>& Handles() {
    static auto* handles = new std::unordered_map<uintptr_t, CMJWindow*>;
    return *handles;
}

// Holds one entry for each bound widget. A separate client area has no entry of its own and is
// resolved by FromClient.
QHash<const QWidget*, CMJWindowImpl*>& Widgets() {
    static auto* widgets = new QHash<const QWidget*, CMJWindowImpl*>;
    return *widgets;
}

// Moves on by 4 at each Bind and is never set back, so the handle of a window that has gone does
// not come to mean another window.
uintptr_t g_nextHandle = 0x10000;
// Above zero while some OnEvent is running. DeleteWidget and FlushDeletions use it to decide
// whether a widget may be deleted now.
int g_dispatchDepth = 0;

int VirtualKey(const QKeyEvent* e) {
    const int key = e->key();
    switch (key) {
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Tab:
            return 9;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Delete:
            return 46;
        case Qt::Key_F2:
            return 113;
        default:
            break;
    }
    // For digits and letters Qt's key values equal the character codes, so they pass unchanged:
    // Key_A gives 65.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) {
        return key;
    }
    return key & 0xFFFF;
}

// Drops the fraction and packs x into the low 16 bits and y into the high 16 bits: (10.7, 20.2) is
// sent as 10 and 20. The cast through SHORT keeps negative coordinates readable as signed 16-bit
// values.
LPARAM PointParam(const QPointF& p) {
    return MAKELONG(static_cast<SHORT>(p.x()), static_cast<SHORT>(p.y()));
}

// One filter for every bound widget: turns Qt events into toolkit events for the window.
class EventTranslator : public QObject {
public:
    // Looks for the window in three steps: the widget itself, then a window that names it as
    // client area, then the scroll area whose viewport it is. Returning true keeps the event from
    // the widget.
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(watched);
        CMJWindowImpl* impl = w != nullptr ? CMJWindowImpl::FromWidget(w) : nullptr;
        bool isClient = false;
        QPoint offset(0, 0);
        if (impl == nullptr && w != nullptr) {
            impl = CMJWindowImpl::FromClient(w);
            isClient = impl != nullptr;
        }
        if (impl == nullptr && w != nullptr) {
            // The viewport of a list or tree: its input belongs to the control.
            auto* area = qobject_cast<QAbstractScrollArea*>(w->parentWidget());
            if (area != nullptr && area->viewport() == w) {
                impl = CMJWindowImpl::FromWidget(area);
                // Added to mouse positions to make them relative to the control: with the viewport
                // at (1, 1), a press at (5, 5) is reported at (6, 6).
                offset = w->pos();
                // The viewport's own resize, show and similar events stop here, because the scroll
                // area reports those for the control.
                if (impl == nullptr || !IsInput(e->type())) {
                    return false;
                }
                // The scroll area is passed instead of the viewport, since Translate looks the
                // window up again by this widget.
                return Translate(impl, area, e, offset);
            }
        }
        if (impl == nullptr) {
            return false;
        }
        if (qobject_cast<QAbstractScrollArea*>(w) != nullptr && IsInput(e->type())) {
            return false;  // comes through the viewport
        }
        if (impl->client != nullptr && impl->client != impl->widget) {
            // A window with a separate client area: input comes from the client, window
            // events from the outer widget.
            if (IsInput(e->type()) != isClient) {
                return false;
            }
        }
        return Translate(impl, w, e, offset);
    }

private:
    // Key presses are not counted here, so they are taken from the bound widget and not from its
    // viewport or separate client.
    static bool IsInput(QEvent::Type t) {
        return t == QEvent::MouseMove || t == QEvent::MouseButtonPress ||
               t == QEvent::MouseButtonDblClick || t == QEvent::MouseButtonRelease ||
               t == QEvent::ToolTip;
    }

    // Mouse and key events are kept from the widget when the handler returns a true value. Move,
    // activation, resize and show events are only announced, and Qt handles them in any case.
    static bool Translate(CMJWindowImpl* impl, QWidget* w, QEvent* e, QPoint offset) {
        CMJWindow* window = impl->owner;
        switch (e->type()) {
            case QEvent::MouseMove: {
                auto* m = static_cast<QMouseEvent*>(e);
                CMJEvent ev(MJEVENT_MOUSE, MJCODE_MOUSE_MOVE, window, Buttons(m->buttons()),
                            PointParam(m->position() + offset));
                return mjgui::Dispatch(window, ev) != FALSE;
            }
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick: {
                auto* m = static_cast<QMouseEvent*>(e);
                CMJEvent ev(MJEVENT_MOUSE, MJCODE_MOUSE_DOWN, window,
                            Buttons(m->buttons() | m->button()),
                            PointParam(m->position() + offset));
                const bool handled = mjgui::Dispatch(window, ev) != FALSE;
                if (m->button() == Qt::LeftButton && e->type() == QEvent::MouseButtonPress) {
                    // The handler may have unbound or destroyed the window, so impl can no longer
                    // be relied on. The registry is asked again, and w serves only as a key.
                    CMJWindowImpl* still = CMJWindowImpl::FromWidget(w);
                    if (still != nullptr && still->afterPress) {
                        // The callback runs from a copy, because Unbind clears afterPress and
                        // could otherwise destroy the function while it is running.
                        const std::function<bool()> after = still->afterPress;
                        if (after()) {
                            return true;
                        }
                    }
                }
                return handled;
            }
            case QEvent::MouseButtonRelease: {
                auto* m = static_cast<QMouseEvent*>(e);
                // Only the release of the left button is reported; the others go straight to Qt.
                // By then buttons() no longer includes the released button, so its flag is clear
                // in the event.
                if (m->button() != Qt::LeftButton) {
                    return false;
                }
                CMJEvent ev(MJEVENT_MOUSE, MJCODE_MOUSE_UP, window, Buttons(m->buttons()),
                            PointParam(m->position() + offset));
                return mjgui::Dispatch(window, ev) != FALSE;
            }
            case QEvent::KeyPress: {
                CMJEvent ev(MJEVENT_KEY, MJCODE_KEY, window, VirtualKey(static_cast<QKeyEvent*>(e)),
                            1);
                return mjgui::Dispatch(window, ev) != FALSE;
            }
            case QEvent::Move: {
                // Only top-level windows report moves; a child moved inside its parent stays
                // silent.
                if (!w->isWindow()) {
                    return false;
                }
                // While a window is being shown, its own position may not have taken the
                // frame into account yet; the event's position already has.
                const QPoint at = static_cast<QMoveEvent*>(e)->pos();
                CMJEvent ev(MJEVENT_WINDOW, MJCODE_WINDOW_MOVED, window, at.x(), at.y());
                mjgui::Dispatch(window, ev);
                return false;
            }
            case QEvent::WindowActivate:
            case QEvent::WindowDeactivate: {
                CMJEvent ev(MJEVENT_WINDOW, MJCODE_WINDOW_ACTIVATION, window,
                            e->type() == QEvent::WindowActivate ? 1 : 0);
                mjgui::Dispatch(window, ev);
                return false;
            }
            case QEvent::Close: {
                CMJEvent ev(MJEVENT_WINDOW, MJCODE_WINDOW_CLOSE, window);
                // A true result refuses the close: the event is ignored and kept from the widget,
                // so the window stays open. CMJWindow::OnEvent returns FALSE for window events, so
                // a refusal has to come from an override.
                if (mjgui::Dispatch(window, ev)) {
                    e->ignore();
                    return true;
                }
                return false;
            }
            case QEvent::Resize: {
                CMJEvent ev(MJEVENT_WINDOW, MJCODE_WINDOW_SIZED, window, w->width(), w->height());
                mjgui::Dispatch(window, ev);
                return false;
            }
            case QEvent::Show:
            case QEvent::Hide: {
                CMJEvent ev(MJEVENT_WINDOW, MJCODE_WINDOW_SHOWN, window,
                            e->type() == QEvent::Show ? 1 : 0);
                mjgui::Dispatch(window, ev);
                return false;
            }
            case QEvent::ToolTip: {
                auto* help = static_cast<QHelpEvent*>(e);
                // Searched from the newest to the oldest, so where areas overlap the tip added
                // last is shown.
                for (auto it = impl->tips.rbegin(); it != impl->tips.rend(); ++it) {
                    if (it->rect.contains(help->pos() + offset)) {
                        // Passing the rectangle lets Qt hide the tip once the pointer leaves that
                        // area.
                        QToolTip::showText(help->globalPos(), it->text, w, it->rect);
                        return true;
                    }
                }
                // A window with tips of its own shows nothing between their areas. A window
                // without any leaves the event to Qt and to the widget's own tooltip.
                if (!impl->tips.empty()) {
                    QToolTip::hideText();
                    e->ignore();
                    return true;
                }
                return false;
            }
            default:
                return false;
        }
    }

    // The flags combine: left and middle held together give 0x11.
    static LPARAM Buttons(Qt::MouseButtons b) {
        LPARAM flags = 0;
        if (b & Qt::LeftButton) {
            flags |= 0x1;
        }
        if (b & Qt::RightButton) {
            flags |= 0x2;
        }
        if (b & Qt::MiddleButton) {
            flags |= 0x10;
        }
        return flags;
    }
};

EventTranslator* Translator() {
    static QPointer<EventTranslator> translator;
    // The filter belongs to the application object and is deleted with it. The QPointer then turns
    // null, and the next call creates a new filter.
    if (translator.isNull()) {
        translator = new EventTranslator;
        translator->setParent(QCoreApplication::instance());
    }
    return translator.data();
}

}  // namespace

// ---- CMJWindowImpl

void CMJWindowImpl::Bind(QWidget* w, bool owns, UINT controlId) {
    // An earlier binding ends first, so a window has at most one widget. Each binding also gets a
    // new handle, even for the same window.
    Unbind();
    widget = w;
    // Until a caller sets a separate client area, the widget is its own client.
    client = w;
    decoration = {0, 0};
    ownsWidget = owns;
    id = controlId;
    if (w == nullptr) {
        return;
    }
    handle = reinterpret_cast<HWND>(g_nextHandle);
    g_nextHandle += 4;
    Handles()[reinterpret_cast<uintptr_t>(handle)] = owner;
    Widgets().insert(w, this);
    w->installEventFilter(Translator());
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
        // Mouse events of a scroll area go to its viewport, so the filter has to be installed
        // there too.
        area->viewport()->installEventFilter(Translator());
    }
    // Runs while the widget is being destroyed, when its QWidget part is already gone, so w is
    // used only as a registry key.
    destroyedConnection = QObject::connect(w, &QObject::destroyed, [this, w] {
        // The widget went with its parent (a dialog closing): forget it.
        Widgets().remove(w);
        if (handle != nullptr) {
            Handles().erase(reinterpret_cast<uintptr_t>(handle));
            handle = nullptr;
        }
        widget = nullptr;
        ownsWidget = false;
        connections.clear();  // they went with the widget
        afterPress = nullptr;
    });
}

void CMJWindowImpl::Unbind() {
    // Cut first, so that deleting the widget below does not call the handler registered in Bind.
    QObject::disconnect(destroyedConnection);
    for (const auto& c : connections) {
        QObject::disconnect(c);
    }
    connections.clear();
    afterPress = nullptr;
    if (handle != nullptr) {
        Handles().erase(reinterpret_cast<uintptr_t>(handle));
        handle = nullptr;
    }
    tips.clear();
    pauseCount = 0;
    // The pointer is saved and the member cleared before the deletion, so the window already
    // counts as invalid while its widget goes away.
    QWidget* w = widget.data();
    widget = nullptr;
    if (w == nullptr) {
        ownsWidget = false;
        return;
    }
    Widgets().remove(w);
    w->removeEventFilter(Translator());
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
        area->viewport()->removeEventFilter(Translator());
    }
    // A widget attached from a dialog is not owned; it only loses its filters and stays alive.
    if (ownsWidget) {
        ownsWidget = false;
        mjgui::DeleteWidget(w);
    }
}

CMJWindowImpl* CMJWindowImpl::FromWidget(const QWidget* w) {
    return Widgets().value(w, nullptr);
}

// Accepts a bound widget that is its own client, or a direct child that its bound parent names as
// client. Deeper descendants are not resolved.
CMJWindowImpl* CMJWindowImpl::FromClient(const QWidget* w) {
    if (w == nullptr) {
        return nullptr;
    }
    CMJWindowImpl* impl = FromWidget(w);
    if (impl != nullptr && (impl->client == w || impl->client.isNull())) {
        return impl;
    }
    impl = FromWidget(w->parentWidget());
    return impl != nullptr && impl->client == w ? impl : nullptr;
}

QWidget* CMJWindowImpl::FindItem(QWidget* root, UINT itemId) {
    if (root == nullptr) {
        return nullptr;
    }
    const auto children = root->findChildren<QWidget*>();
    for (QWidget* child : children) {
        // ItemId answers 0 for a widget without an id, so the property is checked as well;
        // otherwise a search for id 0 would return any unmarked child.
        if (ItemId(child) == itemId && child->property(kItemIdProperty).isValid()) {
            return child;
        }
    }
    return nullptr;
}

// The id is stored on the widget itself, so AttachWindowItem can find an item that has no
// CMJWindow yet.
void CMJWindowImpl::SetItemId(QWidget* w, UINT itemId) {
    w->setProperty(kItemIdProperty, QVariant::fromValue<uint>(itemId));
}

UINT CMJWindowImpl::ItemId(const QWidget* w) {
    const QVariant v = w->property(kItemIdProperty);
    return v.isValid() ? v.toUInt() : 0;
}

namespace mjgui {

void DestroyAllWindows() {
    // Works on a copy, because Unbind changes the registry. Deleting one widget also takes its
    // children, and the check below passes over windows that lost their widget that way.
    const auto impls = Widgets().values();
    for (CMJWindowImpl* impl : impls) {
        if (CMJWindowImpl::FromWidget(impl->widget) == impl) {
            impl->Unbind();
        }
    }
}

// Bind filters only the bound widget and its viewport, so a separate client area has to be given
// the filter here.
void WatchClient(QWidget* client) {
    client->installEventFilter(Translator());
}

BOOL Dispatch(CMJWindow* window, CMJEvent& event) {
    ++g_dispatchDepth;
    const BOOL handled = window->OnEvent(event);
    --g_dispatchDepth;
    return handled;
}

bool InDispatch() {
    return g_dispatchDepth > 0;
}

// During a dispatch the widget's own event code may still be on the call stack, so deletion waits
// for the event loop. It is hidden and taken from its parent at once, so it is neither seen nor
// deleted along with that parent. Outside a dispatch it is deleted immediately.
void DeleteWidget(QWidget* w) {
    if (w == nullptr) {
        return;
    }
    w->hide();
    if (InDispatch()) {
        w->setParent(nullptr);
        w->deleteLater();
    } else {
        delete w;
    }
}

void FlushDeletions() {
    // Carries out the deletions postponed by DeleteWidget. Inside a dispatch it does nothing, for
    // the same reason they were postponed.
    if (QCoreApplication::instance() != nullptr && !InDispatch()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

BOOL CreateChild(CMJWindow* self, QWidget* w, UINT id, CMJWindow* parent, int x, int y, int width,
                 int height, DWORD style) {
    // Ownership of w is taken even on failure: a control that already has a widget deletes the new
    // one and returns FALSE.
    if (self->IsValid()) {
        delete w;
        return FALSE;
    }
    QWidget* parentWidget = ClientWidget(parent);
    w->setParent(parentWidget);
    CMJWindowImpl::SetItemId(w, id);
    w->setGeometry(x, y, std::max(width, 0), std::max(height, 0));
    // This style bit creates the widget disabled. The bit tested further down has to be set for it
    // to be shown at all.
    w->setEnabled((style & 0x08000000) == 0);
    self->GetImpl()->Bind(w, true, id);
    CMJWindowImpl::CallAttached(self);
    // Code run by the attach call may have unbound the control and deleted w, so validity is
    // checked before w is used again.
    if (self->IsValid()) {
        w->setVisible((style & 0x10000000) != 0);
    }
    return self->IsValid();
}

BOOL NotifyControl(CMJWindow* window, DWORD code, LPARAM param2) {
    // Observers get the control's id as the first parameter and the detail, such as a tree node
    // handle, as the second.
    CMJEvent ev(MJEVENT_CONTROL, code, window, static_cast<LPARAM>(window->GetId()), param2);
    return Dispatch(window, ev);
}

QWidget* WidgetOf(const CMJWindow* window) {
    return window != nullptr && window->GetImpl() != nullptr ? window->GetImpl()->widget.data()
                                                             : nullptr;
}

QWidget* ClientWidget(CMJWindow* window) {
    if (window == nullptr || window->GetImpl() == nullptr || window->GetImpl()->widget.isNull()) {
        return nullptr;
    }
    QWidget* client = window->GetImpl()->client;
    // Falls back to the bound widget when the client area is gone or was never set.
    return client != nullptr ? client : window->GetImpl()->widget.data();
}

}  // namespace mjgui

// ---- CMJWindow

CMJWindow::CMJWindow() : m_window(new CMJWindowImpl) {
    m_window->owner = this;
}

CMJWindow::~CMJWindow() {
    // Only the binding is undone here. OnDetaching is called by Destroy and DetachWindowItem.
    m_window->Unbind();
    delete m_window;
}

CMJWindow* CMJWindow::GetMJWindow(HWND handle) {
    auto& handles = Handles();
    auto it = handles.find(reinterpret_cast<uintptr_t>(handle));
    return it != handles.end() ? it->second : nullptr;
}

HWND CMJWindow::GetHandle() const {
    return m_window->handle;
}

DWORD CMJWindow::GetMJxWindowID() const {
    return static_cast<DWORD>(reinterpret_cast<uintptr_t>(m_window->handle));
}

BOOL CMJWindow::IsValid() const {
    return m_window->widget.isNull() ? FALSE : TRUE;
}

UINT CMJWindow::GetId() const {
    return m_window->id;
}

BOOL CMJWindow::AttachWindowItem(UINT itemId, CMJWindow* dialog) {
    if (IsValid() || dialog == nullptr) {
        return FALSE;
    }
    QWidget* item = CMJWindowImpl::FindItem(mjgui::WidgetOf(dialog), itemId);
    // A widget can belong to one CMJWindow at a time, so an item that is already attached is
    // refused.
    if (item == nullptr || CMJWindowImpl::FromWidget(item) != nullptr) {
        return FALSE;
    }
    // Bound without ownership: the item stays with its dialog and outlives this binding.
    m_window->Bind(item, false, itemId);
    OnAttached();
    return TRUE;
}

void CMJWindow::DetachWindowItem() {
    // A window that owns its widget ignores this call; Destroy is the way to end it.
    if (!m_window->ownsWidget) {
        OnDetaching();
        m_window->Unbind();
    }
}

void CMJWindow::Destroy() {
    // Called before Unbind, while the widget and handle can still be used.
    OnDetaching();
    m_window->Unbind();
}

void CMJWindow::OnAttached() {}
void CMJWindow::OnDetaching() {}

void CMJWindow::Show(BOOL show) {
    if (QWidget* w = m_window->widget) {
        w->setVisible(show != FALSE);
    }
}

BOOL CMJWindow::IsShown() const {
    QWidget* w = m_window->widget;
    // Qt counts a widget as visible only when its ancestors are visible too, so a shown child of a
    // hidden parent gives FALSE.
    return w != nullptr && w->isVisible() ? TRUE : FALSE;
}

void CMJWindow::Enable(BOOL enable) {
    if (QWidget* w = m_window->widget) {
        w->setEnabled(enable != FALSE);
    }
}

BOOL CMJWindow::IsEnabled() const {
    QWidget* w = m_window->widget;
    return w != nullptr && w->isEnabled() ? TRUE : FALSE;
}

void CMJWindow::SetFocus() {
    if (QWidget* w = m_window->widget) {
        w->setFocus(Qt::OtherFocusReason);
    }
}

void CMJWindow::Move(const POINT& position) {
    Move(position.x, position.y);
}

void CMJWindow::Move(LONG x, LONG y) {
    if (QWidget* w = m_window->widget) {
        w->move(x, y);
    }
}

void CMJWindow::SetSize(const SIZE& size) {
    SetSize(size.cx, size.cy);
}

void CMJWindow::SetSize(LONG width, LONG height) {
    if (QWidget* w = m_window->widget) {
        // The requested size includes the decoration, which the widget does not cover: width 300
        // with a decoration of 10 resizes the widget to 290. GetSize adds the 10 back. Results
        // below zero become zero.
        w->resize(std::max<LONG>(width - m_window->decoration.cx, 0),
                  std::max<LONG>(height - m_window->decoration.cy, 0));
    }
}

void CMJWindow::GetPosition(POINT* position) const {
    if (position == nullptr) {
        return;
    }
    QWidget* w = m_window->widget;
    position->x = w != nullptr ? w->x() : 0;
    position->y = w != nullptr ? w->y() : 0;
}

void CMJWindow::GetSize(SIZE* size) const {
    if (size == nullptr) {
        return;
    }
    QWidget* w = m_window->widget;
    size->cx = w != nullptr ? w->width() + m_window->decoration.cx : 0;
    size->cy = w != nullptr ? w->height() + m_window->decoration.cy : 0;
}

void CMJWindow::GetRect(RECT* rect) const {
    if (rect == nullptr) {
        return;
    }
    POINT p;
    SIZE s;
    GetPosition(&p);
    GetSize(&s);
    *rect = {p.x, p.y, p.x + s.cx, p.y + s.cy};
}

void CMJWindow::GetScreenRect(RECT* rect) const {
    if (rect == nullptr) {
        return;
    }
    QWidget* w = m_window->widget;
    if (w == nullptr) {
        *rect = {0, 0, 0, 0};
        return;
    }
    // Uses the bare size of the widget, without the decoration that GetRect includes. An origin of
    // (100, 50) and a size of 200 by 80 give right 300 and bottom 130.
    const QPoint origin = w->mapToGlobal(QPoint(0, 0));
    *rect = {origin.x(), origin.y(), origin.x() + w->width(), origin.y() + w->height()};
}

void CMJWindow::GetClientRect(RECT* rect) const {
    if (rect == nullptr) {
        return;
    }
    QWidget* client = mjgui::ClientWidget(const_cast<CMJWindow*>(this));
    *rect = {0, 0, client != nullptr ? client->width() : 0,
             client != nullptr ? client->height() : 0};
}

void CMJWindow::ClientToScreen(POINT* point) const {
    QWidget* w = mjgui::ClientWidget(const_cast<CMJWindow*>(this));
    // Without a widget the point is left unchanged, and the caller is not told.
    if (point == nullptr || w == nullptr) {
        return;
    }
    const QPoint p = w->mapToGlobal(QPoint(point->x, point->y));
    point->x = p.x();
    point->y = p.y();
}

void CMJWindow::ScreenToClient(POINT* point) const {
    QWidget* w = mjgui::ClientWidget(const_cast<CMJWindow*>(this));
    if (point == nullptr || w == nullptr) {
        return;
    }
    const QPoint p = w->mapFromGlobal(QPoint(point->x, point->y));
    point->x = p.x();
    point->y = p.y();
}

void CMJWindow::SetParent(CMJWindow* parent) {
    QWidget* w = m_window->widget;
    if (w == nullptr) {
        return;
    }
    // Both values are read beforehand because setParent hides the widget and resets its position;
    // they are put back afterwards.
    const bool visible = w->isVisible();
    const QPoint pos = w->pos();
    QWidget* parentWidget = mjgui::ClientWidget(parent);
    if (parentWidget == w) {
        return;
    }
    // Without a parent the widget becomes a top-level window.
    w->setParent(parentWidget, parentWidget != nullptr ? Qt::Widget : Qt::Window);
    w->move(pos);
    w->setVisible(visible);
}

CMJWindow* CMJWindow::GetParent() const {
    QWidget* w = m_window->widget;
    // Climbs past plain Qt widgets, such as a client area, to the nearest ancestor that is bound
    // to a window.
    for (QWidget* p = w != nullptr ? w->parentWidget() : nullptr; p != nullptr;
         p = p->parentWidget()) {
        if (CMJWindowImpl* impl = CMJWindowImpl::FromWidget(p)) {
            return impl->owner;
        }
    }
    return nullptr;
}

void CMJWindow::SetTitle(LPCSTR title) {
    if (QWidget* w = m_window->widget) {
        mjgui::SetWidgetText(w, mjgui::FromAnsi(title));
    }
}

int CMJWindow::GetTitle(LPSTR buffer, int size) const {
    QWidget* w = m_window->widget;
    // Without a widget an empty string is copied.
    return mjgui::CopyAnsi(w != nullptr ? mjgui::WidgetText(w) : QString(), buffer, size);
}

int CMJWindow::GetTitleLength() const {
    QWidget* w = m_window->widget;
    return w != nullptr ? mjgui::AnsiLength(mjgui::WidgetText(w)) : 0;
}

void CMJWindow::SetFont(const CMJFont* font, BOOL redraw) {
    QWidget* w = m_window->widget;
    if (w == nullptr || font == nullptr) {
        return;
    }
    w->setFont(mjgui::QFontOf(font->GetHandle()));
    if (redraw) {
        w->update();
    }
}

HFONT CMJWindow::GetFont() const {
    QWidget* w = m_window->widget;
    return w != nullptr ? mjgui::HandleForFont(w->font()) : nullptr;
}

void CMJWindow::SetIcon(const CMJIcon* icon) {
    QWidget* w = m_window->widget;
    if (w != nullptr && icon != nullptr) {
        w->setWindowIcon(mjgui::QIconOf(icon->GetHandle()));
    }
}

void CMJWindow::SetForegroundWindow(int show, int) {
    QWidget* w = m_window->widget;
    if (w == nullptr) {
        return;
    }
    QWidget* top = w->window();
    // Acts on the top-level window that contains this one. With show at 0 a hidden window is not
    // shown, though it is still raised and activated.
    if (show != 0 && !top->isVisible()) {
        top->show();
    }
    top->raise();
    top->activateWindow();
}

void CMJWindow::PauseUpdates() {
    if (QWidget* w = m_window->widget) {
        // Pauses nest, and only the first one switches updates off. After two pauses a single
        // ResumeUpdates leaves them off.
        if (m_window->pauseCount++ == 0) {
            w->setUpdatesEnabled(false);
        }
    }
}

void CMJWindow::ResumeUpdates() {
    QWidget* w = m_window->widget;
    // An extra resume is ignored, so the count cannot drop below zero.
    if (w == nullptr || m_window->pauseCount == 0) {
        return;
    }
    if (--m_window->pauseCount == 0) {
        w->setUpdatesEnabled(true);
        w->update();
    }
}

void CMJWindow::Invalidate() {
    if (QWidget* w = m_window->widget) {
        // Schedules a paint through the event loop, so several calls can merge into one; Repaint
        // paints before it returns.
        w->update();
    }
}

void CMJWindow::Repaint() {
    if (QWidget* w = m_window->widget) {
        w->repaint();
    }
}

void CMJWindow::AddToolTip(const RECT& rect, LPCSTR text) {
    if (m_window->widget.isNull()) {
        return;
    }
    // A QRect built from two points includes both, so the exclusive right and bottom edges are
    // reduced by one: left 10 and right 20 cover pixels 10 to 19. The tips last until they are
    // removed or the window is unbound.
    m_window->tips.push_back(
        {QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)),
         mjgui::FromAnsi(text)});
}

void CMJWindow::RemoveAllToolTips() {
    m_window->tips.clear();
}

int CMJWindow::GetToolTipCount() const {
    return static_cast<int>(m_window->tips.size());
}

BOOL CMJWindow::GetToolTipAt(const POINT& point, LPSTR buffer, int size) const {
    // Searches newest first, like the tooltip event, so both choose the same tip. If none matches,
    // the buffer is left untouched.
    for (auto it = m_window->tips.rbegin(); it != m_window->tips.rend(); ++it) {
        if (it->rect.contains(QPoint(point.x, point.y))) {
            mjgui::CopyAnsi(it->text, buffer, size);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CMJWindow::OnEvent(CMJEvent& event) {
    // Observers see every event that gets here, but their answer is returned only for control and
    // message events. For a mouse press or a close request the result is FALSE whatever they
    // answer.
    const BOOL handled = NotifyObservers(event);
    // The toolkit's own handling of input and window events always follows.
    return event.GetType() & (MJEVENT_CONTROL | MJEVENT_MESSAGE) ? handled : FALSE;
}

CMJControl::CMJControl() = default;
CMJControl::~CMJControl() = default;
