#include "dialogs/FavoriteDialog.h"

#include <new>

#include "dialogs/DialogControls.h"
#include "dialogs/DialogResources.h"
#include "dialogs/DialogText.h"
#include "dialogs/IconPicker.h"
#include "dialogs/LoadFavoriteIcon.h"
#include "favorites/Favorite.h"
#include "favorites/PtrList.h"
#include "mjgui/Drawing.h"
#include "mjgui/Text.h"
#include "support/DbcsText.h"

namespace {

constexpr DWORD kIconButtonStyle = 0x10000700;  // visible, one picture on the toolkit's face
// Typing limits of the boxes.
constexpr int kTitleBoxLimit = 255;
// With the closing NUL this fills kReadSize exactly, so the two must change together.
constexpr int kUrlBoxLimit = 511;
constexpr int kFolderBoxLimit = 64;
constexpr int kReadSize = 512;         // title, URL and folder are read up to 511 bytes
constexpr int kPositionReadSize = 64;  // the position text, up to 63 bytes

}  // namespace

// Any editMode other than 0 counts as kEditMode. No control is made here; that waits for
// InitDialog, so that each run gets its own set.
FavoriteDialog::FavoriteDialog(CMJWindow* parent, Favorite* favorite, const PtrList* folderNames,
                               int editMode)
    : CMJDialog(DialogResourceId(editMode ? kDialogEditFavorite : kDialogAddFavorite), parent),
      editMode_(editMode ? kEditMode : kAddMode),
      favorite_(favorite),
      folderNames_(folderNames) {}

FavoriteDialog::~FavoriteDialog() {
    FreePicker();
    FreeControls();
}

BOOL FavoriteDialog::InitDialog() {
    // A grid left open when the previous run ended is gone with that run's window.
    FreePicker();
    // Cleared on every run, because HandleEvent ignores all events while it is set.
    initFailed_ = 0;
    if (!CreateControls()) {
        initFailed_ = 1;
        // Some controls may exist and others not; FreeControls copes with either.
        FreeControls();
        return FALSE;
    }
    AttachControls();
    CreateIconButton();
    title_->AttachWindowItem(kTitleBox, this);
    if (url_ != nullptr) {
        url_->AttachWindowItem(kUrlBox, this);
    }
    if (DbcsEnabled()) {
        CMJFont* font = CMJDrawHelper::GetControlsFont();
        if (url_ != nullptr) {
            url_->SetFont(font);
        }
        title_->SetFont(font);
        folder_->SetFont(font);
    }

    // The group gets plain pointers to both buttons, which is why FreeControls empties it before
    // they are deleted.
    radios_->AddRadio(position_.get());
    radios_->AddRadio(beginning_.get());
    // The toolkit reports a click as code 1 and a change of an edit's text as its own code.
    ok_->AddObserver(this, MJEVENT_CONTROL, MJCODE_CLICKED);
    cancel_->AddObserver(this, MJEVENT_CONTROL, MJCODE_CLICKED);
    title_->AddObserver(this, MJEVENT_CONTROL, MJCODE_EDIT_CHANGE);
    iconButton_->AddObserver(this, MJEVENT_CONTROL, MJCODE_CLICKED);
    if (url_ != nullptr) {
        url_->AddObserver(this, MJEVENT_CONTROL, MJCODE_EDIT_CHANGE);
    }
    // All codes are taken, so that typing a folder and picking one from the list can both update
    // the OK button.
    folder_->AddObserver(this, MJEVENT_CONTROL, MJ_ALL_CODES);
    beginning_->AddObserver(this, MJEVENT_CONTROL, MJ_ALL_CODES);
    position_->AddObserver(this, MJEVENT_CONTROL, MJ_ALL_CODES);

    FillControls();
    CenterOnParent();
    // Must follow FillControls, because it reads the boxes: a favorite with a blank title starts
    // with OK disabled.
    UpdateOkButton();
    return TRUE;
}

bool FavoriteDialog::CreateControls() {
    const bool made = MakeControls(ok_, cancel_, title_, beginning_, position_, radios_,
                                   positionText_, folder_, iconButton_);
    // Only Edit has a URL box. In Add mode url_ stays null, and the other methods test for that
    // instead of the mode.
    return made && (editMode_ != kEditMode || MakeControl(url_));
}

// The title and URL boxes are attached by InitDialog, after the icon button has been created.
void FavoriteDialog::AttachControls() {
    ok_->AttachWindowItem(IDOK, this);
    cancel_->AttachWindowItem(IDCANCEL, this);
    folder_->AttachWindowItem(kFolderBox, this);
    beginning_->AttachWindowItem(kBeginningRadio, this);
    position_->AttachWindowItem(kPositionRadio, this);
    positionText_->AttachWindowItem(kPositionBox, this);
}

void FavoriteDialog::CreateIconButton() {
    // The hidden placeholder only marks where the button goes.
    RECT place{0, 0, 0, 0};
    CMJText placeholder;
    if (placeholder.AttachWindowItem(kIconPlaceholder, this)) {
        placeholder.GetRect(&place);
        placeholder.DetachWindowItem();
    }
    iconButton_->Create(kIconButton, this, place.left, place.top, place.right - place.left,
                        place.bottom - place.top, kIconButtonStyle);
    iconButton_->SetButtonImage(LoadFavoriteIcon(FavoriteIconNumber(favorite_->image)));
    iconButton_->SetPushed(FALSE);
}

void FavoriteDialog::FillControls() {
    folder_->SetLimit(kFolderBoxLimit);
    title_->SetLimit(kTitleBoxLimit);
    title_->SetText(favorite_->title);
    // The proposed title is selected, so that what the user types replaces it.
    title_->SetFocus();
    title_->SelectAll();
    if (url_ != nullptr) {
        url_->SetLimit(kUrlBoxLimit);
        url_->SetText(favorite_->url);
    }

    if (folderNames_ != nullptr) {
        for (ListPosition pos = folderNames_->HeadPosition(); pos != nullptr;) {
            ListPosition at = pos;
            folderNames_->GetNext(pos);
            if (const SharedString* name = PtrList::StringAt(at)) {
                folder_->AddString(*name);
            }
        }
    }
    folder_->SetSelection(folder_->GetStringIndex(favorite_->folder));

    const char kind = favorite_->startAt.Text()[0];
    if (kind == 'l') {
        position_->Enable(FALSE);
        radios_->SetSelected(beginning_.get());
    } else if (kind == 'p') {
        radios_->SetSelected(position_.get());
    } else {
        radios_->SetSelected(beginning_.get());
    }
    positionText_->SetText(favorite_->startAt.Mid(1));
}

void FavoriteDialog::UpdateOkButton() {
    // Title and folder must both hold more than white space, and in Edit the URL too.
    bool complete =
        !IsBlank(EditText(*title_, kReadSize)) && !IsBlank(PopupListText(*folder_, kReadSize));
    if (url_ != nullptr) {
        complete = complete && !IsBlank(EditText(*url_, kReadSize));
    }
    okDisabled_ = complete ? 0 : 1;
    ok_->Enable(complete ? TRUE : FALSE);
}

BOOL FavoriteDialog::HandleEvent(CMJEvent& event) {
    // Once EndDialog has freed the controls ok_ is null, and later events are left unhandled.
    if (event.GetType() != MJEVENT_CONTROL || initFailed_ || ok_ == nullptr) {
        return FALSE;
    }
    if (IsFrom(event, ok_.get())) {
        if (event.GetCode() != MJCODE_CLICKED) {
            return FALSE;
        }
        // The entries must be read before EndDialog, which deletes the boxes they come from.
        AcceptEntries();
        EndDialog(IDOK);
        return TRUE;
    }
    if (IsFrom(event, cancel_.get())) {
        if (event.GetCode() != MJCODE_CLICKED) {
            return FALSE;
        }
        EndDialog(IDCANCEL);
        return TRUE;
    }
    if (IsFrom(event, iconButton_.get())) {
        // While the grid is open, further events of the button are consumed without opening a
        // second one.
        if (picker_ == nullptr) {
            OpenIconPicker();
        }
        return TRUE;
    }
    // In Add mode the url_ test is false, since IsFrom rejects a null control.
    if (IsFrom(event, title_.get()) || IsFrom(event, url_.get()) || IsFrom(event, folder_.get())) {
        UpdateOkButton();
        return TRUE;
    }
    if (IsFrom(event, beginning_.get()) || IsFrom(event, position_.get()) ||
        IsFrom(event, positionText_.get())) {
        // Nothing to do yet: the radios and the position text are read when OK is clicked.
        return TRUE;
    }
    if (event.GetCode() == MJCODE_COMMAND && picker_ != nullptr && IsFrom(event, picker_.get())) {
        FreePicker();
        return TRUE;
    }
    return FALSE;
}

void FavoriteDialog::AcceptEntries() {
    favorite_->SetTitle(EditText(*title_, kReadSize));
    favorite_->SetFolder(ChosenFolder());
    if (url_ != nullptr) {
        favorite_->url = EditText(*url_, kReadSize);
    }
    // A live clip cannot be positioned, so it stays "l" whatever the radios say.
    if (favorite_->startAt.Text()[0] != 'l') {
        // The position text is kept for either kind: "90" is stored as "p90", or as "d90" when the
        // beginning is chosen, and FillControls shows it again on the next run.
        SharedString startAt(radios_->GetSelected() == beginning_.get() ? "d" : "p");
        startAt.Append(EditText(*positionText_, kPositionReadSize));
        favorite_->startAt = startAt;
    }
}

SharedString FavoriteDialog::ChosenFolder() {
    int index = folder_->GetSelection();
    if (index < 0) {
        // A typed folder joins the list and is taken from there.
        index = folder_->AddString(PopupListText(*folder_, kReadSize));
    }
    return PopupListEntry(*folder_, index, kReadSize);
}

void FavoriteDialog::OpenIconPicker() {
    iconButton_->SetPushed(TRUE);
    // The picker gets favorite_ itself, and AcceptEntries copies no icon, so a pick does not wait
    // for OK.
    picker_.reset(new (std::nothrow) IconPicker(favorite_, iconButton_.get()));
    if (picker_ == nullptr || !picker_->Open()) {
        picker_.reset();
        // Undoes the pushed look set above, as no grid came up.
        iconButton_->SetPushed(FALSE);
        return;
    }
    picker_->AddObserver(this, MJEVENT_CONTROL, MJCODE_COMMAND);
}

void FavoriteDialog::EndDialog(int result) {
    // A grid still open points at the icon button, which goes now.
    FreePicker();
    FreeControls();
    CMJDialog::EndDialog(result);
}

// Tolerates missing controls, so it serves a failed start, the end of a run and the destructor
// alike; a second call finds only null pointers. The icon button was created rather than attached
// to a template item, so it is destroyed where the others are detached.
void FavoriteDialog::FreeControls() {
    if (iconButton_ != nullptr) {
        iconButton_->Destroy();
    }
    if (radios_ != nullptr) {
        radios_->RemoveAll();
    }
    DetachControls({ok_.get(), cancel_.get(), title_.get(), url_.get(), folder_.get(),
                    beginning_.get(), position_.get(), positionText_.get()});
    ok_.reset();
    cancel_.reset();
    title_.reset();
    url_.reset();
    folder_.reset();
    beginning_.reset();
    position_.reset();
    radios_.reset();
    positionText_.reset();
    iconButton_.reset();
}

void FavoriteDialog::FreePicker() {
    if (picker_ != nullptr) {
        // The grid's window goes before its object is deleted.
        picker_->Destroy();
        picker_.reset();
    }
}
