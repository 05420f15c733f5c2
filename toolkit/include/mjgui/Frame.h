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

class MJGUI_API CMJFrame : public CMJWindow {
public:
    CMJFrame();
    ~CMJFrame() override;

    // Creates the frame, hidden. The position is in screen coordinates; width and height are
    // the outer size when the frame has a caption (see CMJSystemInfo::GetFrameSize), the client
    // size otherwise. parent may be null; a frame with a parent stays above it. menu: an
    // optional menu bar (the frame does not take it over). FALSE when a window exists already.
    BOOL Create(CMJWindow* parent, LPCSTR title, DWORD style, int x, int y, int width, int height,
                CMJMenu* menu = nullptr);
    DWORD GetStyle() const;
};
