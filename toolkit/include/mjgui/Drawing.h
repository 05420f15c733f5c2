// Drawing: colours, pens, brushes, fonts, icons, bitmap images and device contexts.
//
// Handles (HFONT, HPEN, HBRUSH, HBITMAP, HICON, HDC) are opaque values that the toolkit maps
// to its drawing objects. An object made by a constructor below owns what it creates and frees
// it in its destructor; an object made from an existing handle only borrows it.
#pragma once

#include "mjgui/Export.h"
#include "mjplatform/types.h"

class CMJWindow;
struct CMJDCImpl;

// System colour indexes (the Windows numbering).
inline constexpr int MJCOLOR_WINDOW = 5;
inline constexpr int MJCOLOR_WINDOWTEXT = 8;
inline constexpr int MJCOLOR_MENU = 4;
inline constexpr int MJCOLOR_BTNFACE = 15;
inline constexpr int MJCOLOR_BTNSHADOW = 16;
inline constexpr int MJCOLOR_BTNTEXT = 18;
inline constexpr int MJCOLOR_BTNHIGHLIGHT = 20;

// Returns the colour of a system colour index (black for an unknown index).
MJGUI_API COLORREF MJGetSysColor(int index);

class MJGUI_API CMJColor {
public:
    // A system colour by index: CMJColor(15) is the 3-D face colour.
    explicit CMJColor(int systemColorIndex);
    // A colour value made with RGB().
    explicit CMJColor(COLORREF rgb);
    CMJColor(BYTE red, BYTE green, BYTE blue);
    COLORREF GetColorRef() const { return m_rgb; }

private:
    COLORREF m_rgb;
};

inline constexpr int MJPEN_SOLID = 0;
inline constexpr int MJPEN_DASH = 1;
inline constexpr int MJPEN_DOT = 2;

class MJGUI_API CMJPen {
public:
    CMJPen(int style, int width, COLORREF color);
    explicit CMJPen(HPEN borrowed);
    ~CMJPen();
    CMJPen(const CMJPen&) = delete;
    CMJPen& operator=(const CMJPen&) = delete;
    HPEN GetHandle() const { return m_pen; }
    COLORREF GetColor() const;

private:
    HPEN m_pen;
    bool m_owned;
};

class MJGUI_API CMJBrush {
public:
    // style: accepted for compatibility; every brush fills solidly with its colour.
    explicit CMJBrush(const CMJColor& color, int style = 0);
    explicit CMJBrush(COLORREF color);
    explicit CMJBrush(HBRUSH borrowed);
    ~CMJBrush();
    CMJBrush(const CMJBrush&) = delete;
    CMJBrush& operator=(const CMJBrush&) = delete;
    HBRUSH GetHandle() const { return m_brush; }
    COLORREF GetColor() const;

private:
    HBRUSH m_brush;
    bool m_owned;
};

class MJGUI_API CMJFont {
public:
    // faceName in the ANSI code page; an unknown face falls back to the default family.
    CMJFont(LPCSTR faceName, int pointSize, BOOL bold = FALSE, BOOL italic = FALSE);
    // Wraps a font handle (from the host, or from another CMJFont) without taking it over.
    explicit CMJFont(HFONT borrowed);
    ~CMJFont();
    CMJFont(const CMJFont&) = delete;
    CMJFont& operator=(const CMJFont&) = delete;
    HFONT GetHandle() const { return m_font; }

private:
    HFONT m_font;
    bool m_owned;
};

class MJGUI_API CMJBitmapImage {
public:
    CMJBitmapImage();
    ~CMJBitmapImage();
    CMJBitmapImage(const CMJBitmapImage&) = delete;
    CMJBitmapImage& operator=(const CMJBitmapImage&) = delete;

    // Loads the bitmap of a resource ID (container << 16 | number) through the resource
    // provider. FALSE when there is no provider, no such bitmap or the data is no image.
    BOOL LoadFromResource(DWORD resourceId);
    // Loads encoded image bytes (PNG).
    BOOL LoadFromData(const BYTE* data, size_t size);
    // A new image of that size compatible with the screen, filled with black. dc is accepted
    // for compatibility (null = the screen).
    BOOL CreateCompatible(const class CMJDC* dc, int width, int height);
    // Takes a copy of a bitmap handle's pixels.
    BOOL CopyFrom(HBITMAP bitmap);
    void Release();

    BOOL IsLoaded() const { return m_bitmap != nullptr; }
    int GetWidth() const;
    int GetHeight() const;
    // The image stays owned by this object.
    HBITMAP GetHandle() const { return m_bitmap; }
    // Colour of a pixel (RGB), 0 outside the image.
    COLORREF GetPixel(int x, int y) const;

private:
    HBITMAP m_bitmap;
};

class MJGUI_API CMJIcon {
public:
    CMJIcon();
    explicit CMJIcon(HICON borrowed);
    ~CMJIcon();
    CMJIcon(const CMJIcon&) = delete;
    CMJIcon& operator=(const CMJIcon&) = delete;
    BOOL LoadFromResource(DWORD resourceId);
    BOOL CreateFromBitmap(const CMJBitmapImage& image, COLORREF transparentColor);
    HICON GetHandle() const { return m_icon; }

private:
    HICON m_icon;
    bool m_owned;
};

// A device context draws on a window, an image or nothing (measuring only).
class MJGUI_API CMJDC {
public:
    // Borrows a context handle, e.g. the one a paint event carries in param1.
    explicit CMJDC(HDC borrowed);
    virtual ~CMJDC();
    CMJDC(const CMJDC&) = delete;
    CMJDC& operator=(const CMJDC&) = delete;

    HDC GetHandle() const { return m_dc; }
    BOOL IsDrawable() const;

    // Select returns the previously selected handle so it can be restored.
    HPEN SelectPen(const CMJPen* pen);
    HPEN SelectPen(HPEN pen);
    HBRUSH SelectBrush(const CMJBrush* brush);
    HBRUSH SelectBrush(HBRUSH brush);
    HFONT SelectFont(const CMJFont* font);
    HFONT SelectFont(HFONT font);
    // Memory contexts draw into the selected image; returns the previous image.
    HBITMAP SelectBitmap(CMJBitmapImage* image);

    // Fills the rectangle (right and bottom excluded).
    void FillRect(const RECT& rect, const CMJBrush* brush);
    void FillRect(const RECT& rect, HBRUSH brush);
    void FillSolidRect(const RECT& rect, COLORREF color);
    // Lines with the selected pen; the end point is not drawn, as on Windows.
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void DrawLine(int x1, int y1, int x2, int y2);
    void FrameRect(const RECT& rect, const CMJBrush* brush);

    void SetTextColor(COLORREF color);
    void SetBackgroundTransparent(BOOL transparent);
    void TextOut(int x, int y, LPCSTR text);
    // Size of the text in the selected font.
    SIZE GetTextExtent(LPCSTR text, int length = -1) const;
    void GetTextExtent(LPCSTR text, SIZE* size) const;

    // Copies width x height pixels from (srcX, srcY) of source's image to (x, y).
    BOOL Blit(int x, int y, int width, int height, const CMJDC* source, int srcX, int srcY);
    // The same, leaving pixels of the transparent colour out.
    BOOL Blit(int x, int y, int width, int height, const CMJDC* source, int srcX, int srcY,
              COLORREF transparentColor);
    // Draws (part of) an image directly.
    BOOL DrawImage(int x, int y, const CMJBitmapImage* image, int srcX = 0, int srcY = 0,
                   int width = -1, int height = -1);
    BOOL DrawImageTransparent(int x, int y, const CMJBitmapImage* image, COLORREF transparent,
                              int srcX = 0, int srcY = 0, int width = -1, int height = -1);

protected:
    CMJDC();
    HDC m_dc;
    bool m_owned;
};

// Draws on a window while the toolkit delivers its paint event (MJCODE_WINDOW_PAINT).
class MJGUI_API CMJPaintDC : public CMJDC {
public:
    explicit CMJPaintDC(CMJWindow* window);
    ~CMJPaintDC() override;
};

// Draws on a window outside its paint event; what is drawn stays until the window repaints.
class MJGUI_API CMJClientDC : public CMJDC {
public:
    explicit CMJClientDC(CMJWindow* window);
    ~CMJClientDC() override;
};

// The screen: measures text; drawing on it is discarded (draw on a window with CMJClientDC).
class MJGUI_API CMJScreenDC : public CMJDC {
public:
    CMJScreenDC();
    ~CMJScreenDC() override;
};

// Draws into the image selected with SelectBitmap.
class MJGUI_API CMJMemoryDC : public CMJDC {
public:
    explicit CMJMemoryDC(const CMJDC* compatible = nullptr);
    ~CMJMemoryDC() override;
};

// The system's fonts, brushes and pens. The objects belong to the toolkit and live until
// MJGuiTerminate; never delete them.
class MJGUI_API CMJDrawHelper {
public:
    static CMJFont* GetControlsFont();
    static CMJBrush* GetMenuBrush();
    static CMJBrush* GetWindowBrush();
    static CMJBrush* Get3dFaceBrush();
    static COLORREF Get3dFaceColor();
    static CMJPen* Get3dShadowPen();
    static CMJPen* Get3dHighlightPen();
};
