// Top-level frames.
#pragma once

#include "mjgui/Export.h"
#include "mjgui/Window.h"

class CMJMenu;

// Frame style words.
// title bar with the title and a close button
inline constexpr DWORD MJFRAME_CAPTION = 0x00000001;
// no decoration at all (pickers, drop-downs)
inline constexpr DWORD MJFRAME_POPUP = 0x00000200;
// kept above its parent, no task-bar entry
inline constexpr DWORD MJFRAME_OWNED = 0x00002000;
// small tool-window caption, kept above its parent
inline constexpr DWORD MJFRAME_TOOL = 0x00080000;

// A frame with a menu bar reports a chosen menu item to its OnEvent (and so to its observers)
// as MJEVENT_CONTROL code MJCODE_MENU_CHOSEN with the item identifier in param2.
class MJGUI_API CMJFrame : public CMJWindow {
public:
    CMJFrame();
    ~CMJFrame() override;

    // Creates the frame, hidden. The position is in screen coordinates; width and height are
    // the outer size when the frame has a caption (see CMJSystemInfo::GetFrameSize), the client
    // size otherwise. parent may be null; a frame with a parent stays above it. menu: an
    // optional menu bar (not taken over); the bar shows the menu's items as they are now, and
    // its submenus stay live. FALSE when a window exists already.
    BOOL Create(CMJWindow* parent, LPCSTR title, DWORD style, int x, int y, int width, int height,
                CMJMenu* menu = nullptr);
    DWORD GetStyle() const;
    // Chooses an item of the frame's menu bar as the user does; FALSE when the frame has no
    // such enabled item.
    BOOL ChooseMenuItem(UINT id);
};

// A plain child window: a client area to draw on (paint events) and to hold other windows,
// such as the place a panel docks into.
class MJGUI_API CMJChildWindow : public CMJWindow {
public:
    CMJChildWindow();
    ~CMJChildWindow() override;
    // style: MJWS_VISIBLE (0x10000000), MJWS_DISABLED (0x08000000).
    BOOL Create(UINT id, CMJWindow* parent, int x, int y, int width, int height,
                DWORD style = 0x10000000);
};
