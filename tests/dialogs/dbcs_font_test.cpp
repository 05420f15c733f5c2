// Under a double-byte code page the boxes that show names and addresses use the toolkit's
// controls font; otherwise they keep the dialog's font.
#include <gtest/gtest.h>

#include "DialogCommandFixture.h"
#include "dialogs/FavoriteDialog.h"
#include "dialogs/FolderNameDialog.h"
#include "dialogs/OrganizeDialog.h"
#include "favorites/Favorite.h"
#include "support/DbcsText.h"

namespace {

using DbcsFontTest = DialogCommandFixture;

// Fonts are told apart by what they measure: the controls font is not the dialogs' 8-point font.
LONG Width(HFONT font) {
    CMJScreenDC dc;
    const HFONT previous = dc.SelectFont(font);
    const LONG width = dc.GetTextExtent("Favorites in Jazz Radio").cx;
    dc.SelectFont(previous);
    return width;
}

bool UsesControlsFont(MJAutoDialog& d, UINT id) {
    CMJWindow* control = d.FindControl(id);
    return control != nullptr &&
           Width(control->GetFont()) == Width(CMJDrawHelper::GetControlsFont()->GetHandle());
}

TEST_F(DbcsFontTest, NameBoxesUseTheControlsFont) {
    ASSERT_EQ(DbcsEnabled(), 1) << "run with MJ_ACP=932";
    Favorite favorite;
    favorite.SetTitle("News");
    favorite.SetFolder("Talk");
    favorite.url = "http://a/news";
    dialog_test::FolderNames folders{"Talk"};
    FavoriteDialog edit(nullptr, &favorite, folders.List(), FavoriteDialog::kEditMode);
    MJAutomationOnNextDialog([](MJAutoDialog& d) {
        EXPECT_TRUE(UsesControlsFont(d, FavoriteDialog::kTitleBox));
        EXPECT_TRUE(UsesControlsFont(d, FavoriteDialog::kUrlBox));
        EXPECT_TRUE(UsesControlsFont(d, FavoriteDialog::kFolderBox));
        // The position box keeps the dialog's font, which measures differently.
        EXPECT_FALSE(UsesControlsFont(d, FavoriteDialog::kPositionBox));
        d.Click(IDCANCEL);
    });
    edit.DoModal();

    FolderNameDialog name(nullptr, FolderNameDialog::kRenameMode, "Talk");
    MJAutomationOnNextDialog([](MJAutoDialog& d) {
        EXPECT_TRUE(UsesControlsFont(d, FolderNameDialog::kNameBox));
        d.Click(IDCANCEL);
    });
    name.DoModal();

    Put({"News", "Talk", "http://a/news"});
    OrganizeDialog organize(nullptr, manager, &impl->Router());
    MJAutomationOnNextDialog([](MJAutoDialog& d) {
        EXPECT_TRUE(UsesControlsFont(d, OrganizeDialog::kFolderList));
        EXPECT_TRUE(UsesControlsFont(d, OrganizeDialog::kFavoriteList));
        d.Click(IDCANCEL);
    });
    organize.DoModal();
}

}  // namespace
