// Single-line edit boxes. Text is in the ANSI code page; the limit counts its bytes, and typing
// never splits a character. Observers get MJEVENT_CONTROL code MJCODE_EDIT_CHANGE when the user
// changes the text (not when SetTitle / SetText changes it).
#pragma once

#include "mjgui/Button.h"
#include "mjgui/Export.h"
#include "mjgui/Window.h"

inline constexpr DWORD MJES_READONLY = 0x00000800;
inline constexpr DWORD MJES_PASSWORD = 0x00000020;

class MJGUI_API CMJEdit : public CMJControl {
public:
    CMJEdit();
    ~CMJEdit() override;
    BOOL Create(UINT id, CMJWindow* parent, int x, int y, int width, int height,
                DWORD style = MJWS_VISIBLE);

    void SetText(LPCSTR text);
    // As CMJWindow::GetTitle: at most size - 1 bytes, never a split character.
    int GetText(LPSTR buffer, int size) const;
    int GetTextLength() const;
    // The user cannot type more than maxBytes bytes (0 = no limit). Text already longer stays.
    void SetLimit(int maxBytes);
    int GetLimit() const;
    void SetReadOnly(BOOL readOnly);
    BOOL IsReadOnly() const;
    void SelectAll();

protected:
    void OnAttached() override;
};
