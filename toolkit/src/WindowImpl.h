// The Qt side of a CMJWindow: its widget, handle and tooltips, and the event translation.
#pragma once

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "mjgui/Window.h"

class QPainter;

struct CMJWindowImpl {
    CMJWindow* owner = nullptr;
    QPointer<QWidget> widget;
    // Where children go and what paints; the widget itself unless the window has a menu bar.
    QPointer<QWidget> client;
    // Frame decoration included in the size of captioned frames (outer = client + this).
    SIZE decoration{0, 0};
    bool ownsWidget = false;
    HWND handle = nullptr;
    UINT id = 0;
    int pauseCount = 0;
    struct Tip {
        QRect rect;
        QString text;
    };
    std::vector<Tip> tips;
    QMetaObject::Connection destroyedConnection;
    // Signal connections a control made to its widget; dropped with the binding.
    std::vector<QMetaObject::Connection> connections;
    // Runs after a left-button press was delivered (buttons with a popup menu open it here);
    // returns true when the press is consumed.
    std::function<bool()> afterPress;
    // Painting of canvas windows (frames): what the window draws is kept in the canvas.
    QImage canvas;
    HDC paintDc = nullptr;
    bool blitOnly = false;

    // Binds the object to a widget: gives it a handle and routes its events to the object.
    // owns: the object deletes the widget when it is destroyed.
    void Bind(QWidget* w, bool owns, UINT controlId);
    // Drops the binding; an owned widget is deleted (later when an event is being delivered).
    void Unbind();

    static CMJWindowImpl* FromWidget(const QWidget* w);
    // The window whose client widget this is (the widget itself for most windows).
    static CMJWindowImpl* FromClient(const QWidget* w);
    // The widget of an item of a window: the descendant with that control identifier.
    static QWidget* FindItem(QWidget* root, UINT itemId);
    static void SetItemId(QWidget* w, UINT itemId);
    static void CallAttached(CMJWindow* window) { window->OnAttached(); }
    static void CallDetaching(CMJWindow* window) { window->OnDetaching(); }
    static UINT ItemId(const QWidget* w);
};

namespace mjgui {

// Hands an event that Qt produced to a window; while such an event is being delivered,
// destroyed widgets are deleted later rather than at once.
BOOL Dispatch(CMJWindow* window, CMJEvent& event);
// Routes the input events of a separate client widget to its window.
void WatchClient(QWidget* client);
bool InDispatch();
// Deletes a widget at once, or later while an event is being delivered.
void DeleteWidget(QWidget* w);
// Processes deferred widget deletions.
void FlushDeletions();
// Creates a control's widget as a child of parent's client area and binds it. style: the
// MJWS_VISIBLE and MJWS_DISABLED bits. FALSE when the object already has a window.
BOOL CreateChild(CMJWindow* self, QWidget* w, UINT id, CMJWindow* parent, int x, int y, int width,
                 int height, DWORD style);
// Raises a control notification from a window.
BOOL NotifyControl(CMJWindow* window, DWORD code, LPARAM param2 = 0);
// The parent widget for a new child of this window (a dialog or frame's client area).
QWidget* ClientWidget(CMJWindow* window);
QWidget* WidgetOf(const CMJWindow* window);
// The text a window shows: label of buttons and texts, content of edits, caption otherwise.
void SetWidgetText(QWidget* w, const QString& text);
QString WidgetText(const QWidget* w);

}  // namespace mjgui
