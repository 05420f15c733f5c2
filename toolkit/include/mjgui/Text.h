// Static texts.
#pragma once

#include "mjgui/Button.h"
#include "mjgui/Export.h"
#include "mjgui/Window.h"

class MJGUI_API CMJText : public CMJControl {
public:
    CMJText();
    ~CMJText() override;
    BOOL Create(UINT id, CMJWindow* parent, int x, int y, int width, int height, LPCSTR text,
                DWORD style = MJWS_VISIBLE);
};

// Text flags of XMJCustomText.
inline constexpr DWORD MJTEXT_LEFT = 0x000;
inline constexpr DWORD MJTEXT_CENTER = 0x001;
inline constexpr DWORD MJTEXT_RIGHT = 0x002;
inline constexpr DWORD MJTEXT_VCENTER = 0x004;
inline constexpr DWORD MJTEXT_SINGLELINE = 0x020;
// cut with "..." when it does not fit
inline constexpr DWORD MJTEXT_END_ELLIPSIS = 0x800;

// A text the toolkit draws itself, with alignment and ellipsis flags.
class MJGUI_API XMJCustomText : public CMJControl {
public:
    XMJCustomText();
    ~XMJCustomText() override;
    BOOL Create(UINT id, CMJWindow* parent, const RECT& rect, DWORD style, LPCSTR text,
                DWORD textFlags);
    void SetText(LPCSTR text);
    int GetText(LPSTR buffer, int size) const;
    DWORD GetTextFlags() const;
};
