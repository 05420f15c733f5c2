// Dialogs built from resource templates (ResourceProvider.h).
//
// DoModal fetches the template, creates the dialog window and its items, lays the items out in
// dialog units of the template's font (one horizontal unit is a quarter of the font's average
// character width, one vertical unit an eighth of its height), calls InitDialog, centres the
// dialog on its parent (on the screen without one), shows it and runs a nested message loop
// until EndDialog. The dialog window and its items are destroyed when DoModal returns; the
// object can be run again.
//
// Events: the controls of the dialog notify their observers; a dialog usually observes them.
// The dialog's own OnEvent calls HandleEvent first; what HandleEvent leaves (FALSE) gets the
// toolkit's handling: Return clicks the default button, Escape and the close button click the
// item with identifier IDCANCEL (2) or, without one, end the dialog with 2; a click on an item
// with identifier 1 or 2 that no object is attached to ends the dialog with that identifier.
#pragma once

#include "mjgui/Export.h"
#include "mjgui/MessageBox.h"
#include "mjgui/Window.h"

struct CMJDialogImpl;

class MJGUI_API CMJDialog : public CMJWindow {
public:
    CMJDialog(DWORD templateId, CMJWindow* parent);
    ~CMJDialog() override;

    // Returns the value given to EndDialog; -1 when the template cannot be found; 0 when the
    // dialog is single-instance and already running (that one is raised instead).
    int DoModal();
    // Ends the nested loop of DoModal, which returns result. Overrides call the base.
    virtual void EndDialog(int result);
    BOOL IsRunning() const;

    // Only one dialog of this template runs at a time.
    void SetSingleInstance(BOOL single);

    DWORD GetTemplateId() const;
    CMJWindow* GetParentWindow() const;
    void CenterOnParent();

    BOOL OnEvent(CMJEvent& event) override;

protected:
    // Called once the window and its items exist, before the dialog is shown. FALSE ends the
    // dialog at once with IDCANCEL.
    virtual BOOL InitDialog();
    // The dialog's event handler; TRUE when handled.
    virtual BOOL HandleEvent(CMJEvent& event);

private:
    CMJDialogImpl* m_dialog;
};
