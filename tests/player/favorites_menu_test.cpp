// The Favorites menu's folder submenus as the user opens them: a short folder lists one item
// per favorite, a long one one scrolling list, and a favorite chosen from the list with the
// mouse or the keys plays and closes the menus.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWidgetAction>

#include "SessionFixture.h"
#include "engine/HostPlayer.h"
#include "ui/FavoritesMenu.h"
#include "ui/FolderList.h"
#include "ui/MainWindow.h"

namespace {

using player_test::FavoriteText;
using player_test::SessionTest;

class FavoritesMenuTest : public SessionTest {
protected:
    // "Long" with n favorites "Clip 0".."Clip n-1" (the first title holds an ampersand),
    // "Short" with two.
    void StartWithFolders(int n) {
        std::vector<FavoriteText> favorites;
        for (int i = 0; i < n; ++i) {
            const std::string title = i == 0 ? "Rock & Roll" : "Clip " + std::to_string(i);
            favorites.push_back({title, "Long", "mjm://clip" + std::to_string(i) + ".wav", ""});
        }
        favorites.push_back({"One", "Short", "mjm://one.wav", ""});
        favorites.push_back({"Two", "Short", "mjm://two.wav", ""});
        StartPlayer(favorites);
    }
    QMenu* FolderMenu(const char* title) {
        OpenFavoritesMenu();
        for (QMenu* menu : Session().Window()->Favorites().FolderMenus()) {
            if (menu->title() == QLatin1String(title)) {
                return menu;
            }
        }
        return nullptr;
    }
    // Opens the folder's submenu on screen as the user does; its list, when it shows one.
    FolderList* OpenList(QMenu* folder) {
        folder->popup(QPoint(0, 0));
        QCoreApplication::processEvents();
        return folder->findChild<FolderList*>();
    }
    QPoint RowCentre(FolderList* list, int row) {
        return list->visualRect(list->model()->index(row, 0)).center();
    }
    const std::string& PlayingUrl() { return Session().Player().Url(); }
};

TEST_F(FavoritesMenuTest, AShortFolderListsOneItemPerFavoriteAndALongOneAList) {
    StartWithFolders(301);
    QMenu* shortFolder = FolderMenu("Short");
    ASSERT_NE(shortFolder, nullptr);
    Q_EMIT shortFolder->aboutToShow();
    ASSERT_EQ(shortFolder->actions().size(), 2);
    EXPECT_EQ(shortFolder->actions()[0]->text(), "One");
    EXPECT_EQ(shortFolder->findChild<FolderList*>(), nullptr);

    QMenu* longFolder = FolderMenu("Long");
    ASSERT_NE(longFolder, nullptr);
    FolderList* list = OpenList(longFolder);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(longFolder->actions().size(), 1);
    EXPECT_NE(qobject_cast<QWidgetAction*>(longFolder->actions()[0]), nullptr);
    ASSERT_EQ(list->model()->rowCount({}), 301);
    // Titles as they are (a list has no access keys), in store order.
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), "Rock & Roll");
    EXPECT_EQ(list->model()->index(300, 0).data().toString(), "Clip 300");
    // A screenful, not the whole folder, and every row the same height.
    EXPECT_LT(list->height(), 40 * list->sizeHintForRow(0));
    EXPECT_TRUE(list->isVisible());
    longFolder->hide();

    // Each opening asks the store again.
    ASSERT_EQ(Session().Manager()->AddFavorite("Late", "Long", "http://late.example/"), 1);
    list = OpenList(FolderMenu("Long"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->model()->index(301, 0).data().toString(), "Late");
}

TEST_F(FavoritesMenuTest, AFavoriteClickedInALongFolderPlaysAndTheMenusClose) {
    StartWithFolders(400);
    const std::string clip = Clip("clip3.wav", 60000);
    QMenu* top = Session().Window()->Favorites().Menu();
    top->popup(QPoint(0, 0));
    QCoreApplication::processEvents();
    QMenu* folder = FolderMenu("Long");
    ASSERT_NE(folder, nullptr);
    FolderList* list = OpenList(folder);
    ASSERT_NE(list, nullptr);
    QTest::mouseMove(list->viewport(), RowCentre(list, 3));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, 3));
    Advance(0);
    EXPECT_EQ(PlayingUrl(), "mjm://clip3.wav");
    EXPECT_FALSE(folder->isVisible());
    EXPECT_FALSE(top->isVisible());
}

// From the Favorites menu by keys alone: Right opens the long folder with its list taking the
// keys, Left goes back, Down and Return play.
TEST_F(FavoritesMenuTest, TheKeysReachALongFolderAndReturnPlays) {
    StartWithFolders(400);
    Clip("clip2.wav", 60000);
    QMenu* top = Session().Window()->Favorites().Menu();
    top->popup(QPoint(0, 0));
    QCoreApplication::processEvents();
    QMenu* folder = FolderMenu("Long");
    ASSERT_NE(folder, nullptr);
    top->setActiveAction(folder->menuAction());
    QTest::keyClick(top, Qt::Key_Right);
    QCoreApplication::processEvents();
    auto* list = folder->findChild<FolderList*>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(folder->isVisible());
    EXPECT_TRUE(list->hasFocus());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCoreApplication::processEvents();
    EXPECT_FALSE(folder->isVisible());
    EXPECT_TRUE(top->isVisible());

    QTest::keyClick(top, Qt::Key_Right);
    QCoreApplication::processEvents();
    list = folder->findChild<FolderList*>();
    ASSERT_NE(list, nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(list->currentIndex().row(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Advance(0);
    EXPECT_EQ(PlayingUrl(), "mjm://clip2.wav");
    EXPECT_FALSE(folder->isVisible());
    EXPECT_FALSE(top->isVisible());
}

}  // namespace
