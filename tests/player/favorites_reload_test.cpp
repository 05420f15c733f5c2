// A running player whose favorites file another machine replaced (a sync tool renaming its
// copy into place): the panel and the menu follow, keeping what the user had open and
// selected, and an Organize dialog open at the time gets the new favorites when it closes.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>

#include "SessionFixture.h"
#include "UserInput.h"
#include "favorites/FavoritesFileSync.h"
#include "favorites/InterfacePtr.h"
#include "mjgui/Automation.h"
#include "mjgui/TreeControl.h"
#include "sync/RestoreDialog.h"
#include "ui/FavoritesMenu.h"
#include "ui/MainWindow.h"
#include "ui/PanelHost.h"

namespace {

using player_test::FavoriteText;
using player_test::PresetFile;
using player_test::ReadFile;
using player_test::RunUntil;
using player_test::SessionTest;

// Changes the favorites file under a running session and checks what the panel's tree, the
// Favorites menu, the status bar and the file itself then show. BringIn swaps in a whole new file.
// The session picks it up either through its own watch of the directory or when ReloadNow asks for
// it. Node and Text then read the tree, and FavoriteItem the menu. Dialogs are driven by handlers
// set up before the action that opens them, because trigger() does not return until the dialog has
// closed.
constexpr UINT kTree = 5201;
// Two numbers packed into one DWORD, 34 in the high word and 105 in the low one. It ties a handler
// to this dialog.
constexpr DWORD kOrganizeDialog = (34u << 16) | 105;
constexpr UINT kFolderList = 1003;
constexpr UINT kFavoriteList = 1006;
constexpr UINT kDeleteButton = 1022;

// The order and the count matter: one test erases index 2, News, which is Talk's only favorite,
// and the restore test expects a 3 in the version's row.
const std::vector<FavoriteText> kStart = {
    {"Morning", "Jazz", "http://a/morning", ""},
    {"Evening", "Jazz", "http://a/evening", ""},
    {"News", "Talk", "http://a/news", ""},
};

class FavoritesReloadTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        MJAutomationReset();
    }

    std::string FavoritesFile() const { return home_.FavoritesDirectory() + "Favorites.pre"; }
    // What another machine's sync tool does: its copy written beside, then renamed over.
    void BringIn(const std::vector<FavoriteText>& favorites) {
        // In the same directory as the real file, so the rename stays on one file system and
        // replaces the file in one step: a reader finds the old contents or the new, never a part.
        const std::string temporary = home_.FavoritesDirectory() + ".Favorites.pre.tmp";
        player_test::WriteFile(temporary, PresetFile(favorites));
        ASSERT_EQ(0, std::rename(temporary.c_str(), FavoritesFile().c_str()));
    }
    CMJTreeControl* Tree() {
        // Looked up afresh on every call, so no test holds a control pointer across a reload. The
        // result is null when the panel has no such tree.
        MJAutoDialog site(Session().Window()->Panel().SiteWindow());
        return dynamic_cast<CMJTreeControl*>(site.FindControl(kTree));
    }
    // The node of the tree shown with text, kNoNode when there is none.
    DWORD Node(const char* text) {
        // Searches two levels, folders and their favorites, and compares a folder before its
        // children; the first match wins. Tests look nodes up by text each time instead of keeping
        // a handle across a reload. The tree must exist.
        CMJTreeControl* tree = Tree();
        for (DWORD folder = tree->GetRootItem(); folder != MJ_TREE_NO_NODE;
             folder = tree->GetNextSiblingItem(folder)) {
            if (Text(folder) == text) {
                return folder;
            }
            for (DWORD child = tree->GetChildItem(folder); child != MJ_TREE_NO_NODE;
                 child = tree->GetNextSiblingItem(child)) {
                if (Text(child) == text) {
                    return child;
                }
            }
        }
        return MJ_TREE_NO_NODE;
    }
    std::string Text(DWORD node) {
        // Zeroed first, so a node for which nothing is written reads as empty text.
        char text[256] = {};
        Tree()->GetItemText(node, text, sizeof text);
        return text;
    }
    DWORD ReloadNow() {
        // Asks the manager directly instead of waiting for the watch, so the test gets the outcome
        // code of this very reload.
        auto sync =
            InterfacePtr<IFavoritesFileSync>::Query(Session().Manager(), IID_IFavoritesFileSync);
        DWORD result = 0;
        sync->ReloadFavorites(&result);
        return result;
    }
};

TEST_F(FavoritesReloadTest, ThePanelFollowsKeepingTheOpenFolderAndTheSelection) {
    StartPlayer(kStart);
    ASSERT_NE(Tree(), nullptr);
    // Jazz has to be open before Evening can be clicked.
    ASSERT_TRUE(user_input::DoubleClickTreeNode(*Tree(), "Jazz"));
    player_test::Pump();
    ASSERT_TRUE(Tree()->IsExpanded(Node("Jazz")));
    ASSERT_TRUE(user_input::ClickTreeNode(*Tree(), "Evening"));
    player_test::Pump();
    ASSERT_EQ("Evening", Text(Tree()->GetSelectedItem()));

    // Another machine added a favorite to Talk and one to Jazz.
    std::vector<FavoriteText> brought = kStart;
    // One addition goes to the closed folder and one to the open one, so both are seen to keep
    // their state.
    brought.push_back({"Weather", "Talk", "http://a/weather", ""});
    brought.push_back({"Late", "Jazz", "http://a/late", ""});
    BringIn(brought);
    // The watch of the directory notices it by itself.
    ASSERT_TRUE(RunUntil([&] { return Node("Late") != MJ_TREE_NO_NODE; }, 10000));
    // Needs no wait of its own: both additions came in the same file, so Late showing means that
    // file was read.
    EXPECT_NE(MJ_TREE_NO_NODE, Node("Weather"));
    EXPECT_TRUE(Tree()->IsExpanded(Node("Jazz")));
    EXPECT_FALSE(Tree()->IsExpanded(Node("Talk")));
    EXPECT_EQ("Evening", Text(Tree()->GetSelectedItem()));
    EXPECT_NE(FavoriteItem("Talk", "Weather"), nullptr);  // the menu too
    // Nothing of this machine's was merged: no message.
    EXPECT_NE(Session().Window()->statusBar()->currentMessage(),
              QStringLiteral("Favorites changed on another computer were merged with yours"));
}

TEST_F(FavoritesReloadTest, AHalfWrittenFileIsNotTaken) {
    StartPlayer(kStart);
    // Shares no favorite with kStart, so the menu tells clearly which of the two files is in use.
    const std::string whole = PresetFile({{"Other", "Talk", "http://a/other", ""}});
    // Written in place and short of its last 15 bytes, as a copy still under way would be.
    player_test::WriteFile(FavoritesFile(), whole.substr(0, whole.size() - 15));
    EXPECT_EQ(FAVORITES_RELOAD_NOT_TAKEN, ReloadNow());
    player_test::Pump();
    EXPECT_NE(FavoriteItem("Jazz", "Morning"), nullptr);
    EXPECT_EQ(FavoriteItem("Talk", "Other"), nullptr);
    player_test::WriteFile(FavoritesFile(), whole);
    EXPECT_EQ(FAVORITES_RELOAD_TAKEN, ReloadNow());
    player_test::Pump();
    EXPECT_NE(FavoriteItem("Talk", "Other"), nullptr);
}

TEST_F(FavoritesReloadTest, OrganizeOpenDuringAReloadKeepsBothWhenItCloses) {
    StartPlayer(kStart);
    // Still holds Morning. Taking this file as it is would undo the dialog's delete, and saving
    // the dialog's list alone would lose Weather, so only a merge passes.
    std::vector<FavoriteText> brought = kStart;
    brought.push_back({"Weather", "Talk", "http://a/weather", ""});
    MJAutomationOnNextDialog(
        [&](MJAutoDialog& d) {
            BringIn(brought);
            // The reload is put off while the dialog is open.
            EXPECT_EQ(FAVORITES_RELOAD_WAITING, ReloadNow());
            ASSERT_TRUE(d.SelectEntry(kFolderList, "Jazz"));
            ASSERT_TRUE(d.SelectEntry(kFavoriteList, "Morning"));
            ASSERT_TRUE(d.Click(kDeleteButton));
            d.Click(IDOK);
        },
        kOrganizeDialog);
    Session().Window()->Favorites().OrganizeAction()->trigger();
    player_test::Pump();
    EXPECT_EQ(FavoriteItem("Jazz", "Morning"), nullptr) << "the dialog's delete";
    EXPECT_NE(FavoriteItem("Talk", "Weather"), nullptr) << "the other machine's add";
    const std::string saved = ReadFile(FavoritesFile());
    EXPECT_EQ(std::string::npos, saved.find("http://a/morning"));
    EXPECT_NE(std::string::npos, saved.find("http://a/weather"));
    // Told once the save's change of the directory is seen.
    EXPECT_TRUE(RunUntil(
        [&] {
            return Session().Window()->statusBar()->currentMessage() ==
                   QStringLiteral("Favorites changed on another computer were merged with yours");
        },
        10000));
}

TEST_F(FavoritesReloadTest, OrganizeCancelledAfterASaveInsideKeepsTheOtherMachinesChanges) {
    StartPlayer(kStart);
    std::vector<FavoriteText> brought = kStart;
    // Leaves Morning and Evening; with Weather added below, the other machine has three favorites
    // and no Talk.
    brought.erase(brought.begin() + 2);  // the dialog's delete of Talk reached the other machine
    brought.push_back({"Weather", "Jazz", "http://a/weather", ""});
    MJAutomationOnNextDialog(
        [&](MJAutoDialog& d) {
            ASSERT_TRUE(d.SelectEntry(kFolderList, "Talk"));
            // Set before the click, since the message box comes up during it.
            MJAutomationOnNextMessageBox(IDOK);
            ASSERT_TRUE(d.Click(kDeleteButton));  // deleting a folder saves
            // Has to follow the delete, whose save would otherwise write over the file brought in.
            BringIn(brought);
            EXPECT_EQ(FAVORITES_RELOAD_WAITING, ReloadNow());
            d.Click(IDCANCEL);
        },
        kOrganizeDialog);
    Session().Window()->Favorites().OrganizeAction()->trigger();
    player_test::Pump();
    // News is in neither the saved file nor the one brought in, so it can only come from the state
    // Cancel returns to.
    EXPECT_NE(FavoriteItem("Talk", "News"), nullptr) << "Cancel takes the delete back";
    EXPECT_NE(FavoriteItem("Jazz", "Weather"), nullptr) << "but not the other machine's add";
    const std::string saved = ReadFile(FavoritesFile());
    EXPECT_NE(std::string::npos, saved.find("http://a/news"));
    EXPECT_NE(std::string::npos, saved.find("http://a/weather"));
}

// Favorites > Restore Favorites... with the mouse: the row of the version, then Restore.
TEST_F(FavoritesReloadTest, RestoreFavoritesPutsBackTheVersionClickedInTheDialog) {
    StartPlayer(kStart);
    ASSERT_EQ(1, Session().Manager()->AddFavorite("Late", "Jazz", "http://a/late"));
    ASSERT_EQ(1, Session().Manager()->Save());
    ASSERT_NE(FavoriteItem("Jazz", "Late"), nullptr);
    // The first pass leaves with Escape and must change nothing, so the second finds the same
    // single version and restores it.
    for (const bool restore : {false, true}) {
        bool shown = false;
        // trigger() blocks while the dialog is up, so the timer does the clicking from inside the
        // dialog's event loop.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = dynamic_cast<RestoreDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible()) {
                return;
            }
            // Stopped before any input is sent, so a later tick cannot act on the dialog a second
            // time.
            poll.stop();
            shown = true;
            QTreeWidget* list = dialog->List();
            EXPECT_EQ(1, list->topLevelItemCount());  // the version before Late
            if (list->topLevelItemCount() == 1) {
                EXPECT_EQ(QStringLiteral("3"), list->topLevelItem(0)->text(1));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->topLevelItem(0)).center());
                EXPECT_TRUE(dialog->RestoreButton()->isEnabled());
            }
            // If the button stayed disabled, Escape still closes the dialog, so the test fails
            // instead of hanging.
            if (restore && dialog->RestoreButton()->isEnabled()) {
                QTest::mouseClick(dialog->RestoreButton(), Qt::LeftButton);
            } else {
                QTest::keyClick(dialog, Qt::Key_Escape);
            }
        });
        poll.start();
        Session().Window()->Favorites().RestoreAction()->trigger();
        player_test::Pump();
        EXPECT_TRUE(shown);
        // Late must be gone exactly when restore is true: still there after the first pass,
        // missing after the second.
        EXPECT_EQ(restore, FavoriteItem("Jazz", "Late") == nullptr);
    }
    EXPECT_NE(FavoriteItem("Jazz", "Morning"), nullptr);
    EXPECT_TRUE(Session().Window()->statusBar()->currentMessage().startsWith(
        QStringLiteral("Favorites restored from the version kept")));
    EXPECT_EQ(std::string::npos, ReadFile(FavoritesFile()).find("http://a/late"));
}

}  // namespace
