// The file open and save dialog.
#pragma once

#include "mjgui/Export.h"
#include "mjplatform/types.h"

class CMJWindow;
struct CMJOpenFileDialogImpl;

// Flags given at construction; MJFD_SAVE makes it a save dialog.
// open: the chosen file must exist
inline constexpr DWORD MJFD_FILE_MUST_EXIST = 0x04;
// the chosen file's directory must exist
inline constexpr DWORD MJFD_PATH_MUST_EXIST = 0x08;
// save dialog
inline constexpr DWORD MJFD_SAVE = 0x10;
// save: confirm replacing an existing file
inline constexpr DWORD MJFD_OVERWRITE_PROMPT = 0x20;
// 12
inline constexpr DWORD MJFD_OPEN = MJFD_FILE_MUST_EXIST | MJFD_PATH_MUST_EXIST;
// 56
inline constexpr DWORD MJFD_SAVE_AS = MJFD_PATH_MUST_EXIST | MJFD_SAVE | MJFD_OVERWRITE_PROMPT;

class MJGUI_API CMJOpenFileDialog {
public:
    CMJOpenFileDialog(CMJWindow* parent, DWORD flags);
    ~CMJOpenFileDialog();
    CMJOpenFileDialog(const CMJOpenFileDialog&) = delete;
    CMJOpenFileDialog& operator=(const CMJOpenFileDialog&) = delete;

    void SetTitle(LPCSTR title);
    // "description|pattern" pairs separated by "|", e.g. "Favorites (*.fvx)|*.fvx|All|*.*".
    // Several patterns of one entry are separated by ";".
    void SetFilter(LPCSTR filter);
    void SetInitialDirectory(LPCSTR directory);
    // Without the dot. The dialog never adds it: a name typed without an extension comes back
    // as typed.
    void SetDefaultExtension(LPCSTR extension);
    void SetDefaultName(LPCSTR name);

    // Runs the dialog modally: 1 when a file was chosen, 0 when cancelled.
    int DoModal();
    // The chosen path (ANSI code page); empty before a confirmed DoModal.
    LPCSTR GetPathName() const;
    int GetPathName(LPSTR buffer, int size) const;

private:
    CMJOpenFileDialogImpl* m_dialog;
};
