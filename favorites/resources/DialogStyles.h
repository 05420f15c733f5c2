// Windows style bits carried by the dialog templates of the library, with their Windows values.
// The toolkit reads the same bits when it lays out a template, so the values must not change.
// Each constant is guarded so that a platform header that already defines it wins silently.
#pragma once

// Window styles.
#ifndef WS_POPUP
#define WS_POPUP 0x80000000u
#endif
#ifndef WS_CHILD
#define WS_CHILD 0x40000000u
#endif
#ifndef WS_VISIBLE
#define WS_VISIBLE 0x10000000u
#endif
#ifndef WS_DISABLED
#define WS_DISABLED 0x08000000u
#endif
#ifndef WS_CAPTION
#define WS_CAPTION 0x00C00000u
#endif
#ifndef WS_BORDER
#define WS_BORDER 0x00800000u
#endif
#ifndef WS_VSCROLL
#define WS_VSCROLL 0x00200000u
#endif
#ifndef WS_HSCROLL
#define WS_HSCROLL 0x00100000u
#endif
#ifndef WS_SYSMENU
#define WS_SYSMENU 0x00080000u
#endif
#ifndef WS_GROUP
#define WS_GROUP 0x00020000u
#endif
#ifndef WS_TABSTOP
#define WS_TABSTOP 0x00010000u
#endif

// Extended window styles.
#ifndef WS_EX_CLIENTEDGE
#define WS_EX_CLIENTEDGE 0x00000200u
#endif

// Dialog styles.
#ifndef DS_3DLOOK
#define DS_3DLOOK 0x0004u
#endif
#ifndef DS_SETFONT
#define DS_SETFONT 0x0040u
#endif
#ifndef DS_MODALFRAME
#define DS_MODALFRAME 0x0080u
#endif

// Button styles. The low four bits are the button type (BS_TYPEMASK), not independent flags.
#ifndef BS_PUSHBUTTON
#define BS_PUSHBUTTON 0x0000u
#endif
#ifndef BS_DEFPUSHBUTTON
#define BS_DEFPUSHBUTTON 0x0001u
#endif
#ifndef BS_AUTOCHECKBOX
#define BS_AUTOCHECKBOX 0x0003u
#endif
#ifndef BS_RADIOBUTTON
#define BS_RADIOBUTTON 0x0004u
#endif
#ifndef BS_GROUPBOX
#define BS_GROUPBOX 0x0007u
#endif
#ifndef BS_AUTORADIOBUTTON
#define BS_AUTORADIOBUTTON 0x0009u
#endif
#ifndef BS_TYPEMASK
#define BS_TYPEMASK 0x000Fu
#endif

// Edit styles.
#ifndef ES_LEFT
#define ES_LEFT 0x0000u
#endif
#ifndef ES_AUTOHSCROLL
#define ES_AUTOHSCROLL 0x0080u
#endif
#ifndef ES_READONLY
#define ES_READONLY 0x0800u
#endif

// Combo box styles. The low two bits are the box type: simple 1, drop-down 2, drop-down list 3.
#ifndef CBS_SIMPLE
#define CBS_SIMPLE 0x0001u
#endif
#ifndef CBS_DROPDOWN
#define CBS_DROPDOWN 0x0002u
#endif
#ifndef CBS_DROPDOWNLIST
#define CBS_DROPDOWNLIST 0x0003u
#endif
#ifndef CBS_AUTOHSCROLL
#define CBS_AUTOHSCROLL 0x0040u
#endif
#ifndef CBS_SORT
#define CBS_SORT 0x0100u
#endif

// List box styles.
#ifndef LBS_NOTIFY
#define LBS_NOTIFY 0x0001u
#endif
#ifndef LBS_SORT
#define LBS_SORT 0x0002u
#endif
#ifndef LBS_NOINTEGRALHEIGHT
#define LBS_NOINTEGRALHEIGHT 0x0100u
#endif

// Static styles.
#ifndef SS_LEFT
#define SS_LEFT 0x0000u
#endif
#ifndef SS_NOPREFIX
#define SS_NOPREFIX 0x0080u
#endif

// The id that labels and other controls nobody looks up carry in a template.
#ifndef IDC_STATIC
#define IDC_STATIC 0xFFFFu
#endif
