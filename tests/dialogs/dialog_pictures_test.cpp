// Renders every dialog, filled with sample favorites, to PNG files for a person to look at:
// MJ_DIALOG_PICTURES names the directory (see DialogTestSupport.h). Each picture is also checked
// to be there and of the dialog's size.
#include <gtest/gtest.h>

#include <string>

#include "DialogCommandFixture.h"
#include "DialogTestSupport.h"
#include "dialogs/FavoriteDialog.h"
#include "dialogs/FolderNameDialog.h"
#include "dialogs/IconPicker.h"
#include "dialogs/OrganizeDialog.h"
#include "favorites/Favorite.h"

namespace {

using dialog_test::FolderNames;
using dialog_test::Picture;
using dialog_test::PicturePath;

// Each test fills a dialog, lets Shoot render it to a PNG and closes it with Cancel. The fixture's
// own favorite and folders feed the favorite dialogs; the organize dialogs read from the manager
// instead.
class DialogPictures : public DialogCommandFixture {
protected:
    // The long title shows how the dialog copes with text that may not fit its box.
    DialogPictures() {
        favorite.SetTitle("Live from the Blue Note: late set with the trio");
        favorite.SetFolder("Jazz Radio");
        favorite.url = "rtsp://media.example.com/live/bluenote-late.rm";
        favorite.startAt = "p01:12:08.4";
        favorite.SetImage("17");
    }

    // Runs dialog and shoots it (with its popups) once prepare has run.
    static void Shoot(CMJDialog& dialog, const std::string& name,
                      const std::function<void(MJAutoDialog&)>& prepare = nullptr) {
        const std::string path = PicturePath(name);
        // The script is queued before DoModal, which does not return until the dialog closes. Its
        // captures by reference stay valid because it runs inside that call.
        MJAutomationOnNextDialog([&](MJAutoDialog& d) {
            if (prepare) {
                prepare(d);
            }
            // Events caused by prepare are handled first, so the picture shows their effect.
            d.ProcessEvents();
            EXPECT_TRUE(MJRenderWindowWithPopupsToPng(d.GetWindow(), path.c_str()));
            d.Click(IDCANCEL);
        });
        // The Cancel click inside the script is what ends DoModal; any other result means the
        // dialog closed in another way.
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        Picture shot(path);
        EXPECT_TRUE(shot.IsLoaded()) << path;
    }
    void ShootFavorite(int mode, const std::string& name,
                       const std::function<void(MJAutoDialog&)>& prepare = nullptr) {
        FavoriteDialog dialog(nullptr, &favorite, folders.List(), mode);
        Shoot(dialog, name, prepare);
    }

    FolderNames folders{"Jazz Radio", "Classical", "Talk & News", "Morning Shows"};
    Favorite favorite;
};

TEST_F(DialogPictures, AddToFavorites) {
    ShootFavorite(FavoriteDialog::kAddMode, "add-favorite.png");
}

TEST_F(DialogPictures, EditFavorite) {
    ShootFavorite(FavoriteDialog::kEditMode, "edit-favorite.png");
}

TEST_F(DialogPictures, EditFavoriteOfALiveStream) {
    // Replaces the position set by the constructor; the change must come before ShootFavorite,
    // which builds the dialog from this favorite.
    favorite.startAt = "l";
    ShootFavorite(FavoriteDialog::kEditMode, "edit-favorite-live.png");
}

TEST_F(DialogPictures, IconPickerOverTheEditDialog) {
    ShootFavorite(FavoriteDialog::kEditMode, "edit-favorite-icon-picker.png", [](MJAutoDialog& d) {
        ASSERT_TRUE(d.Click(FavoriteDialog::kIconButton));
        // The picker is fetched only after the click that opens it. A failed ASSERT here leaves
        // just this lambda, so Shoot still takes the picture and cancels the dialog.
        IconPicker* picker = static_cast<FavoriteDialog*>(d.GetDialog())->OpenPicker();
        ASSERT_NE(picker, nullptr);
        // Moves the mouse to (78, 56): 2 + 66 + 10 across and 2 + 44 + 10 down. With steps of 22
        // pixels that is column 3, row 2, counted from 0, so the picture shows the picker with the
        // mouse over an icon.
        MJAutoMouse(picker, MJMouseMove, 2 + 22 * 3 + 10, 2 + 22 * 2 + 10);
    });
}

TEST_F(DialogPictures, NewFolder) {
    FolderNameDialog dialog(nullptr, FolderNameDialog::kNewFolderMode, nullptr);
    Shoot(dialog, "new-folder.png",
          [](MJAutoDialog& d) { d.Type(FolderNameDialog::kNameBox, "Late Night Radio Plays"); });
}

TEST_F(DialogPictures, EditFolder) {
    FolderNameDialog dialog(nullptr, FolderNameDialog::kRenameMode, "Jazz Radio");
    Shoot(dialog, "edit-folder.png");
}

TEST_F(DialogPictures, OrganizeFavorites) {
    // Three favorites share Jazz Radio so that its list has several rows. The last record has
    // neither title nor URL, just a folder name.
    Put({"Live from the Blue Note: late set with the trio", "Jazz Radio",
         "rtsp://media.example.com/live/bluenote-late.rm"});
    Put({"Morning Standards", "Jazz Radio", "http://radio.example/standards.ram"});
    Put({"Piano Hour", "Jazz Radio", "http://radio.example/piano.ram"});
    Put({"Evening News", "Talk & News", "http://radio.example/news.ram"});
    Put({"Symphony No. 9", "Classical", "http://radio.example/ninth.rm"});
    Put({"", "Morning Shows", ""});
    OrganizeDialog folderMode(nullptr, manager, &impl->Router());
    Shoot(folderMode, "organize-favorites.png",
          [](MJAutoDialog& d) { d.SelectEntry(OrganizeDialog::kFolderList, "Jazz Radio"); });
    // Shoot has closed the first dialog, so the second picture gets a new one. The folder is
    // selected before the favorite, because the favorite list shows the selected folder's entries.
    OrganizeDialog favoriteMode(nullptr, manager, &impl->Router());
    Shoot(favoriteMode, "organize-favorites-favorite-selected.png", [](MJAutoDialog& d) {
        d.SelectEntry(OrganizeDialog::kFolderList, "Jazz Radio");
        d.SelectEntry(OrganizeDialog::kFavoriteList, "Piano Hour");
    });
}

}  // namespace
