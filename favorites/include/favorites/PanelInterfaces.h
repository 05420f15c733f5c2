// The panel contract: the host's panel site and its helpers, the panel a plug-in hands the host,
// and the child-control interfaces a panel uses for the controls it lays out.
#pragma once

#include "favorites/InterfaceBase.h"

inline constexpr GUID IID_IPanelSite = {
    0x4A010F60, 0xFEBA, 0x11D0, {0x9E, 0x95, 0x00, 0xA0, 0x24, 0x5C, 0x3C, 0xC7}};
inline constexpr GUID IID_ICommandTargetRegistry = {
    0xEF129FA0, 0xCF09, 0x11D1, {0xA6, 0x21, 0x00, 0x60, 0x97, 0xE5, 0x7C, 0x78}};
inline constexpr GUID IID_IGeometryHook = {
    0xCEAA1E20, 0x615D, 0x11D1, {0xB4, 0x3F, 0xBC, 0x70, 0x3C, 0x00, 0x00, 0x00}};
inline constexpr GUID IID_IPanel = {
    0x826F32E0, 0xFEAC, 0x11D0, {0x9E, 0x95, 0x00, 0xA0, 0x24, 0x5C, 0x3C, 0xC7}};
inline constexpr GUID IID_ILayoutContainer = {
    0x3BCA6E20, 0x1F1D, 0x11D1, {0x92, 0x28, 0x00, 0x60, 0x97, 0x1F, 0xE1, 0x1F}};
inline constexpr GUID IID_IPanelIdentity = {
    0x33BDFB40, 0xBAFB, 0x11D1, {0x87, 0x01, 0x30, 0x1B, 0x1B, 0x00, 0x00, 0x00}};
inline constexpr GUID IID_IPanelControl = {
    0x2F951460, 0x0A6C, 0x11D1, {0x99, 0x07, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr GUID IID_ILayoutItem = {
    0x2CAB2B80, 0x1E65, 0x11D1, {0x92, 0x27, 0x00, 0x60, 0x97, 0x1F, 0xE1, 0x1F}};
inline constexpr GUID IID_IPanelControlWindow = {
    0x2F951460, 0x0A6D, 0x11D1, {0x99, 0x07, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

class ICommandTarget;

// The host's side of a docked or floating panel.
class IPanelSite : public IUnknown {
public:
    MJ_UNUSED_SLOT(3)
    // 4: the host window that contains the docked panel.
    virtual HRESULT STDMETHODCALLTYPE GetParentWindow(HWND* window) = 0;
    // 5: a font the host wants panel controls to use; may be left null.
    virtual HRESULT STDMETHODCALLTYPE GetFont(HFONT* font) = 0;
    MJ_UNUSED_SLOT(6)
    MJ_UNUSED_SLOT(7)
    MJ_UNUSED_SLOT(8)
    MJ_UNUSED_SLOT(9)
    MJ_UNUSED_SLOT(10)
    MJ_UNUSED_SLOT(11)
    MJ_UNUSED_SLOT(12)
    MJ_UNUSED_SLOT(13)
    // 14: a placement request of the panel; the meaning of the argument is the host's.
    virtual HRESULT STDMETHODCALLTYPE PanelRequest(DWORD panelId) = 0;
    // 15: the panel's floating frame asks the host to take the panel back (flag 1).
    virtual HRESULT STDMETHODCALLTYPE PanelFrameNotify(DWORD panelId, DWORD flag) = 0;
    // 16: told after every relayout, with the panel's default size.
    virtual HRESULT STDMETHODCALLTYPE PanelLayoutChanged(DWORD panelId,
                                                         const SIZE* defaultSize) = 0;
    // 17: non-zero when the host wants to hear of moves of the panel's floating frame.
    virtual LONG STDMETHODCALLTYPE WantsFrameMoves(DWORD panelId) = 0;
};

// Where a panel registers the command target of its menus and buttons.
class ICommandTargetRegistry : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE RegisterCommandTarget(ICommandTarget* target) = 0;    // 3
    virtual HRESULT STDMETHODCALLTYPE UnregisterCommandTarget(ICommandTarget* target) = 0;  // 4
};

// Lets the host place and size the panel's control windows itself. Each call answers non-zero
// when the host took care of it; the window identifier is the toolkit's id of the control window.
class IGeometryHook : public IUnknown {
public:
    virtual LONG STDMETHODCALLTYPE SetWindowPosition(DWORD windowId, POINT point) = 0;  // 3
    MJ_UNUSED_SLOT(4)
    virtual LONG STDMETHODCALLTYPE SetWindowSize(DWORD windowId, SIZE size) = 0;  // 5
    MJ_UNUSED_SLOT(6)
    virtual LONG STDMETHODCALLTYPE GetWindowPosition(DWORD windowId, POINT* point) = 0;  // 7
    MJ_UNUSED_SLOT(8)
    virtual LONG STDMETHODCALLTYPE GetWindowSize(DWORD windowId, SIZE* size) = 0;  // 9
};

// A panel the host docks beside its window or floats in a frame. Slots marked reserved or
// capability return fixed values; their meaning is the host's.
class IPanel : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE Attach(IUnknown* site, DWORD panelId) = 0;  // 3
    virtual HRESULT STDMETHODCALLTYPE Detach() = 0;                               // 4
    virtual LONG STDMETHODCALLTYPE GetChildCount() = 0;                           // 5
    virtual LONG STDMETHODCALLTYPE Reserved6(LPARAM a) = 0;                       // 6
    virtual LONG STDMETHODCALLTYPE Reserved7(LPARAM a) = 0;                       // 7
    virtual LONG STDMETHODCALLTYPE Reserved8() = 0;                               // 8
    virtual LONG STDMETHODCALLTYPE Reserved9(LPARAM a) = 0;                       // 9
    virtual LONG STDMETHODCALLTYPE Reserved10(LPARAM a) = 0;                      // 10
    virtual LONG STDMETHODCALLTYPE Reserved11(LPARAM a, LPARAM b) = 0;            // 11
    virtual HRESULT STDMETHODCALLTYPE GetSavedSize(SIZE* size) = 0;               // 12
    virtual HRESULT STDMETHODCALLTYPE GetDefaultSize(SIZE* size) = 0;             // 13
    virtual HRESULT STDMETHODCALLTYPE GetSize(SIZE* size) = 0;                    // 14
    virtual HRESULT STDMETHODCALLTYPE SetSize(SIZE size) = 0;                     // 15
    virtual HRESULT STDMETHODCALLTYPE Show(LONG flag) = 0;                        // 16
    virtual HRESULT STDMETHODCALLTYPE GetOuterSize(SIZE* size) = 0;               // 17
    virtual HRESULT STDMETHODCALLTYPE Float(POINT position) = 0;                  // 18
    virtual HRESULT STDMETHODCALLTYPE Dock() = 0;                                 // 19
    virtual LONG STDMETHODCALLTYPE IsVisible() = 0;                               // 20
    virtual LONG STDMETHODCALLTYPE Capability21() = 0;                            // 21
    virtual LONG STDMETHODCALLTYPE Capability22() = 0;                            // 22
    virtual LONG STDMETHODCALLTYPE Capability23() = 0;                            // 23
    virtual HRESULT STDMETHODCALLTYPE SetLayoutMode(LONG mode) = 0;               // 24
    virtual LONG STDMETHODCALLTYPE GetLayoutMode() = 0;                           // 25
    virtual LONG STDMETHODCALLTYPE ModeRequest(LONG a, LONG b) = 0;               // 26
    virtual LONG STDMETHODCALLTYPE IsFloating() = 0;                              // 27
    // 28, 29: copy the title (the second title) with its NUL; the buffer must hold it.
    virtual HRESULT STDMETHODCALLTYPE GetTitle(char* buffer, LPARAM ignored) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSecondTitle(char* buffer, LPARAM ignored) = 0;
    virtual HBITMAP STDMETHODCALLTYPE GetIcon() = 0;                     // 30
    virtual HRESULT STDMETHODCALLTYPE GetPosition(POINT* position) = 0;  // 31
    virtual HRESULT STDMETHODCALLTYPE SetPosition(POINT position) = 0;   // 32
    virtual HRESULT STDMETHODCALLTYPE RefreshColors() = 0;               // 33
    virtual HRESULT STDMETHODCALLTYPE PaintBackground(HDC* dc) = 0;      // 34
    virtual HRESULT STDMETHODCALLTYPE GetFont(HFONT* font) = 0;          // 35
    virtual LONG STDMETHODCALLTYPE Capability36() = 0;                   // 36
    virtual LONG STDMETHODCALLTYPE Capability37() = 0;                   // 37
    virtual LONG STDMETHODCALLTYPE Capability38() = 0;                   // 38
    virtual LONG STDMETHODCALLTYPE Relayout() = 0;                       // 39
    virtual LONG STDMETHODCALLTYPE Capability40() = 0;                   // 40
    virtual LONG STDMETHODCALLTYPE Capability41() = 0;                   // 41
    virtual HRESULT STDMETHODCALLTYPE Reserved42(LPARAM a) = 0;          // 42
    virtual LONG STDMETHODCALLTYPE Capability43() = 0;                   // 43
    virtual DWORD STDMETHODCALLTYPE GetPanelCode() = 0;                  // 44
    virtual LONG STDMETHODCALLTYPE Reserved45(LPARAM a) = 0;             // 45
    virtual LONG STDMETHODCALLTYPE Reserved46(LPARAM a) = 0;             // 46
};

// The rectangle a panel's constraint layout lays its children out in.
class ILayoutContainer : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE GetRect(RECT* rect) = 0;  // 3
    virtual HRESULT STDMETHODCALLTYPE Request4(LPARAM a) = 0;   // 4: E_FAIL
};

class IPanelIdentity : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE SetPanelId(DWORD panelId) = 0;  // 3
};

// One child control of a panel, as the panel drives it.
class IPanelControl : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE Init() = 0;    // 3
    virtual HRESULT STDMETHODCALLTYPE Uninit() = 0;  // 4
    virtual HRESULT STDMETHODCALLTYPE Create(HWND* parent, DWORD id, const char* name,
                                             const POINT* position, const SIZE* size, DWORD style,
                                             DWORD extra) = 0;            // 5
    virtual HRESULT STDMETHODCALLTYPE Destroy() = 0;                      // 6
    virtual HRESULT STDMETHODCALLTYPE Show(LONG flag) = 0;                // 7
    virtual HRESULT STDMETHODCALLTYPE Focus() = 0;                        // 8
    virtual DWORD STDMETHODCALLTYPE GetId() = 0;                          // 9
    virtual HRESULT STDMETHODCALLTYPE SetParent(HWND* parent) = 0;        // 10
    virtual HRESULT STDMETHODCALLTYPE SetNotifier(IUnknown* object) = 0;  // 11
    virtual DWORD STDMETHODCALLTYPE GetKind() = 0;                        // 12
    virtual HRESULT STDMETHODCALLTYPE Enable(LONG flag) = 0;              // 13
    virtual HRESULT STDMETHODCALLTYPE RefreshColors() = 0;                // 14
};

// Position and size of a child control.
class ILayoutItem : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE GetPosition(POINT* point) = 0;  // 3
    virtual HRESULT STDMETHODCALLTYPE GetSize(SIZE* size) = 0;        // 4
    virtual HRESULT STDMETHODCALLTYPE GetRect(RECT* rect) = 0;        // 5
    virtual HRESULT STDMETHODCALLTYPE SetPosition(POINT point) = 0;   // 6
    virtual HRESULT STDMETHODCALLTYPE SetSize(SIZE size) = 0;         // 7
    virtual HRESULT STDMETHODCALLTYPE SetRect(const RECT* rect) = 0;  // 8
};

// The toolkit window of a child control.
class IPanelControlWindow : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE GetWindow(CMJWindow** window) = 0;  // 3
    virtual LONG STDMETHODCALLTYPE Request4() = 0;                        // 4: 1
    virtual CMJWindow* STDMETHODCALLTYPE GetControl() = 0;                // 5
    virtual LONG STDMETHODCALLTYPE Request6() = 0;                        // 6: 0
};
