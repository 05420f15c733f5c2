// Automation: answers the next modal dialog, message box, file dialog or popup menu from a
// script, and renders windows to PNG files. Tests and the host's headless modes use it.
//
// Each kind has its own queue of answers, used first in, first out, so a message box shown
// from inside a scripted dialog takes the next message-box answer. A dialog script runs inside
// the dialog's modal loop once the dialog is shown; when the script returns and the dialog is
// still open, the dialog is ended with IDCANCEL and the fact is recorded as an automation
// failure. With no answer queued on a headless screen (offscreen platform), nothing waits for
// a user: message boxes give their cancel answer (IDCANCEL, IDNO for Yes/No, IDOK for OK
// only), dialogs end with IDCANCEL, file dialogs and menus are cancelled, and each such case
// counts as an unanswered request.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "mjgui/Export.h"
#include "mjplatform/types.h"

class CMJWindow;
class CMJDialog;
class CMJMenu;

// A running dialog (or any window with child controls) as a script sees it. Items are found
// by control identifier among the window's descendants; every operation acts as the user
// would (typing notifies the control's observers, clicking a button raises its click) and
// returns FALSE when there is no such item or it cannot take it (disabled, hidden, wrong kind).
class MJGUI_API MJAutoDialog {
public:
    explicit MJAutoDialog(CMJWindow* window) : m_dialog(window) {}

    CMJWindow* GetWindow() const { return m_dialog; }
    CMJDialog* GetDialog() const;
    BOOL HasItem(UINT id) const;
    // The object attached to the item, null when none is.
    CMJWindow* FindControl(UINT id) const;
    BOOL IsItemEnabled(UINT id) const;
    BOOL IsItemVisible(UINT id) const;
    // Text of an item (edit content, button label, popup list text); empty when none.
    std::string GetItemText(UINT id) const;

    // Replaces the text of an edit or editable popup list as typed by the user.
    BOOL Type(UINT id, LPCSTR text);
    // Clicks a button (push, radio, image button), as a full press and release.
    BOOL Click(UINT id);
    // Selects the entry of a list box (a click on its row) or popup list with that text / at
    // that index.
    BOOL SelectEntry(UINT id, LPCSTR text);
    BOOL SelectIndex(UINT id, int index);
    // Entries of a list box or popup list.
    std::vector<std::string> GetEntries(UINT id) const;
    // Presses a key in the dialog (27 Escape, 13 Return).
    BOOL PressKey(int virtualKey);
    // Delivers waiting events, posted messages and timers due on the real clock.
    void ProcessEvents();
    // Ends the dialog directly (nothing for other windows).
    void End(int result);
    // Renders the window to a PNG file.
    BOOL Screenshot(LPCSTR path) const;

private:
    CMJWindow* m_dialog;
};

// Input to one window as the user gives it, at client coordinates.
enum MJMouseAction { MJMouseMove, MJMouseDown, MJMouseUp, MJMouseClick, MJMouseDoubleClick };
MJGUI_API BOOL MJAutoMouse(CMJWindow* window, MJMouseAction action, int x, int y,
                           BOOL rightButton = FALSE);
// Presses and releases a key (virtual key code: 27 Escape, 13 Return, 37..40 arrows, 'A'..).
MJGUI_API BOOL MJAutoKey(CMJWindow* window, int virtualKey);
// Clicks a control at its centre (buttons, radios, image buttons).
MJGUI_API BOOL MJAutoClick(CMJWindow* control);
// Types into an edit or editable popup list, replacing its text, character by character.
MJGUI_API BOOL MJAutoType(CMJWindow* control, LPCSTR text);
// Gives a top-level window the focus, or takes it away (activation events).
MJGUI_API BOOL MJAutoActivate(CMJWindow* window, BOOL active);

using MJDialogScript = std::function<void(MJAutoDialog&)>;

// Queues a script for the next modal dialog (any template, or only that template id; other
// dialogs then take the next script that fits).
MJGUI_API void MJAutomationOnNextDialog(MJDialogScript script, DWORD templateId = 0);
// Queues the answer of the next message box (IDOK, IDCANCEL, IDYES or IDNO).
MJGUI_API void MJAutomationOnNextMessageBox(int answer);
// Queues the answer of the next file dialog: the path (ANSI code page) it returns as chosen;
// null cancels it.
MJGUI_API void MJAutomationOnNextFileDialog(LPCSTR path);
// Queues the choice in the next popup menu: the item identifier, 0 to dismiss the menu.
MJGUI_API void MJAutomationOnNextMenu(UINT itemId);

// What the toolkit showed, for tests to check.
struct MJAutomationRecord {
    enum Kind { Dialog, MessageBox, FileDialog, Menu } kind;
    std::string text;     // message-box text, file-dialog title, dialog title
    std::string caption;  // message-box caption; file dialog: the filter
    UINT style;           // message-box style, file-dialog flags, dialog template id
    int result;           // what the request returned
    bool answered;        // false when no answer was queued
    // File dialogs only: the initial directory, the default file name and extension offered.
    std::string directory{};
    std::string defaultName{};
    std::string defaultExtension{};
    // File dialogs only: the filters as the dialog lists them, separated by ";;".
    std::string filters{};
};
MJGUI_API const std::vector<MJAutomationRecord>& MJAutomationHistory();
// Answers still queued, and requests that found none; scripts that left their dialog open.
MJGUI_API int MJAutomationPendingAnswers();
MJGUI_API int MJAutomationUnanswered();
MJGUI_API int MJAutomationFailures();
// Drops queued answers, the history and the counters.
MJGUI_API void MJAutomationReset();

// Renders a window (with its children) to a PNG file; FALSE when the window does not exist
// or the file cannot be written.
MJGUI_API BOOL MJRenderWindowToPng(CMJWindow* window, LPCSTR path);
// Renders a window together with the visible frames it owns (popups such as pickers), each
// drawn over it at its place on the screen; the picture grows to take in popups that reach
// beyond the window. FALSE as MJRenderWindowToPng.
MJGUI_API BOOL MJRenderWindowWithPopupsToPng(CMJWindow* window, LPCSTR path);
// Renders a window with a popup menu drawn over it as it looks when open at a screen point
// (the menu's top left); the picture grows to take in the menu. FALSE as MJRenderWindowToPng,
// and for a menu that was never created.
MJGUI_API BOOL MJRenderWindowWithMenuToPng(CMJWindow* window, CMJMenu* menu, int screenX,
                                           int screenY, LPCSTR path);
// Renders a popup menu as it looks when open.
MJGUI_API BOOL MJRenderMenuToPng(CMJMenu* menu, LPCSTR path);
