// Windows of the toolkit. Every window has a native handle (HWND): an opaque value that the
// toolkit maps back to the window object with CMJWindow::GetMJWindow. Handles are never reused
// while the process runs, so a stale handle maps to null.
//
// Coordinates: a child window's position is relative to its parent's client area; a top-level
// window's position (frames, dialogs) is in screen coordinates.
//
// Events: the toolkit hands each window its own events (mouse, key, window, posted messages,
// control notifications) through OnEvent. The default OnEvent notifies the window's observers
// (Router.h); a subclass that handles an event itself returns TRUE without passing it on.
#pragma once

#include "mjgui/Export.h"
#include "mjgui/Router.h"
#include "mjplatform/types.h"

class CMJFont;
class CMJIcon;
struct CMJWindowImpl;

// Window messages the toolkit knows by number.
#define WM_GETMINMAXINFO 0x0024
#define WM_COMMAND 0x0111
#define WM_USER 0x0400

// Parameter of WM_GETMINMAXINFO (param2 points to it): a frame asks its handler for its
// tracking limits when it is created; they bound the sizes the user can give it.
struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

// Posts a message to a window: it is delivered later by the message loop (or by
// MJTestProcessPostedMessages), never inside this call, as an MJEVENT_MESSAGE event with the
// message number as code and wParam/lParam as param1/param2. WM_COMMAND posted to a dialog is
// delivered instead as an MJEVENT_CONTROL event whose code is the notification code
// (HIWORD(wParam)), whose source is the window of the handle in lParam, param1 the command
// identifier (LOWORD(wParam)) and param2 lParam. Messages to a window that is gone by then are
// dropped. Returns FALSE for a handle that names no window.
extern "C" MJGUI_API BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

class MJGUI_API CMJWindow : public CMJRouter {
public:
    CMJWindow();
    ~CMJWindow() override;

    // The window object of a native handle; null for a handle that names no window.
    static CMJWindow* GetMJWindow(HWND handle);

    HWND GetHandle() const;
    // A process-unique number of the window (its handle's value), 0 without a window.
    DWORD GetMJxWindowID() const;
    // True while the object has a live native window.
    BOOL IsValid() const;
    // The control identifier (template item id or the id given at creation).
    UINT GetId() const;

    // Binds this object to the item of a dialog (or any window) created from a template.
    // Fails (FALSE) when the window has no such item or the object already has a window.
    // A bound object does not own the item's window: the dialog does.
    BOOL AttachWindowItem(UINT itemId, CMJWindow* dialog);
    // Releases the binding made by AttachWindowItem; the item stays in its dialog.
    void DetachWindowItem();
    // Destroys the native window (an attached item is only detached). The object stays usable
    // for IsValid and a new Create.
    virtual void Destroy();

    void Show(BOOL show);
    BOOL IsShown() const;
    void Enable(BOOL enable);
    BOOL IsEnabled() const;
    void SetFocus();

    void Move(const POINT& position);
    void Move(LONG x, LONG y);
    void SetSize(const SIZE& size);
    void SetSize(LONG width, LONG height);
    void GetPosition(POINT* position) const;
    void GetSize(SIZE* size) const;
    // {x, y, x + width, y + height} in the coordinates of GetPosition.
    void GetRect(RECT* rect) const;
    void GetScreenRect(RECT* rect) const;
    // {0, 0, client width, client height}.
    void GetClientRect(RECT* rect) const;
    void ClientToScreen(POINT* point) const;
    void ScreenToClient(POINT* point) const;

    // Reparents the window (null makes it top-level); the position is kept.
    void SetParent(CMJWindow* parent);
    CMJWindow* GetParent() const;

    // Text of the window: caption of frames and dialogs, label of buttons and texts.
    // Text is in the ANSI code page.
    virtual void SetTitle(LPCSTR title);
    // Copies at most size - 1 bytes (never splitting a character) and a NUL; returns the
    // length copied. GetTitleLength gives the whole length in bytes.
    int GetTitle(LPSTR buffer, int size) const;
    int GetTitleLength() const;

    void SetFont(const CMJFont* font, BOOL redraw = TRUE);
    // The window's current font; the handle belongs to the toolkit (wrap it in a CMJFont to
    // select it into a device context). Null without a window.
    HFONT GetFont() const;
    void SetIcon(const CMJIcon* icon);
    // Raises the window and gives it the input focus. show non-zero also shows a hidden
    // window; activate is accepted for compatibility and otherwise unused.
    void SetForegroundWindow(int show = 1, int activate = 2);

    // Painting is paused until the matching ResumeUpdates (calls nest); then repainted once.
    void PauseUpdates();
    void ResumeUpdates();
    void Invalidate();
    void Repaint();

    // Shows text as a tooltip while the mouse rests over the rectangle (client coordinates).
    void AddToolTip(const RECT& rect, LPCSTR text);
    void RemoveAllToolTips();
    int GetToolTipCount() const;
    // The text of the last tooltip added over the point; FALSE when none covers it.
    BOOL GetToolTipAt(const POINT& point, LPSTR buffer, int size) const;

    // Default: notify the observers. Returns TRUE when an observer handled the event.
    BOOL OnEvent(CMJEvent& event) override;

    CMJWindowImpl* GetImpl() const { return m_window; }

protected:
    // Called after AttachWindowItem bound the object, and before the binding or the window
    // goes (DetachWindowItem, Destroy). Controls connect to and from their widget here.
    virtual void OnAttached();
    virtual void OnDetaching();

    friend struct CMJWindowImpl;
    CMJWindowImpl* m_window;
};

// Base of the controls.
class MJGUI_API CMJControl : public CMJWindow {
public:
    CMJControl();
    ~CMJControl() override;
};
