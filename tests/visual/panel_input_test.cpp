// The Visual Favorites tree under a user's mouse and keys, as real input events on the tree's
// widget: a click makes a node the selection and its folder the current one, a double click or
// Return on a favorite plays it, the arrow keys move the selection as a click does.
#include <gtest/gtest.h>

#include "MenuLines.h"
#include "PanelHost.h"
#include "UserInput.h"
#include "visual/OptionsButtonWrapper.h"
#include "visual/TreeWrapper.h"
#include "visual/VisualFavoritesWindow.h"

namespace {

using Strings = std::vector<std::string>;
using user_input::Key;

class PanelInputTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        manager.Add("Morning", "News", "http://n/1", "");
        manager.Add("Weather", "News", "http://n/2", "");
        manager.Add("Song", "Music", "http://m/1", "");
        host.preferences.values[PREF_EXPANDED_FOLDERS] = "\tNews\tMusic";
        AttachAndShow();
        host.log.Clear();
    }
    CMJTreeControl& Control() const { return Tree().Tree(); }
    std::string Selected() const {
        char text[256] = "";
        Control().GetItemText(Control().GetSelectedItem(), text, sizeof text);
        return text;
    }
};

TEST_F(PanelInputTest, AClickSelectsTheNodeAndMakesItsFolderCurrent) {
    ASSERT_TRUE(user_input::ClickTreeNode(Control(), "Weather"));
    ProcessMessages();
    EXPECT_EQ(Selected(), "Weather");
    ASSERT_TRUE(user_input::ClickTreeNode(Control(), "Song"));
    ProcessMessages();
    EXPECT_EQ(Selected(), "Song");
    EXPECT_EQ((Strings{"Manager.SetCurrentFolder(News)", "Manager.SetCurrentFolder(Music)"}),
              CallsOf({"SetCurrentFolder"}));
}

TEST_F(PanelInputTest, ADoubleClickOrReturnOnAFavoritePlaysIt) {
    ASSERT_TRUE(user_input::DoubleClickTreeNode(Control(), "Song"));
    ProcessMessages();
    ASSERT_TRUE(user_input::ClickTreeNode(Control(), "Morning"));
    user_input::PressKey(Control(), Key::Return);
    ProcessMessages();
    EXPECT_EQ((Strings{"Manager.PlayFavorite(Song, 0)", "Manager.PlayFavorite(Morning, 0)"}),
              CallsOf({"PlayFavorite"}));
}

TEST_F(PanelInputTest, TheArrowKeysMoveTheSelectionAsAClickDoes) {
    ASSERT_TRUE(user_input::ClickTreeNode(Control(), "Song"));
    ProcessMessages();
    user_input::PressKey(Control(), Key::Down);  // from Music's only favorite to News
    ProcessMessages();
    EXPECT_EQ(Selected(), "News");
    EXPECT_EQ((Strings{"Manager.SetCurrentFolder(Music)", "Manager.SetCurrentFolder(News)"}),
              CallsOf({"SetCurrentFolder"}));
}

// The expand button opens and closes a folder as the keys do: the folder takes the open image
// and the expanded folders are saved.
TEST_F(PanelInputTest, TheExpandButtonOpensAndClosesAFolder) {
    ASSERT_TRUE(user_input::ClickTreeExpandButton(Control(), "Music"));
    ProcessMessages();
    const DWORD music = Tree().FindFolderNode("Music");
    EXPECT_FALSE(Tree().IsFolderExpanded(music));
    EXPECT_EQ(42, Control().GetItemImage(music));
    EXPECT_EQ("\tNews", host.preferences.values[PREF_EXPANDED_FOLDERS]);
    ASSERT_TRUE(user_input::ClickTreeExpandButton(Control(), "Music"));
    ProcessMessages();
    EXPECT_TRUE(Tree().IsFolderExpanded(music));
    EXPECT_EQ(43, Control().GetItemImage(music));
    EXPECT_EQ("\tMusic\tNews", host.preferences.values[PREF_EXPANDED_FOLDERS]);
}

// Space on the Options button opens its menu as a press of the mouse does, filled for the
// selected favorite's folder.
TEST_F(PanelInputTest, SpaceOnTheOptionsButtonOpensItsMenu) {
    ASSERT_TRUE(user_input::ClickTreeNode(Control(), "Song"));
    ProcessMessages();
    MJAutomationOnNextMenu(0);
    ASSERT_TRUE(user_input::PressKey(*window->OptionsButton()->GetControl(), Key::Space));
    ProcessMessages();
    ASSERT_FALSE(MJAutomationHistory().empty());
    EXPECT_EQ(MJAutomationHistory().back().kind, MJAutomationRecord::Menu);
    EXPECT_EQ(MenuLines(*window->OptionsButton()->Button().GetPopupMenu())[6],
              "2004 Sca&n Favorites in Music");
}

}  // namespace

namespace {

// Delete on the tree asks first, naming the favorite; No keeps it, Yes deletes it.
TEST_F(PanelInputTest, DeleteOnAFavoriteAsksNamingItThenDeletes) {
    ASSERT_TRUE(user_input::ClickTreeNode(Control(), "Weather"));
    ProcessMessages();
    host.log.Clear();
    MJAutomationReset();
    MJAutomationOnNextMessageBox(IDNO);
    user_input::PressKey(Control(), Key::Delete);
    ProcessMessages();
    ASSERT_FALSE(MJAutomationHistory().empty());
    EXPECT_EQ(MJAutomationHistory().back().kind, MJAutomationRecord::MessageBox);
    EXPECT_EQ(MJAutomationHistory().back().text, "Delete the favorite \"Weather\"?");
    EXPECT_EQ(MJAutomationHistory().back().caption, "Delete");
    EXPECT_TRUE(CallsOf({"DeleteFavorite"}).empty());
    EXPECT_EQ(Selected(), "Weather");

    MJAutomationOnNextMessageBox(IDYES);
    user_input::PressKey(Control(), Key::Delete);
    ProcessMessages();
    EXPECT_EQ(CallsOf({"DeleteFavorite"}).size(), 1u);
}

// On a folder, Delete is the folder's own command, with the manager's question; the only
// folder stays, as the menus have it.
TEST_F(PanelInputTest, DeleteOnAFolderRunsTheFoldersDelete) {
    ASSERT_TRUE(user_input::ClickTreeNode(Control(), "Music"));
    ProcessMessages();
    host.log.Clear();
    user_input::PressKey(Control(), Key::Delete);
    ProcessMessages();
    EXPECT_EQ((Strings{"Manager.DeleteFolder(ptr, Music)"}), CallsOf({"DeleteFolder"}));
}

// F2 renames: a folder through its name dialog, a favorite through its Edit dialog.
TEST_F(PanelInputTest, F2RenamesTheFolderOrEditsTheFavorite) {
    ASSERT_TRUE(user_input::ClickTreeNode(Control(), "News"));
    ProcessMessages();
    host.log.Clear();
    user_input::PressKey(Control(), Key::F2);
    ProcessMessages();
    EXPECT_EQ((Strings{"Manager.RenameFolder(ptr, News, ptr)"}), CallsOf({"RenameFolder"}));
    ASSERT_TRUE(user_input::ClickTreeNode(Control(), "Song"));
    ProcessMessages();
    host.log.Clear();
    user_input::PressKey(Control(), Key::F2);
    ProcessMessages();
    EXPECT_EQ((Strings{"Manager.EditFavorite(ptr, Song)"}), CallsOf({"EditFavorite"}));
}

}  // namespace
