// The Add To Favorites (template 125) and Edit Favorite (template 108) dialog: title, URL (Edit
// only), folder, start position and icon of one favorite.
//
// The dialog edits a favorite its caller owns and never touches a store. DoModal returns 1 after
// OK, with the entries written into the favorite, and 2 after Cancel, with the favorite as it was
// (except that a cancelled Edit may have taken the icon the user picked; callers edit a copy).
// The dialog may be run again after it returned; each run starts from the favorite's fields.
#pragma once

#include <memory>

#include "favorites/SharedString.h"
#include "mjgui/Button.h"
#include "mjgui/Dialog.h"
#include "mjgui/Edit.h"
#include "mjgui/PopupList.h"

class Favorite;
class IconPicker;
class PtrList;

class FavoriteDialog final : public CMJDialog {
public:
    enum : int { kAddMode = 0, kEditMode = 1 };
    enum : UINT {
        kPositionBox = 1000,
        kIconPlaceholder = 1001,
        kBeginningRadio = 1004,
        kUrlBox = 1016,
        kTitleBox = 1018,
        kFolderBox = 1025,
        kPositionRadio = 1049,
        kIconButton = 3,
    };

    // favorite and folderNames (a list of SharedString folder names) stay the caller's and must
    // outlive every run. editMode: kAddMode or kEditMode.
    FavoriteDialog(CMJWindow* parent, Favorite* favorite, const PtrList* folderNames, int editMode);
    ~FavoriteDialog() override;

    int EditMode() const { return editMode_; }
    // The icon grid while it is open, else null.
    IconPicker* OpenPicker() const { return picker_.get(); }

    void EndDialog(int result) override;

protected:
    BOOL InitDialog() override;
    BOOL HandleEvent(CMJEvent& event) override;

private:
    bool CreateControls();
    void AttachControls();
    void CreateIconButton();
    void FillControls();
    void UpdateOkButton();
    void AcceptEntries();
    SharedString ChosenFolder();
    void OpenIconPicker();
    void FreeControls();
    void FreePicker();

    const int editMode_;
    Favorite* favorite_;
    const PtrList* folderNames_;
    int okDisabled_ = 0;
    int initFailed_ = 0;

    std::unique_ptr<CMJButton> ok_;
    std::unique_ptr<CMJButton> cancel_;
    std::unique_ptr<CMJEdit> title_;
    std::unique_ptr<CMJEdit> url_;
    std::unique_ptr<CMJPopupList> folder_;
    std::unique_ptr<CMJRadioBtn> beginning_;
    std::unique_ptr<CMJRadioBtn> position_;
    std::unique_ptr<CMJRadioGroup> radios_;
    std::unique_ptr<CMJEdit> positionText_;
    std::unique_ptr<CMJImageButton> iconButton_;
    std::unique_ptr<IconPicker> picker_;
};
