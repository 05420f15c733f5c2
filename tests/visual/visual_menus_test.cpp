// The Options menu, filled once and brought up to date at the press of its button, and the
// item and background context menus the host asks for.
#include <gtest/gtest.h>

#include "MenuLines.h"
#include "PanelHost.h"
#include "visual/OptionsButtonWrapper.h"
#include "visual/TreeWrapper.h"
#include "visual/VisualFavoritesWindow.h"

namespace {

using Strings = std::vector<std::string>;

// Compares the texts, order and state of the Options menu and of the context menus with expected
// lines, and checks what choosing an item does. The Options menu is refreshed from the selection
// when its button is pressed, so tests select a node, call PressOptions and then read the menu.
// Context menus are requested by screen point, and ContextMenuAt returns their lines, or "none"
// when the window offers no menu. The store holds a closed folder, an open one and an empty one,
// which lead to different items.
class VisualMenusTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        manager.Add("Morning", "News");
        manager.Add("Jazz", "Radio");
        manager.Add("Talk", "Radio");
        manager.AddFolder("Empty");
        host.preferences.values[PREF_EXPANDED_FOLDERS] = "\tRadio";
        AttachAndShow();
    }
    CMJTreeControl& Control() const { return Tree().Tree(); }
    CMJMenu& OptionsMenu() const { return *window->OptionsButton()->Button().GetPopupMenu(); }
    // Presses the Options button as the user does; the menu opens at the press and takes
    // choice (0: dismissed).
    void PressOptions(UINT choice = 0) {
        // The answer has to be in place before the press, because the menu opens during it.
        MJAutomationOnNextMenu(choice);
        CMJWindow* button = window->OptionsButton()->GetControl();
        MJAutoMouse(button, MJMouseDown, 20, 10);
        MJAutoMouse(button, MJMouseUp, 20, 10);
        ProcessMessages();
    }
    // The screen point at the middle of a node.
    POINT ScreenPointOf(DWORD node) const {
        RECT r;
        // EXPECT rather than ASSERT, since the ASSERT macros return without a value and cannot be
        // used in a function that returns a point.
        EXPECT_TRUE(Control().GetItemRect(node, &r));
        POINT p{r.left + 20, (r.top + r.bottom) / 2};
        Control().ClientToScreen(&p);
        return p;
    }
    // The context menu at a screen point, as the host asks for it.
    Strings ContextMenuAt(POINT screen) {
        HMENU handle = nullptr;
        if (window->GetContextMenu(&screen, &handle) != 1) {
            return {"none"};
        }
        // The handle given to the host belongs to the window's own menu object, so the lines can
        // be read from that object.
        EXPECT_EQ(window->ContextMenu()->GetHandle(), handle);
        return MenuLines(*window->ContextMenu());
    }
    // Indexing the map creates an empty entry for a number that is not there yet, so reading
    // through this also adds it.
    std::string& Preference(DWORD number) { return host.preferences.values[number]; }
};

TEST_F(VisualMenusTest, TheOptionsMenuIsFilledOnceWithItsCommands) {
    // The button has not been pressed yet, so the folder items still carry the short texts "Sc",
    // "Pl" and "Ex" and name no folder.
    EXPECT_EQ(
        (Strings{"2003 &Play Favorite (disabled)", "-", "2001 &Add to Favorites... (disabled)",
                 "2012 &Save Current Place... (disabled)", "2000 &Organize Favorites...", "-",
                 "2004 Sc", "2013 Pl", "2011 Ex", "-", "2005 &Delete", "2014 &Properties"}),
        MenuLines(OptionsMenu()));
}

TEST_F(VisualMenusTest, OnAFavoriteTheOptionsMenuNamesItsFolder) {
    Control().SelectItem(FavoriteNode("Talk"));
    PressOptions();
    // Pla&y keeps its two blanks before the name.
    EXPECT_EQ((Strings{"2003 &Play Favorite", "-", "2001 &Add to Favorites... (disabled)",
                       "2012 &Save Current Place... (disabled)", "2000 &Organize Favorites...", "-",
                       "2004 Sca&n Favorites in Radio", "2013 Pla&y Favorites in  Radio",
                       "2011 E&xport Radio", "-", "2005 &Delete", "2014 &Properties"}),
              MenuLines(OptionsMenu()));
    EXPECT_EQ("Radio", Preference(PREF_CURRENT_FOLDER));
}

TEST_F(VisualMenusTest, OnAFolderTheOptionsMenuExpandsOrCollapsesIt) {
    const DWORD news = FolderNode("News");
    Control().SelectItem(news);
    PressOptions(kCmdExpandFolder);
    // The text was set at the press, before the choice ran, so it still says Expand although the
    // folder is open by now. The next press turns it into Collapse.
    EXPECT_EQ("2015 &Expand Folder", MenuLines(OptionsMenu())[0]);
    EXPECT_TRUE(Tree().IsFolderExpanded(news));
    EXPECT_EQ(43, Control().GetItemImage(news));

    PressOptions(kCmdCollapseFolder);
    EXPECT_EQ("2016 &Collapse Folder", MenuLines(OptionsMenu())[0]);
    EXPECT_FALSE(Tree().IsFolderExpanded(news));
    EXPECT_EQ(42, Control().GetItemImage(news));
}

TEST_F(VisualMenusTest, AnEmptyFolderOffersNoFolderCommands) {
    Control().SelectItem(FolderNode("Empty"));
    PressOptions();
    const Strings lines = MenuLines(OptionsMenu());
    EXPECT_EQ("2004 Sca&n Favorites in Empty (disabled)", lines[6]);
    EXPECT_EQ("2013 Pla&y Favorites in  Empty (disabled)", lines[7]);
    EXPECT_EQ("2011 E&xport Empty (disabled)", lines[8]);
    // Delete stays enabled for the empty folder, because News and Radio exist besides it.
    EXPECT_EQ("2005 &Delete", lines[10]);
}

TEST_F(VisualMenusTest, OptionsMenuCommandsActOnTheSelection) {
    Control().SelectItem(FavoriteNode("Talk"));
    PressOptions(kCmdPlayFavorite);
    PressOptions(kCmdScanFolder);
    PressOptions(kCmdPlayFolder);
    PressOptions(kCmdExportFolder);
    PressOptions(kCmdOrganize);
    // An unchanged edit posts no rebuild, so the tree stays as it is for the selection of News
    // that follows.
    manager.editResult = 0;
    PressOptions(kCmdProperties);
    Control().SelectItem(FolderNode("News"));
    // The same command as two lines above: on a favorite it leads to EditFavorite, on a folder to
    // RenameFolder.
    PressOptions(kCmdProperties);
    EXPECT_EQ((Strings{"Manager.PlayFavorite(Talk, 0)", "Manager.PlayFolder(Radio, 0)",
                       "Manager.PlayFolder(Radio, 1)", "Manager.ExportFolder(ptr, Radio)",
                       "Manager.OrganizeFavorites(ptr)", "Manager.EditFavorite(ptr, Talk)",
                       "Manager.RenameFolder(ptr, News, ptr)"}),
              CallsOf({"PlayFavorite", "PlayFolder", "ExportFolder", "OrganizeFavorites",
                       "EditFavorite", "RenameFolder"}));
}

TEST_F(VisualMenusTest, TheItemMenuOfAFavorite) {
    const DWORD talk = FavoriteNode("Talk");
    EXPECT_EQ((Strings{"2003 &Play (default)", "-", "2001 &Add to Favorites... (disabled)",
                       "2008 &Save Current Place... (disabled)", "2000 &Organize Favorites...", "-",
                       "2004 Sca&n Favorites in Radio", "2013 Pla&y Favorites in  Radio",
                       "2011 E&xport Radio", "-", "2005 &Delete", "2007 P&roperties..."}),
              ContextMenuAt(ScreenPointOf(talk)));
    // Asking for the menu also selects the node and makes it the one that later commands act on.
    EXPECT_EQ(talk, Control().GetSelectedItem());
    EXPECT_EQ(talk, window->CurrentNode());
    EXPECT_EQ("Radio", Preference(PREF_CURRENT_FOLDER));
}

TEST_F(VisualMenusTest, TheItemMenuOfAFolder) {
    // Compared with a favorite's menu, the first item expands the folder instead of playing, and
    // the properties item has number 2009 instead of 2007.
    EXPECT_EQ((Strings{"2015 &Expand Folder (default)", "-", "2001 &Add to Favorites... (disabled)",
                       "2008 &Save Current Place... (disabled)", "2000 &Organize Favorites...", "-",
                       "2004 Sca&n Favorites in Empty (disabled)",
                       "2013 Pla&y Favorites in  Empty (disabled)", "2011 E&xport Empty (disabled)",
                       "-", "2005 &Delete", "2009 P&roperties..."}),
              ContextMenuAt(ScreenPointOf(FolderNode("Empty"))));
    EXPECT_EQ("2016 &Collapse Folder (default)",
              ContextMenuAt(ScreenPointOf(FolderNode("Radio")))[0]);
    // Choosing the first item expands the folder of the menu.
    ContextMenuAt(ScreenPointOf(FolderNode("News")));
    EXPECT_EQ(S_OK, window->DoCommand(kCmdExpandFolder));
    EXPECT_TRUE(Tree().IsFolderExpanded(FolderNode("News")));
}

TEST_F(VisualMenusTest, TheBackgroundMenuBelowTheLastNode) {
    Control().SelectItem(MJ_TREE_NO_NODE);
    // A point in the tree's own coordinates, below its last row, so no node is hit and the
    // background menu is returned.
    POINT below{40, 170};
    Control().ClientToScreen(&below);
    // Nothing selected: the folder name is empty, which every favorite matches.
    EXPECT_EQ(
        (Strings{"2001 &Add to Favorites... (disabled)", "2008 &Save Current Place... (disabled)",
                 "-", "2002 &New Folder...", "2000 &Organize Favorites...", "-",
                 "2004 Sca&n Favorites in ", "2013 Pla&y Favorites in  "}),
        ContextMenuAt(below));
}

TEST_F(VisualMenusTest, DeleteIsOfferedOnAFolderOnlyWhenThereIsAnother) {
    manager.Store().RemoveAll();
    manager.AddFolder("Only");
    // The store was changed directly, so the window has to be told; the rebuild it posts runs in
    // ProcessMessages.
    manager.Notify(EVENT_FAVORITES_CHANGED);
    ProcessMessages();
    const Strings lines = ContextMenuAt(ScreenPointOf(FolderNode("Only")));
    EXPECT_EQ("2005 &Delete (disabled)", lines[10]);
    Control().SelectItem(FolderNode("Only"));
    PressOptions();
    EXPECT_EQ("2005 &Delete (disabled)", MenuLines(OptionsMenu())[10]);
}

TEST_F(VisualMenusTest, DeletingAFavoriteRemovesItsNodeBeforeTheRebuild) {
    ContextMenuAt(ScreenPointOf(FavoriteNode("Talk")));
    EXPECT_EQ(S_OK, window->DoCommand(kCmdDelete));
    // Checked before messages are processed: the node has to go at once, since until the rebuild
    // it would stand for a favorite that no longer exists.
    EXPECT_EQ(MJ_TREE_NO_NODE, FavoriteNode("Talk"));
    EXPECT_TRUE(window->IsRefreshPending());
    EXPECT_EQ((Strings{"Manager.DeleteFavorite(Talk)", "Manager.Save()"}),
              CallsOf({"DeleteFavorite", "Save"}));
    ProcessMessages();
    // Radio is still open after the rebuild, with Jazz as its one favorite left.
    EXPECT_EQ((Strings{"Empty [42]", "News [42]", "  Morning [0]", "Radio [43]", "  Jazz [0]"}),
              TreeLines());
    // Delete on a folder deletes the folder through the manager.
    ContextMenuAt(ScreenPointOf(FolderNode("News")));
    window->DoCommand(kCmdDelete);
    // The folder is named to the manager together with a parent window, whereas deleting a
    // favorite passed only the favorite.
    EXPECT_EQ((Strings{"Manager.DeleteFolder(ptr, News)"}), CallsOf({"DeleteFolder"}));
}

TEST_F(VisualMenusTest, NoContextMenuWhileHiddenOrOutsideTheHostWindow) {
    // Taken while the window is shown, so that the same point can be tried hidden and shown.
    const POINT talk = ScreenPointOf(FavoriteNode("Talk"));
    window->Show(0);
    EXPECT_EQ(Strings{"none"}, ContextMenuAt(talk));
    window->Show(1);
    EXPECT_EQ(Strings{"none"}, ContextMenuAt(POINT{5, 5}));
    // Shows that the point itself is good, so the first "none" came from hiding the window.
    EXPECT_NE(Strings{"none"}, ContextMenuAt(talk));
}

}  // namespace
