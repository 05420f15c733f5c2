#include "dialogs/FolderNameDialog.h"

#include "dialogs/DialogControls.h"
#include "dialogs/DialogResources.h"
#include "dialogs/DialogText.h"
#include "mjgui/Drawing.h"
#include "support/DbcsText.h"

namespace {

constexpr int kNameLimit = 64;
constexpr int kNameReadSize = 255;  // the name is read up to 254 bytes
constexpr int kTitleSize = 64;

}  // namespace

FolderNameDialog::FolderNameDialog(CMJWindow* parent, int renameMode, const char* initialName)
    : CMJDialog(DialogResourceId(kDialogFolderName), parent),
      renameMode_(renameMode ? kRenameMode : kNewFolderMode),
      initialName_(initialName) {}

FolderNameDialog::~FolderNameDialog() {
    FreeControls();
}

BOOL FolderNameDialog::InitDialog() {
    CenterOnParent();
    if (renameMode_ == kRenameMode) {
        SetTitle(LoadDialogString(kStringEditFolderTitle, kTitleSize));
    }
    initFailed_ = 0;
    // On failure whatever was made is freed, and initFailed_ keeps HandleEvent away from the null
    // pointers.
    if (!MakeControls(ok_, cancel_, nameBox_)) {
        initFailed_ = 1;
        FreeControls();
        return FALSE;
    }
    ok_->AttachWindowItem(IDOK, this);
    cancel_->AttachWindowItem(IDCANCEL, this);
    nameBox_->AttachWindowItem(kNameBox, this);

    nameBox_->SetLimit(kNameLimit);
    if (DbcsEnabled()) {
        nameBox_->SetFont(CMJDrawHelper::GetControlsFont());
    }
    if (renameMode_ == kRenameMode) {
        nameBox_->SetText(initialName_);
    }
    ok_->AddObserver(this, MJEVENT_CONTROL, MJCODE_CLICKED);
    cancel_->AddObserver(this, MJEVENT_CONTROL, MJCODE_CLICKED);
    nameBox_->AddObserver(this, MJEVENT_CONTROL, MJ_ALL_CODES);
    // Sets OK for the starting text: off for an empty box, on once the rename form has filled in a
    // name.
    EnableOk(nameBox_->GetTextLength() > 0);
    return TRUE;
}

BOOL FolderNameDialog::HandleEvent(CMJEvent& event) {
    if (event.GetType() != MJEVENT_CONTROL || initFailed_ || ok_ == nullptr) {
        return FALSE;
    }
    if (IsFrom(event, ok_.get()) && event.GetCode() == MJCODE_CLICKED) {
        // The text has to be copied first, because EndDialog frees the box.
        name_ = EditText(*nameBox_, kNameReadSize);
        EndDialog(IDOK);
        return TRUE;
    }
    if (IsFrom(event, cancel_.get()) && event.GetCode() == MJCODE_CLICKED) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    if (IsFrom(event, nameBox_.get())) {
        EnableOk(!IsBlank(EditText(*nameBox_, kNameReadSize)));
        return TRUE;
    }
    return FALSE;
}

void FolderNameDialog::EnableOk(bool enable) {
    okDisabled_ = enable ? 0 : 1;
    ok_->Enable(enable ? TRUE : FALSE);
}

void FolderNameDialog::EndDialog(int result) {
    FreeControls();
    CMJDialog::EndDialog(result);
}

void FolderNameDialog::FreeControls() {
    // Also runs when the pointers are already null, as in the destructor after EndDialog.
    DetachControls({ok_.get(), cancel_.get(), nameBox_.get()});
    ok_.reset();
    cancel_.reset();
    nameBox_.reset();
}
