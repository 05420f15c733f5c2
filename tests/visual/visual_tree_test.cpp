// The favorites tree: building it from the manager after the first show and after every
// change, the icons, the expanded folders and the current folder kept in the host's
// preferences, and the tree's events.
#include <gtest/gtest.h>

#include "PanelHost.h"
#include "favorites/Favorite.h"
#include "visual/TreeWrapper.h"
#include "visual/VisualFavoritesFactory.h"
#include "visual/VisualFavoritesWindow.h"

namespace {

using Strings = std::vector<std::string>;

class VisualTreeTest : public PanelTest {
protected:
    std::string& Preference(DWORD number) { return host.preferences.values[number]; }
    bool HasPreference(DWORD number) const { return host.preferences.values.count(number) != 0; }
    CMJTreeControl& Control() const { return Tree().Tree(); }
    std::string SelectedText() const {
        char text[256] = "";
        Control().GetItemText(Control().GetSelectedItem(), text, sizeof text);
        return text;
    }
    // Clicks (or double-clicks) a node where it is shown, as the user does.
    void ClickNode(DWORD node, MJMouseAction action = MJMouseClick) {
        RECT r;
        ASSERT_TRUE(Control().GetItemRect(node, &r)) << node;
        MJAutoMouse(&Control(), action, r.left + 20, (r.top + r.bottom) / 2);
        ProcessMessages();
    }
    void PressKey(DWORD node, int key) {
        Control().SelectItem(node);
        MJAutoKey(&Control(), key);
        ProcessMessages();
    }
    size_t Rebuilds() const { return CallsOf({"GetFolderNames"}).size(); }
};

TEST_F(VisualTreeTest, AnEmptyStoreGivesAnEmptyTreeAndLeavesThePreferencesAlone) {
    Preference(PREF_EXPANDED_FOLDERS) = "\tOld";
    AttachAndShow();
    EXPECT_TRUE(TreeLines().empty());
    EXPECT_EQ(MJ_TREE_NO_NODE, Control().GetSelectedItem());
    EXPECT_EQ("\tOld", Preference(PREF_EXPANDED_FOLDERS));
    EXPECT_FALSE(HasPreference(PREF_CURRENT_FOLDER));
    EXPECT_TRUE(CallsOf({"SetCurrentFolder", "WritePreference"}).empty());
}

TEST_F(VisualTreeTest, ShowsFoldersInOrderWithTheirFavoritesInStoreOrder) {
    manager.Add("Song", "Music", "http://m/1", "17");
    manager.Add("Morning", "News", "http://n/1", "");
    // Spelled differently, it is the same folder: one node, each favorite once.
    manager.Add("Other song", "music", "http://m/2", "3");
    manager.Add("Weather", "News", "http://n/2", "abc");
    manager.AddFolder("Empty");
    AttachAndShow();
    // Folders sorted by name; an image text that is not a number is icon 0.
    EXPECT_EQ((Strings{"Empty [42]", "Music [42]", "  Song [17]", "  Other song [3]", "News [42]",
                       "  Morning [0]", "  Weather [0]"}),
              TreeLines());
    EXPECT_EQ(3, Tree().FolderNodeCount());
    // No current folder yet: the first folder became it.
    EXPECT_EQ("Empty", SelectedText());
    EXPECT_EQ("Empty", Preference(PREF_CURRENT_FOLDER));
    EXPECT_EQ(1u, CallsOf({"SetCurrentFolder"}).size());
}

TEST_F(VisualTreeTest, TheTreeIsBuiltOnlyFromThePostedMessage) {
    manager.Add("Song", "Music");
    Attach();
    window->Show(1);
    EXPECT_TRUE(TreeLines().empty());
    EXPECT_TRUE(window->IsRefreshPending());
    EXPECT_EQ(1, MJTestPendingPostedMessages());
    ProcessMessages();
    EXPECT_EQ((Strings{"Music [42]", "  Song [0]"}), TreeLines());

    // Several changes before the message arrives give one rebuild, never inside the
    // notification.
    const size_t before = Rebuilds();
    manager.Add("Talk", "Music");
    manager.Notify(EVENT_FAVORITES_CHANGED);
    manager.Notify(EVENT_FAVORITES_CHANGED);
    manager.Notify(EVENT_FAVORITES_CHANGED);
    EXPECT_EQ((Strings{"Music [42]", "  Song [0]"}), TreeLines());
    ProcessMessages();
    EXPECT_EQ((Strings{"Music [42]", "  Song [0]", "  Talk [0]"}), TreeLines());
    // One rebuild: the folder list for the expanded state and one for the tree.
    EXPECT_EQ(before + 2, Rebuilds());
}

TEST_F(VisualTreeTest, ExpandedFoldersComeFromTheTabSeparatedPreference) {
    manager.Add("Song", "Music");
    manager.Add("Tune", "Mus");
    manager.Add("Morning", "News");
    Preference(PREF_EXPANDED_FOLDERS) = "\tMusic";
    AttachAndShow();
    // "Mus" is expanded too: the preference holds a tab followed by its name.
    EXPECT_TRUE(Tree().IsFolderExpanded(FolderNode("Music")));
    EXPECT_TRUE(Tree().IsFolderExpanded(FolderNode("Mus")));
    EXPECT_FALSE(Tree().IsFolderExpanded(FolderNode("News")));
    EXPECT_EQ((Strings{"Mus [43]", "  Tune [0]", "Music [43]", "  Song [0]", "News [42]",
                       "  Morning [0]"}),
              TreeLines());

    // The state the user leaves survives the next rebuild and is saved with it; "Mus" comes
    // back expanded, since the saved text still holds a tab followed by its name.
    Tree().CollapseFolderNode(FolderNode("Mus"));
    Tree().Tree().Expand(FolderNode("News"));
    manager.Notify(EVENT_FAVORITES_CHANGED);
    ProcessMessages();
    EXPECT_EQ("\tMusic\tNews", Preference(PREF_EXPANDED_FOLDERS));
    EXPECT_EQ((Strings{"Mus [43]", "  Tune [0]", "Music [43]", "  Song [0]", "News [43]",
                       "  Morning [0]"}),
              TreeLines());
}

TEST_F(VisualTreeTest, AFolderExpandedByHandTakesTheOpenImageWhenItsEventIsHandled) {
    manager.Add("Song", "Music");
    manager.Add("Morning", "News");
    AttachAndShow();
    const DWORD music = FolderNode("Music");
    // Expanded by the program: no event, the image stays closed until the state is saved.
    Control().Expand(music);
    EXPECT_EQ(42, Control().GetItemImage(music));
    Control().Collapse(music);
    // Expanded by the user (the Right key): the expand event saves the state.
    PressKey(music, 39);
    EXPECT_TRUE(Tree().IsFolderExpanded(music));
    EXPECT_EQ(43, Control().GetItemImage(music));
    EXPECT_EQ("\tMusic", Preference(PREF_EXPANDED_FOLDERS));
    EXPECT_EQ("Music", Preference(PREF_CURRENT_FOLDER));
    PressKey(music, 37);
    EXPECT_EQ(42, Control().GetItemImage(music));
    EXPECT_EQ("", Preference(PREF_EXPANDED_FOLDERS));
}

// The open-folder image goes with a folder that shows its favorites, whatever opened it.
TEST_F(VisualTreeTest, FolderImagesShowWhetherTheFolderIsOpen) {
    manager.Add("Song", "Music");
    Favorite* talk = manager.Add("Talk", "Radio");
    manager.AddFolder("Empty");
    Preference(PREF_EXPANDED_FOLDERS) = "\tEmpty\tMusic";
    AttachAndShow();
    const DWORD empty = FolderNode("Empty");
    const DWORD radio = FolderNode("Radio");
    EXPECT_TRUE(Tree().IsFolderExpanded(FolderNode("Music")));
    EXPECT_EQ(43, Control().GetItemImage(FolderNode("Music")));
    // An empty folder has nothing to open, from the preference or from the command.
    EXPECT_FALSE(Tree().IsFolderExpanded(empty));
    EXPECT_EQ(42, Control().GetItemImage(empty));
    Tree().ExpandFolderNode(empty);
    EXPECT_FALSE(Tree().IsFolderExpanded(empty));
    EXPECT_EQ(42, Control().GetItemImage(empty));
    // A favorite about to play is shown: its closed folder opens and takes the open image.
    ASSERT_FALSE(Tree().IsFolderExpanded(radio));
    window->OnFavoritesEvent(EVENT_FAVORITE_PLAYING, talk);
    EXPECT_TRUE(Tree().IsFolderExpanded(radio));
    EXPECT_EQ(43, Control().GetItemImage(radio));
}

TEST_F(VisualTreeTest, AVanishedCurrentFolderIsReplacedByTheFirstFolder) {
    manager.Add("Song", "Music");
    manager.Add("Morning", "News");
    Preference(PREF_CURRENT_FOLDER) = "Gone";
    AttachAndShow();
    EXPECT_EQ("Music", SelectedText());
    EXPECT_EQ("Music", Preference(PREF_CURRENT_FOLDER));

    // A current folder that exists is selected and kept.
    Preference(PREF_CURRENT_FOLDER) = "News";
    manager.Notify(EVENT_FAVORITES_CHANGED);
    ProcessMessages();
    EXPECT_EQ("News", SelectedText());
    EXPECT_EQ(1u, CallsOf({"SetCurrentFolder"}).size());
}

TEST_F(VisualTreeTest, SelectingANodeMakesItsFolderTheCurrentFolder) {
    manager.Add("Song", "Music");
    manager.Add("Morning", "News");
    Preference(PREF_EXPANDED_FOLDERS) = "\tNews";
    AttachAndShow();
    host.log.Clear();
    ClickNode(FavoriteNode("Morning"));
    EXPECT_EQ("News", Preference(PREF_CURRENT_FOLDER));
    ClickNode(FolderNode("Music"));
    EXPECT_EQ("Music", Preference(PREF_CURRENT_FOLDER));
    EXPECT_EQ((Strings{"Manager.SetCurrentFolder(News)", "Manager.SetCurrentFolder(Music)"}),
              CallsOf({"SetCurrentFolder"}));
}

TEST_F(VisualTreeTest, ActivatingAFavoritePlaysIt) {
    manager.Add("Song", "Music");
    Preference(PREF_EXPANDED_FOLDERS) = "\tMusic";
    AttachAndShow();
    ClickNode(FavoriteNode("Song"), MJMouseDoubleClick);
    PressKey(FavoriteNode("Song"), 13);
    // A folder node plays nothing.
    PressKey(FolderNode("Music"), 13);
    EXPECT_EQ((Strings{"Manager.PlayFavorite(Song, 0)", "Manager.PlayFavorite(Song, 0)"}),
              CallsOf({"PlayFavorite"}));
    // Without a player at the site nothing is played.
    host.panelSite.Refuse(IID_IPlayer);
    PressKey(FavoriteNode("Song"), 13);
    EXPECT_EQ(2u, CallsOf({"PlayFavorite"}).size());
    host.panelSite.Accept(IID_IPlayer);
}

TEST_F(VisualTreeTest, AFavoriteAboutToPlayIsSelected) {
    manager.Add("Song", "Music");
    Favorite* talk = manager.Add("Talk", "Radio");
    AttachAndShow();
    EXPECT_EQ(S_OK, window->OnFavoritesEvent(EVENT_FAVORITE_PLAYING, talk));
    EXPECT_EQ("Talk", SelectedText());
    EXPECT_EQ(S_OK, window->OnFavoritesEvent(0x1234, nullptr));
    EXPECT_EQ("Talk", SelectedText());
}

TEST_F(VisualTreeTest, ANodeWhoseFavoriteIsGoneIsNeverReadBeforeTheRebuild) {
    manager.Add("Song", "Music");
    Favorite* talk = manager.Add("Talk", "Music");
    Preference(PREF_EXPANDED_FOLDERS) = "\tMusic";
    AttachAndShow();
    const DWORD node = FavoriteNode("Talk");
    host.log.Clear();
    // The manager lets the favorite go; its notification only posts the rebuild.
    manager.Store().Remove(talk, kAnnounce);
    Control().SelectItem(node);
    CMJEvent select(MJEVENT_CONTROL, MJCODE_LIST_SELCHANGE, &Control(), kTreeChildId, node);
    Control().OnEvent(select);
    CMJEvent activate(MJEVENT_CONTROL, MJCODE_CLICKED, &Control(), kTreeChildId, node);
    Control().OnEvent(activate);
    EXPECT_TRUE(CallsOf({"SetCurrentFolder", "PlayFavorite"}).empty());
    ProcessMessages();
    EXPECT_EQ((Strings{"Music [43]", "  Song [0]"}), TreeLines());
}

TEST(VisualTreeWithoutOwnerTest, OnlyClearsTheTreeAndSavesNothing) {
    TestHostEnvironment environment;
    dialog_test::PluginResources resources;
    FakeHost host;
    DockWindow dock(POINT{0, 0}, SIZE{300, 300});
    host.panelSite.parentWindow = dock.DockHandle();
    IPanel* panel = NewVisualFavoritesWindow(nullptr);
    panel->AddRef();
    ASSERT_EQ(S_OK, panel->Attach(static_cast<IPanelSite*>(&host.panelSite), 1));
    panel->Show(1);
    MJTestProcessPostedMessages();
    auto* window = static_cast<VisualFavoritesWindow*>(panel);
    EXPECT_EQ(0, window->Tree()->Tree().GetCount());
    EXPECT_FALSE(window->IsRefreshPending());
    EXPECT_TRUE(host.log.TextsOf({"WritePreference"}).empty());
    panel->Detach();
    EXPECT_EQ(0u, panel->Release());
}

}  // namespace
