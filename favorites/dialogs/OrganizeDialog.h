// The Organize Favorites dialog (template 105): the folders on the left, the favorites of the
// selected folder beside them, and buttons that create, edit, delete, import and export. Every
// change is a call to the manager the dialog was given; the dialog follows the manager's change
// notifications and fills its lists again.
//
// The dialog is in favorite mode while a favorite is selected and in folder mode otherwise; the
// Edit, Delete and Export buttons then act on the favorite or on the folder, and say so.
#pragma once

#include <memory>

#include "dialogs/FavoriteListBox.h"
#include "dialogs/TipListBox.h"
#include "favorites/SharedString.h"
#include "mjgui/Button.h"
#include "mjgui/Dialog.h"
#include "mjgui/Text.h"

class IFavoritesManager;

class OrganizeDialog final : public CMJDialog {
public:
    enum : UINT {
        kFolderList = 1003,
        kFavoriteList = 1006,
        kFolderNamePlaceholder = 1011,
        kNewFolderButton = 1017,
        kExportButton = 1019,
        kEditButton = 1020,
        kImportButton = 1021,
        kDeleteButton = 1022,
        kFolderNameText = 1,  // the folder's name next to "F&avorites in "
    };

    // manager: the manager every command goes to (borrowed); managerEvents: the router through
    // which it tells of changes (borrowed). Both must outlive the dialog's runs.
    OrganizeDialog(CMJWindow* parent, IFavoritesManager* manager, CMJRouter* managerEvents);
    ~OrganizeDialog() override;

    bool InFavoriteMode() const { return favoriteMode_; }
    // The folder-name text of the last refill, or null.
    XMJCustomText* FolderNameText() const { return folderName_.get(); }

    void EndDialog(int result) override;

protected:
    BOOL InitDialog() override;
    BOOL HandleEvent(CMJEvent& event) override;

private:
    bool CreateControls();
    void RefillEverything();
    void ShowFavoritesOfSelectedFolder();
    void ShowFolderName(const char* folder);
    void SwitchToFolderMode();
    void SwitchToFavoriteMode();
    void UpdateDeleteButton();
    // Selects the last folder item whose text is exactly name; none when there is none.
    void SelectLastFolderNamed(const char* name);
    SharedString SelectedFolder(int size) const;
    Favorite* SelectedFavorite() const;

    void NewFolder();
    void Import();
    void Export();
    void Edit();
    void Delete();
    void FolderSelectionChanged();
    void FavoriteSelectionChanged();
    void FreeControls();

    IFavoritesManager* manager_;
    CMJRouter* managerEvents_;
    int deleting_ = 0;
    bool favoriteMode_ = false;

    std::unique_ptr<CMJButton> ok_;
    std::unique_ptr<CMJButton> cancel_;
    std::unique_ptr<CMJButton> newFolder_;
    std::unique_ptr<CMJButton> import_;
    std::unique_ptr<CMJButton> export_;
    std::unique_ptr<CMJButton> edit_;
    std::unique_ptr<CMJButton> delete_;
    std::unique_ptr<TipListBox> folders_;
    std::unique_ptr<FavoriteListBox> favorites_;
    std::unique_ptr<CMJText> placeholder_;
    std::unique_ptr<XMJCustomText> folderName_;
};
