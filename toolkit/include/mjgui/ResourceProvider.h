// How the toolkit gets dialog templates and bitmaps: by 32-bit resource ID (container number in
// the high 16 bits, resource number in the low 16 bits) from the one provider that the host's
// resource manager installs.
#pragma once

#include "mjplatform/types.h"

// One control of a dialog template. Positions and sizes are dialog units.
struct MJDialogItemTemplate {
    WORD id;
    const char* className;  // "BUTTON", "EDIT", "STATIC", "COMBOBOX", "LISTBOX" ...
    const char* text;       // ANSI code page
    DWORD style;            // Windows style bits (WS_*, BS_*, ES_*, CBS_*, LBS_*, SS_*)
    DWORD exStyle;
    SHORT x, y, cx, cy;
};

struct MJDialogTemplate {
    const char* title;
    DWORD style;
    SHORT x, y, cx, cy;
    const char* fontName;
    WORD fontPointSize;
    WORD itemCount;
    const MJDialogItemTemplate* items;
};

class MJResourceProvider {
public:
    // The template of that resource ID, or null. The template stays valid while the provider is
    // installed.
    virtual const MJDialogTemplate* FindDialogTemplate(DWORD resourceId) = 0;
    // The encoded image (PNG) of that bitmap resource ID; false when there is none.
    virtual bool FindBitmapData(DWORD resourceId, const BYTE** data, size_t* size) = 0;

protected:
    ~MJResourceProvider() = default;
};

// Installs the provider (null removes it). Implemented by libmjgui.so.
extern "C" __attribute__((visibility("default"))) void MJSetResourceProvider(
    MJResourceProvider* provider);
extern "C" __attribute__((visibility("default"))) MJResourceProvider* MJGetResourceProvider();
