// Events of the observer model: a type, a code, a source and four parameters.
#pragma once

#include "mjgui/Export.h"
#include "mjplatform/types.h"

class CMJRouter;

// Event types are bits, so that an observer's event mask can select several of them.
// codes MJCODE_MOUSE_*; param1 key flags, param2 MAKELONG(x, y)
inline constexpr DWORD MJEVENT_MOUSE = 0x00000001;
// codes MJCODE_WINDOW_*
inline constexpr DWORD MJEVENT_WINDOW = 0x00000002;
// MJCODE_KEY; param1 virtual key, param2 1 = down, 0 = up
inline constexpr DWORD MJEVENT_KEY = 0x00000008;
// raw window message: code = message number, param1 = WPARAM, param2 = LPARAM
inline constexpr DWORD MJEVENT_MESSAGE = 0x00000010;
// control notification: param1 = control id, codes below
inline constexpr DWORD MJEVENT_CONTROL = 0x80000000;

// Codes of MJEVENT_CONTROL. They are single bits where a control can report several kinds.
// button clicked; tree: item activated (double click)
inline constexpr DWORD MJCODE_CLICKED = 1;
// list box / popup list / tree: selection changed
inline constexpr DWORD MJCODE_LIST_SELCHANGE = 2;
// tree: selection changed by the keyboard
inline constexpr DWORD MJCODE_TREE_SELCHANGING = 4;
// tree: a node was expanded or collapsed (param2 = node)
inline constexpr DWORD MJCODE_TREE_EXPANDED = 8;
// image button popup menu: param2 = chosen item identifier
inline constexpr DWORD MJCODE_MENU_CHOSEN = 8;
// tree: Return pressed on a node
inline constexpr DWORD MJCODE_TREE_RETURN = 16;
// list box: item double-clicked
inline constexpr DWORD MJCODE_LIST_DBLCLK = 32;
// edit / editable popup list: text changed by the user
inline constexpr DWORD MJCODE_EDIT_CHANGE = 0x100;
// posted WM_COMMAND notification (source = lParam's window)
inline constexpr DWORD MJCODE_COMMAND = 0x200;

// Codes of MJEVENT_MOUSE, MJEVENT_KEY and MJEVENT_WINDOW.
inline constexpr DWORD MJCODE_MOUSE_MOVE = 100;
// any button pressed; param1 bit 1 left, 2 right
inline constexpr DWORD MJCODE_MOUSE_DOWN = 101;
// left button released
inline constexpr DWORD MJCODE_MOUSE_UP = 102;
inline constexpr DWORD MJCODE_KEY = 131;
// a top-level window moved; param1 x, param2 y: its new screen position
inline constexpr DWORD MJCODE_WINDOW_MOVED = 172;
// param1 1 = activated, 0 = deactivated
inline constexpr DWORD MJCODE_WINDOW_ACTIVATION = 174;
// paint; param1 = the HDC to draw on while handling it
inline constexpr DWORD MJCODE_WINDOW_PAINT = 176;
// the user asked to close a top-level window
inline constexpr DWORD MJCODE_WINDOW_CLOSE = 177;
// param1 new width, param2 new height
inline constexpr DWORD MJCODE_WINDOW_SIZED = 182;
// param1 1 = shown, 0 = hidden
inline constexpr DWORD MJCODE_WINDOW_SHOWN = 183;

class MJGUI_API CMJEvent {
public:
    CMJEvent(DWORD type = 0, DWORD code = 0, CMJRouter* source = nullptr, LPARAM param1 = 0,
             LPARAM param2 = 0, LPARAM param3 = 0, LPARAM param4 = 0);

    DWORD GetType() const { return m_type; }
    DWORD GetCode() const { return m_code; }
    CMJRouter* GetSource() const { return m_source; }
    // index 0..3; other indexes read 0 and write nothing.
    LPARAM GetParam(int index) const;
    void SetParam(int index, LPARAM value);
    LPARAM GetParam1() const { return m_params[0]; }
    LPARAM GetParam2() const { return m_params[1]; }
    LPARAM GetParam3() const { return m_params[2]; }
    LPARAM GetParam4() const { return m_params[3]; }

    void SetType(DWORD type) { m_type = type; }
    void SetCode(DWORD code) { m_code = code; }
    void SetSource(CMJRouter* source) { m_source = source; }

private:
    DWORD m_type;
    DWORD m_code;
    CMJRouter* m_source;
    LPARAM m_params[4];
};
