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
