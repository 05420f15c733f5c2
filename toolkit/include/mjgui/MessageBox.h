// Message boxes with the Windows message-box styles and answers.
#pragma once

#include "mjgui/Export.h"
#include "mjplatform/types.h"

class CMJWindow;

#define MB_OK 0x00000000
#define MB_OKCANCEL 0x00000001
#define MB_YESNOCANCEL 0x00000003
#define MB_YESNO 0x00000004
#define MB_ICONERROR 0x00000010
#define MB_ICONQUESTION 0x00000020
#define MB_ICONEXCLAMATION 0x00000030
#define MB_ICONINFORMATION 0x00000040
#define MB_TYPEMASK 0x0000000F
#define MB_ICONMASK 0x000000F0

#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7

class MJGUI_API CMJMessageBox {
public:
    // Shows the box modally over parent (may be null) and returns the button pressed: IDOK,
    // IDCANCEL, IDYES or IDNO. Closing the box with Escape or its close button gives IDCANCEL,
    // or IDNO for a Yes/No box, or IDOK for an OK-only box. Text and caption are in the ANSI
    // code page.
    static int DoModal(CMJWindow* parent, LPCSTR text, LPCSTR caption, UINT style);
};
