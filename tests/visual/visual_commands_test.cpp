// The window's commands 2000 to 2016 and what each asks of the manager, the Add to Favorites
// button, and the commands that follow whether the player has a clip to add.
#include <gtest/gtest.h>

#include <cstring>

#include "MenuLines.h"
#include "PanelHost.h"
#include "support/ByteBuffer.h"
#include "visual/AddButtonWrapper.h"
#include "visual/OptionsButtonWrapper.h"
#include "visual/TreeWrapper.h"
#include "visual/VisualFavoritesWindow.h"

namespace {

using Strings = std::vector<std::string>;

// Runs the window's commands against a manager that logs its calls, and compares the logged texts
// with the expected ones. SetUp fills two folders, shows the window and creates the address of a
// clip; UseNode then picks the node to act on by asking for its context menu, and Run sends a
// command and returns the manager calls it caused. HaveClip puts a clip into the engine and
// announces it, which the tests of the Add button and of the add commands build on. Tree rebuilds
// are posted, so a test calls ProcessMessages before it looks for their result.
class VisualCommandsTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        manager.Add("Morning", "News");
        manager.Add("Talk", "Radio");
        // Set before AttachAndShow, which builds the tree from it: Radio has to be open for Talk
        // to have a row that UseNode can point at.
        host.preferences.values[PREF_EXPANDED_FOLDERS] = "\tRadio";
        AttachAndShow();
        // The size 12 is the 11 characters of the text and its closing zero.
        url = ByteBuffer::Create("http://clip", 12);
        url->AddRef();
    }
    void TearDown() override {
        host.engine.urlBuffer = nullptr;
        // Drops the fixture's own reference. A count of 0 shows that nobody else still holds the
        // buffer.
        EXPECT_EQ(0u, url->Release());
        PanelTest::TearDown();
    }
    CMJTreeControl& Control() const { return Tree().Tree(); }
    // Makes node the node the commands act on, as its context menu does.
    void UseNode(DWORD node) {
        RECT r;
        ASSERT_TRUE(Control().GetItemRect(node, &r));
        // A point 20 to the right of the row's left edge and halfway down it, turned into screen
        // coordinates because GetContextMenu takes a screen point.
        POINT p{r.left + 20, (r.top + r.bottom) / 2};
        Control().ClientToScreen(&p);
        HMENU menu = nullptr;
        ASSERT_EQ(1, window->GetContextMenu(&p, &menu));
        host.log.Clear();
    }
    Strings Run(DWORD id) {
        // Only calls logged after this mark count, so several Run calls in one test do not see
        // each other's entries.
        const size_t mark = host.log.Mark();
        EXPECT_EQ(S_OK, window->DoCommand(id));
        Strings manager;
        for (const std::string& text : host.log.TextsSince(mark)) {
            // rfind with position 0 matches only at the start of the text, so this keeps entries
            // that begin with "Manager." and skips those of other fakes.
            if (text.rfind("Manager.", 0) == 0) {
                manager.push_back(text);
            }
        }
        return manager;
    }
    void HaveClip(bool live = false, bool hasLength = true) {
        host.engine.hasClip = TRUE;
        host.engine.urlBuffer = url;
        host.engine.isLive = live ? TRUE : FALSE;
        host.engine.hasLength = hasLength ? TRUE : FALSE;
        // Sent after the engine's fields are set, so that whoever reads the engine during the
        // notification sees the new clip.
        host.notifier.SendStateChange(PLAYER_STATE_PLAYING, 1);
    }
    bool AddButtonEnabled() const { return window->AddButton()->GetControl()->IsEnabled() != 0; }
    CMJMenu& OptionsMenu() const { return *window->OptionsButton()->Button().GetPopupMenu(); }

    IDataBuffer* url = nullptr;
};

TEST_F(VisualCommandsTest, EachCommandOnAFavoriteCallsTheManager) {
    host.preferences.values[PREF_CURRENT_FOLDER] = "Radio";
    UseNode(FavoriteNode("Talk"));
    // Scan and play share one manager call and differ in its last argument, 0 or 1. Both
    // save-place commands pass 1 where a plain add passes 0. An unknown number such as 9999 still
    // returns S_OK, which Run checks, but calls nothing.
    const struct {
        DWORD id;
        Strings calls;
    } cases[] = {
        {kCmdOrganize, {"Manager.OrganizeFavorites(ptr)"}},
        {kCmdNewFolder, {"Manager.NewFolder(ptr, null)"}},
        {kCmdPlayFavorite, {"Manager.PlayFavorite(Talk, 0)"}},
        {kCmdScanFolder, {"Manager.PlayFolder(Radio, 0)"}},
        {kCmdPlayFolder, {"Manager.PlayFolder(Radio, 1)"}},
        {kCmdExportFavorite, {"Manager.ExportFavorite(ptr, Talk)"}},
        {kCmdFavoriteProperties, {"Manager.EditFavorite(ptr, Talk)"}},
        {kCmdFolderProperties, {"Manager.RenameFolder(ptr, Radio, ptr)"}},
        {kCmdDeleteFolder, {"Manager.DeleteFolder(ptr, Radio)"}},
        {kCmdExportFolder, {"Manager.ExportFolder(ptr, Radio)"}},
        {kCmdAddCurrentClip, {"Manager.AddCurrentClip(ptr, ptr, 0)"}},
        {kCmdSavePlaceAndRefresh, {"Manager.AddCurrentClip(ptr, ptr, 1)"}},
        {kCmdSavePlace, {"Manager.AddCurrentClip(ptr, ptr, 1)"}},
        {kCmdProperties, {}},
        {9999, {}},
    };
    for (const auto& c : cases) {
        // Posted messages are not processed between the cases, so the node chosen by UseNode
        // serves the whole table.
        EXPECT_EQ(c.calls, Run(c.id)) << c.id;
    }
}

TEST_F(VisualCommandsTest, DialogsGetTheTreeOrTheHostWindowAsParent) {
    UseNode(FavoriteNode("Talk"));
    CMJWindow* tree = &Control();
    // This local hides the fixture's host, which is why the last line of the test writes
    // this->host.
    CMJWindow* host = &dock->Dock();
    const struct {
        DWORD id;
        CMJWindow* parent;
    } cases[] = {
        {kCmdOrganize, tree},       {kCmdNewFolder, tree},        {kCmdFavoriteProperties, tree},
        {kCmdExportFavorite, host}, {kCmdFolderProperties, host}, {kCmdDeleteFolder, host},
        {kCmdExportFolder, host},   {kCmdAddCurrentClip, host},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that a command which passes no window cannot succeed on the
        // parent left by the one before.
        manager.lastWindow = nullptr;
        window->DoCommand(c.id);
        EXPECT_EQ(c.parent, manager.lastWindow) << c.id;
    }
    // The cast yields the address of the IPlayer part of the fake, which is the pointer the
    // manager was given.
    EXPECT_EQ(static_cast<IPlayer*>(&this->host.player), manager.lastPlayer);
}

TEST_F(VisualCommandsTest, CommandsOnAFolderNode) {
    host.preferences.values[PREF_CURRENT_FOLDER] = "Radio";
    UseNode(FolderNode("Radio"));
    EXPECT_EQ(Strings{}, Run(kCmdPlayFavorite));
    EXPECT_EQ(Strings{}, Run(kCmdFavoriteProperties));
    // Unlike play and properties, export still reaches the manager on a folder node, with null for
    // the favorite.
    EXPECT_EQ(Strings{"Manager.ExportFavorite(ptr, null)"}, Run(kCmdExportFavorite));
    EXPECT_EQ(Strings{"Manager.DeleteFolder(ptr, Radio)"}, Run(kCmdDelete));
    const DWORD radio = FolderNode("Radio");
    // Radio starts open because of SetUp, so it is collapsed first; otherwise the expand command
    // would have nothing to change.
    Run(kCmdCollapseFolder);
    EXPECT_FALSE(Tree().IsFolderExpanded(radio));
    Run(kCmdExpandFolder);
    EXPECT_TRUE(Tree().IsFolderExpanded(radio));
    EXPECT_EQ(43, Control().GetItemImage(radio));
}

TEST_F(VisualCommandsTest, AChangedEditSavesAndRebuilds) {
    UseNode(FavoriteNode("Talk"));
    // With 0 the edit counts as unchanged: no Save follows and no rebuild is posted. With 1 both
    // happen.
    manager.editResult = 0;
    EXPECT_EQ(Strings{"Manager.EditFavorite(ptr, Talk)"}, Run(kCmdFavoriteProperties));
    EXPECT_FALSE(window->IsRefreshPending());
    manager.editResult = 1;
    manager.editedTitle = "Talk show";
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((Strings{"Manager.EditFavorite(ptr, Talk)", "Manager.Save()"}),
              Run(kCmdFavoriteProperties));
    ProcessMessages();
    EXPECT_NE(MJ_TREE_NO_NODE, FavoriteNode("Talk show"));
}

TEST_F(VisualCommandsTest, AddingTheClipRebuildsTheTreeExceptForSavePlace) {
    Run(kCmdAddCurrentClip);
    EXPECT_TRUE(window->IsRefreshPending());
    // Lets the posted rebuild run, so that the pending flag seen after the next command is that
    // command's own.
    ProcessMessages();
    Run(kCmdSavePlaceAndRefresh);
    EXPECT_TRUE(window->IsRefreshPending());
    ProcessMessages();
    Run(kCmdSavePlace);
    EXPECT_FALSE(window->IsRefreshPending());
    // Without a player the add commands still ask the manager, with no player; save-place
    // does nothing.
    host.panelSite.Refuse(IID_IPlayer);
    EXPECT_EQ(Strings{"Manager.AddCurrentClip(ptr, null, 0)"}, Run(kCmdAddCurrentClip));
    EXPECT_EQ(Strings{}, Run(kCmdSavePlace));
    // Undoes the refusal, so that teardown finds the site as it was.
    host.panelSite.Accept(IID_IPlayer);
}

TEST_F(VisualCommandsTest, TheHostRunsCommandsThroughItsRegistry) {
    // Goes through the host's registry instead of window->DoCommand, so it also needs the window
    // to be registered there.
    EXPECT_EQ(S_OK, host.commandTargets.SendCommand(kCmdNewFolder));
    EXPECT_EQ(Strings{"Manager.NewFolder(ptr, null)"}, CallsOf({"NewFolder"}));
}

TEST_F(VisualCommandsTest, TheAddCommandsFollowTheClipInThePlayer) {
    EXPECT_FALSE(AddButtonEnabled());
    HaveClip();
    EXPECT_TRUE(AddButtonEnabled());
    EXPECT_TRUE(OptionsMenu().IsItemEnabled(kCmdAddCurrentClip));
    EXPECT_TRUE(OptionsMenu().IsItemEnabled(kCmdSavePlace));
    // A live clip, or one without a length, cannot be saved with its place.
    HaveClip(true);
    EXPECT_TRUE(OptionsMenu().IsItemEnabled(kCmdAddCurrentClip));
    EXPECT_FALSE(OptionsMenu().IsItemEnabled(kCmdSavePlace));
    HaveClip(false, false);
    EXPECT_FALSE(OptionsMenu().IsItemEnabled(kCmdSavePlace));
    // A clip without an address is no clip.
    host.engine.urlBuffer = ByteBuffer::Create();
    // The engine already points at the new buffer. The fixture gives up its reference to the old
    // one and takes one on the new, which keeps the count that TearDown checks correct.
    url->Release();
    url = host.engine.urlBuffer;
    url->AddRef();
    host.notifier.SendStateChange(PLAYER_STATE_PLAYING, 1);
    EXPECT_FALSE(AddButtonEnabled());
    // The buffer stays in place, so it is the hasClip flag that says there is no clip here.
    host.engine.hasClip = FALSE;
    host.notifier.SendStateChange(PLAYER_STATE_STOPPED, 0);
    EXPECT_FALSE(OptionsMenu().IsItemEnabled(kCmdAddCurrentClip));
    EXPECT_EQ(0, window->OnStateReport(1));
}

TEST_F(VisualCommandsTest, TheContextMenusOfferAddingWhileThereIsAClip) {
    HaveClip();
    UseNode(FavoriteNode("Talk"));
    const Strings lines = MenuLines(*window->ContextMenu());
    EXPECT_EQ("2001 &Add to Favorites...", lines[2]);
    EXPECT_EQ("2008 &Save Current Place...", lines[3]);
}

TEST_F(VisualCommandsTest, TheAddButtonAddsTheClipNowPlaying) {
    HaveClip();
    host.log.Clear();
    ASSERT_TRUE(MJAutoClick(window->AddButton()->GetControl()));
    EXPECT_EQ(Strings{"Manager.AddCurrentClip(ptr, ptr, 0)"}, CallsOf({"AddCurrentClip"}));
    EXPECT_EQ(&dock->Dock(), manager.lastWindow);
    EXPECT_TRUE(window->IsRefreshPending());
}

}  // namespace
