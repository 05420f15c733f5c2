// Top-level frames: a canvas widget (or a main window holding a menu bar and a canvas).
#include <QMainWindow>
#include <QMenuBar>

#include "CanvasWidget.h"
#include "Internal.h"
#include "MenuImpl.h"
#include "WindowImpl.h"
#include "mjgui/Frame.h"
#include "mjgui/SystemInfo.h"

namespace {

// MJFRAME_POPUP overrides the other style bits. MJFRAME_OWNED makes a tool window only if there is
// a parent, otherwise the frame stays an ordinary window.
Qt::WindowFlags FlagsOf(DWORD style, bool hasParent) {
    Qt::WindowFlags flags = Qt::Window;
    if (style & MJFRAME_POPUP) {
        flags = Qt::Tool | Qt::FramelessWindowHint;
    } else if ((style & MJFRAME_TOOL) || ((style & MJFRAME_OWNED) && hasParent)) {
        flags = Qt::Tool;
    }
    // A frame with neither caption nor tool style loses its border, so an owned one with a parent
    // becomes a frameless tool window.
    if (!(style & (MJFRAME_CAPTION | MJFRAME_TOOL)) && !(style & MJFRAME_POPUP)) {
        flags |= Qt::FramelessWindowHint;
    }
    return flags;
}

// Shares the menu's actions with the bar instead of copying them. Changes to an action therefore
// show in both, and the bar does not own them, so the menu must stay alive while the frame uses
// it.
void FillMenuBar(QMenuBar* bar, QMenu* menu) {
    for (QAction* a : menu->actions()) {
        bar->addAction(a);
    }
}

}  // namespace

struct CMJFrameData {
    DWORD style = 0;
};

CMJFrame::CMJFrame() = default;
CMJFrame::~CMJFrame() = default;

BOOL CMJFrame::Create(CMJWindow* parent, LPCSTR title, DWORD style, int x, int y, int width,
                      int height, CMJMenu* menu) {
    // A frame that already has a widget refuses a second Create and keeps the first.
    if (IsValid()) {
        return FALSE;
    }
    mjgui::EnsureApplication();
    QWidget* parentWidget = mjgui::WidgetOf(parent);
    const Qt::WindowFlags flags = FlagsOf(style, parentWidget != nullptr);
    QWidget* top = nullptr;
    auto* canvas = new mjgui::CanvasWidget(nullptr);
    // With a menu, a QMainWindow is the top window and the canvas fills its centre. Without one,
    // the canvas is itself the top window, so it is built again with the parent and flags.
    if (menu != nullptr && menu->IsCreated()) {
        auto* main = new QMainWindow(parentWidget, flags);
        auto* bar = new QMenuBar(main);
        // Keeps the bar inside the window on platforms that would move it to a shared system menu
        // bar.
        bar->setNativeMenuBar(false);
        FillMenuBar(bar, menu->GetImpl()->menu);
        // Reports the id stored in the action's data. The canvas is the context object, so the
        // connection ends when it is destroyed.
        QObject::connect(bar, &QMenuBar::triggered, canvas, [this](QAction* action) {
            CMJEvent ev(MJEVENT_CONTROL, MJCODE_MENU_CHOSEN, this, static_cast<LPARAM>(GetId()),
                        static_cast<LPARAM>(action->data().toUInt()));
            mjgui::Dispatch(this, ev);
        });
        // ChooseMenuItem reads this handle back to find the menu.
        main->setProperty(
            "mjMenu", QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(menu->GetHandle())));
        main->setMenuBar(bar);
        main->setCentralWidget(canvas);
        top = main;
    } else {
        delete canvas;
        canvas = new mjgui::CanvasWidget(parentWidget, flags);
        top = canvas;
    }
    top->setWindowTitle(mjgui::FromAnsi(title));
    top->setProperty("mjFrameStyle", QVariant::fromValue<uint>(style));
    m_window->Bind(top, true, 0);
    m_window->client = canvas;
    if (canvas != top) {
        mjgui::WatchClient(canvas);
    }
    SIZE decoration{0, 0};
    if (style & (MJFRAME_CAPTION | MJFRAME_TOOL)) {
        CMJSystemInfo::GetFrameSize(&decoration, style);
    }
    m_window->decoration = decoration;
    // Ask the frame's handler for its tracking limits.
    MINMAXINFO limits{};
    // Starts at Qt's largest size, so a handler that sets only a minimum imposes no maximum.
    limits.ptMaxTrackSize = {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    CMJEvent minmax(MJEVENT_MESSAGE, WM_GETMINMAXINFO, this, 0, reinterpret_cast<LPARAM>(&limits));
    // The handler may destroy the frame, which would leave top dangling, so IsValid is checked
    // after the call. Its sizes include the decoration, which Qt's limits do not: a minimum width
    // of 300 with a decoration of 16 becomes 284, and an unset 0 is held at 0 instead of -16.
    if (OnEvent(minmax) && IsValid()) {
        top->setMinimumSize(std::max<LONG>(limits.ptMinTrackSize.x - decoration.cx, 0),
                            std::max<LONG>(limits.ptMinTrackSize.y - decoration.cy, 0));
        top->setMaximumSize(
            std::clamp<LONG>(limits.ptMaxTrackSize.x - decoration.cx, 0, QWIDGETSIZE_MAX),
            std::clamp<LONG>(limits.ptMaxTrackSize.y - decoration.cy, 0, QWIDGETSIZE_MAX));
    }
    // Catches a frame destroyed by its handler whatever OnEvent returned, before Move and SetSize
    // touch it.
    if (!IsValid()) {
        return FALSE;
    }
    Move(x, y);
    SetSize(width, height);
    return TRUE;
}

// The style lives on the widget as a property, so a frame without a widget reports 0.
DWORD CMJFrame::GetStyle() const {
    QWidget* w = mjgui::WidgetOf(this);
    return w != nullptr ? w->property("mjFrameStyle").toUInt() : 0;
}

namespace {

// Searches depth first and returns the first match. An entry that opens a submenu is never a match
// itself. Separators are skipped because their unset data reads as 0 and would match an id of 0.
QAction* FindIn(QMenu* menu, UINT id) {
    for (QAction* a : menu->actions()) {
        if (a->menu() != nullptr) {
            if (QAction* inner = FindIn(a->menu(), id)) {
                return inner;
            }
        } else if (!a->isSeparator() && a->data().toUInt() == id) {
            return a;
        }
    }
    return nullptr;
}

}  // namespace

// Chooses an item from code, sending the same event as a click in the bar. A missing or disabled
// item gives FALSE. TRUE means the event was dispatched, not that a handler acted on it.
BOOL CMJFrame::ChooseMenuItem(UINT id) {
    QWidget* w = mjgui::WidgetOf(this);
    CMJMenu* menu =
        w != nullptr
            ? CMJMenu::FromHandle(reinterpret_cast<HMENU>(w->property("mjMenu").value<quintptr>()))
            : nullptr;
    if (menu == nullptr || !menu->IsCreated()) {
        return FALSE;
    }
    QAction* action = FindIn(menu->GetImpl()->menu, id);
    if (action == nullptr || !action->isEnabled()) {
        return FALSE;
    }
    CMJEvent ev(MJEVENT_CONTROL, MJCODE_MENU_CHOSEN, this, static_cast<LPARAM>(GetId()),
                static_cast<LPARAM>(id));
    mjgui::Dispatch(this, ev);
    return TRUE;
}

CMJChildWindow::CMJChildWindow() = default;
CMJChildWindow::~CMJChildWindow() = default;

BOOL CMJChildWindow::Create(UINT id, CMJWindow* parent, int x, int y, int width, int height,
                            DWORD style) {
    mjgui::EnsureApplication();
    // The canvas starts without a parent, and CreateChild receives the parent and position.
    return mjgui::CreateChild(this, new mjgui::CanvasWidget(nullptr), id, parent, x, y, width,
                              height, style);
}
