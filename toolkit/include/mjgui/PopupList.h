// Drop-down lists (combo boxes), editable or not. Entries stay sorted (case-insensitive, as a
// sorted Windows combo box) when the template or Create asks for it. Observers get
// MJEVENT_CONTROL code MJCODE_LIST_SELCHANGE when the user picks an entry and MJCODE_EDIT_CHANGE
// when the user types in an editable one.
#pragma once

#include "mjgui/Button.h"
#include "mjgui/Export.h"
#include "mjgui/Window.h"

// editable
inline constexpr DWORD MJCBS_DROPDOWN = 0x0002;
// pick only
inline constexpr DWORD MJCBS_DROPDOWNLIST = 0x0003;
inline constexpr DWORD MJCBS_SORT = 0x0100;

class MJGUI_API XMJPopupList : public CMJControl {
public:
    XMJPopupList();
    ~XMJPopupList() override;

    // Adds an entry and returns its index (its sorted place in a sorted list), -1 on failure.
    int AddString(LPCSTR text);
    BOOL DeleteString(int index);
    void RemoveAll();
    int GetCount() const;
    // Index of the entry equal to text (case-insensitive, as Windows), -1 when none.
    int GetStringIndex(LPCSTR text) const;
    int GetString(int index, LPSTR buffer, int size) const;

    // -1 clears the selection (an editable box keeps its typed text).
    BOOL SetSelection(int index);
    int GetSelection() const;
    // Text in the edit part (editable) or of the selected entry.
    void SetText(LPCSTR text);
    int GetText(LPSTR buffer, int size) const;
    // Typing limit in bytes of the ANSI code page (0 = none).
    void SetLimit(int maxBytes);
    BOOL IsEditable() const;

protected:
    void OnAttached() override;
};

class MJGUI_API CMJPopupList : public XMJPopupList {
public:
    CMJPopupList();
    ~CMJPopupList() override;
    BOOL Create(UINT id, CMJWindow* parent, int x, int y, int width, int height,
                DWORD style = static_cast<DWORD>(MJWS_VISIBLE) | MJCBS_DROPDOWN | MJCBS_SORT);
};
