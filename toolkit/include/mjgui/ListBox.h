// List boxes. Sorted boxes (template LBS_SORT or MJLBS_SORT) keep entries in case-insensitive
// order and AddString returns the sorted index. Observers get MJEVENT_CONTROL code
// MJCODE_LIST_SELCHANGE when the user changes the selection (mouse or keys; the new row is
// selected by then) or clicks the selected row again, and MJCODE_LIST_DBLCLK on a double click
// (param2 the item index). Nothing the program does notifies.
#pragma once

#include "mjgui/Button.h"
#include "mjgui/Export.h"
#include "mjgui/Window.h"

inline constexpr DWORD MJLBS_SORT = 0x0002;

#define LB_ERR (-1)
#define LB_GETITEMRECT 0x0198

class MJGUI_API CMJListBox : public CMJControl {
public:
    CMJListBox();
    ~CMJListBox() override;
    BOOL Create(UINT id, CMJWindow* parent, int x, int y, int width, int height,
                DWORD style = MJWS_VISIBLE);

    // The index of the new item: its sorted place in a sorted box, the end otherwise.
    int AddString(LPCSTR text);
    int InsertString(int index, LPCSTR text);
    BOOL DeleteString(int index);
    void RemoveAll();
    int GetCount() const;
    int GetText(int index, LPSTR buffer, int size) const;
    int GetTextLength(int index) const;
    // -1 clears the selection. Programmatic changes notify nobody.
    BOOL SetSelection(int index);
    int GetSelection() const;
    // Rectangle of an item in client coordinates; FALSE (LB_ERR) for a bad index.
    BOOL GetItemRect(int index, RECT* rect) const;
    // Windows-style access: LB_GETITEMRECT (wParam index, lParam RECT*) returns LB_ERR or 1.
    LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam);
    BOOL IsSorted() const;

protected:
    void OnAttached() override;
};
