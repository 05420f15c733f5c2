// The New Folder dialog (template 132) and its rename form, "Edit Folder": one box for a folder's
// name. DoModal returns 1 after OK, with Name() holding the box's text as typed, and 2 after
// Cancel. The dialog may be run again; each run starts from the initial name.
#pragma once

#include <memory>

#include "favorites/SharedString.h"
#include "mjgui/Button.h"
#include "mjgui/Dialog.h"
#include "mjgui/Edit.h"

class FolderNameDialog final : public CMJDialog {
public:
    enum : UINT { kNameBox = 1010 };
    enum : int { kNewFolderMode = 0, kRenameMode = 1 };

    // initialName may be null; the rename form shows it in the box.
    FolderNameDialog(CMJWindow* parent, int renameMode, const char* initialName);
    ~FolderNameDialog() override;

    // The name typed, after OK.
    const SharedString& Name() const { return name_; }

    void EndDialog(int result) override;

protected:
    BOOL InitDialog() override;
    BOOL HandleEvent(CMJEvent& event) override;

private:
    void EnableOk(bool enable);
    void FreeControls();

    const int renameMode_;
    const SharedString initialName_;
    SharedString name_;
    int okDisabled_ = 0;
    int initFailed_ = 0;
    std::unique_ptr<CMJButton> ok_;
    std::unique_ptr<CMJButton> cancel_;
    std::unique_ptr<CMJEdit> nameBox_;
};
