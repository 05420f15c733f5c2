// Menus: popup menus and menu bars, with a native handle (HMENU) for the host.
#pragma once

#include "mjgui/Export.h"
#include "mjplatform/types.h"

class CMJWindow;
struct CMJMenuImpl;

class MJGUI_API CMJMenu {
public:
    CMJMenu();
    ~CMJMenu();
    CMJMenu(const CMJMenu&) = delete;
    CMJMenu& operator=(const CMJMenu&) = delete;

    // Creates an empty popup menu (for context menus, button menus and submenus), or an empty
    // menu bar for a frame. FALSE when the menu exists already.
    BOOL CreatePopup();
    BOOL CreateMenuBar();
    BOOL IsCreated() const;
    void Destroy();

    // position -1 appends; otherwise the item is inserted before that position.
    BOOL AppendItem(int position, UINT id, LPCSTR text);
    BOOL AppendSeparator(int position);
    // Adds submenu under text; the submenu must outlive this menu's use.
    BOOL AppendSubMenu(int position, LPCSTR text, CMJMenu* submenu);
    BOOL RemoveItem(UINT id);
    void RemoveAll();

    BOOL EnableItem(UINT id, BOOL enable);
    BOOL IsItemEnabled(UINT id) const;
    BOOL CheckItem(UINT id, BOOL check);
    // Identifier of the item at a position (separators and submenus give 0; -1 out of range).
    int GetItemId(int position) const;
    int GetItemCount() const;
    BOOL SetItemText(UINT id, LPCSTR text);
    int GetItemText(UINT id, LPSTR buffer, int size) const;
    BOOL SetItemId(UINT oldId, UINT newId);
    // The default item is shown in bold; set FALSE to clear it.
    BOOL SetDefaultItem(UINT id, BOOL isDefault);
    UINT GetDefaultItem() const;

    // Shows the popup at a screen point and waits for the choice: the chosen item's identifier,
    // 0 when dismissed. Answered by MJAutomationOnNextMenu when a choice is queued; dismissed
    // at once on a headless screen without one.
    UINT TrackPopup(int screenX, int screenY, CMJWindow* owner);

    HMENU GetHandle() const;
    static CMJMenu* FromHandle(HMENU menu);

    CMJMenuImpl* GetImpl() const { return m_menu; }

private:
    CMJMenuImpl* m_menu;
};

// Shows the popup menu of a handle (see CMJMenu::TrackPopup); 0 for an unknown handle.
MJGUI_API UINT MJTrackPopupMenu(HMENU menu, int screenX, int screenY, CMJWindow* owner);
