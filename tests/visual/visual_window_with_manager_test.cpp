// The Visual Favorites window with the real favorites manager as its owner (slot 31), on the
// host fakes: the tree follows the store, and each command of the window runs the manager's
// command end to end, its dialogs answered through the toolkit's automation.
#include <gtest/gtest.h>

#include <filesystem>

#include "PanelHost.h"
#include "dialogs/DialogCommandFixture.h"
#include "dialogs/FavoriteDialog.h"
#include "dialogs/FolderNameDialog.h"
#include "dialogs/OrganizeDialog.h"
#include "fakes/FakeScanSequencer.h"
#include "mjplatform/testhooks.h"
#include "support/ByteBuffer.h"
#include "support/PropertyBag.h"
#include "visual/AddButtonWrapper.h"
#include "visual/TreeWrapper.h"
#include "visual/VisualFavoritesWindow.h"

namespace {

using Strings = std::vector<std::string>;

// Each id has 34 in its high word and its own number in the low word, so this one is 0x0022007D.
// Queuing a script with such an id keeps it for that dialog; with 0 it would go to whichever
// dialog opens next.
constexpr DWORD kAddTemplate = (34u << 16) | 125;
constexpr DWORD kEditTemplate = (34u << 16) | 108;
constexpr DWORD kFolderNameTemplate = (34u << 16) | 132;
constexpr DWORD kOrganizeTemplate = (34u << 16) | 105;

// Each test starts from the same three favorites in two folders, with a live panel docked on the
// fakes. The manager comes from the base fixture, so it still exists while this destructor
// releases the window that holds it.
class VisualWindowWithManagerTest : public DialogCommandFixture {
protected:
    VisualWindowWithManagerTest() {
        // The last field comes back as the number TreeLines shows in brackets: "34" here gives
        // "Morning [34]".
        Put({"Morning", "News", "http://n/morning", "", 0, "34"});
        Put({"Jazz FM", "Radio", "http://r/jazz", "", 0, "4"});
        Put({"Talk", "Radio", "http://r/talk", "", 0, "41"});
        // Puts the seeded records in the file too, so tests can compare FileRecords before and
        // after a command.
        manager->Save();
        // A tab stands before each folder name. Both folders that hold favorites are listed, as
        // RunFromContextMenu needs a row on screen for nodes inside them.
        fake.preferences.values[PREF_EXPANDED_FOLDERS] = "\tNews\tRadio";
        fake.panelSite.parentWindow = dock.DockHandle();
        panel = manager->CreateVisualFavoritesWindow();
        // The same object as panel, typed so tests can reach Tree() and AddButton(). It carries no
        // reference of its own; the destructor releases only panel.
        window = static_cast<VisualFavoritesWindow*>(panel);
        dock.SetPanel(panel);
        EXPECT_EQ(S_OK, panel->Attach(static_cast<IPanelSite*>(&fake.panelSite), 3));
        SIZE size;
        panel->GetDefaultSize(&size);
        panel->SetSize(size);
        panel->Show(1);
        // Handles what the setup posted, so a test starts with a settled tree.
        MJTestProcessPostedMessages();
    }
    // The dock lets go of the panel before the last Release can destroy it, and Detach comes
    // before that Release. Release must return 0, so a reference leaked by a test fails here, as
    // does one the window still holds on the site or the command targets.
    ~VisualWindowWithManagerTest() override {
        dock.SetPanel(nullptr);
        panel->Detach();
        EXPECT_EQ(0u, panel->Release());
        // A test that leaves early through an ASSERT skips its own clean-up, so the fake's raw
        // pointers are cleared here as well.
        fake.engine.urlBuffer = nullptr;
        fake.engine.clipProperties = nullptr;
        EXPECT_EQ(0, fake.panelSite.RefCount());
        EXPECT_EQ(0, fake.commandTargets.RefCount());
    }

    CMJTreeControl& Control() const { return window->Tree()->Tree(); }
    Strings TreeLines() const { return TreeLinesOf(Control()); }
    // Gives MJ_TREE_NO_NODE when no node has the text, which tests use to check that something is
    // gone.
    DWORD NodeNamed(const char* name) const { return NodeWithText(Control(), name); }
    // Runs a command of the node's context menu, as the host does with the user's choice.
    void RunFromContextMenu(const char* node, DWORD command) {
        // A failed ASSERT leaves only this helper; the calling test carries on with its own
        // checks.
        RECT r;
        ASSERT_TRUE(Control().GetItemRect(NodeNamed(node), &r)) << node;
        // Aims 20 pixels into the row at half its height: a row from 16 to 32 gives y = 24. The
        // point is then turned into screen coordinates for GetContextMenu.
        POINT p{r.left + 20, (r.top + r.bottom) / 2};
        Control().ClientToScreen(&p);
        HMENU menu = nullptr;
        ASSERT_EQ(1, window->GetContextMenu(&p, &menu));
        ASSERT_TRUE(CMJMenu::FromHandle(menu)->IsItemEnabled(command)) << command;
        // The command is run directly once its item is known to be enabled, so no menu opens and
        // no menu answer has to be queued.
        EXPECT_EQ(S_OK, window->DoCommand(command));
        MJTestProcessPostedMessages();
    }

    DockWindow dock{POINT{300, 200}, SIZE{166, 200}};
    IPanel* panel = nullptr;
    VisualFavoritesWindow* window = nullptr;
};

TEST_F(VisualWindowWithManagerTest, TheManagerMakesTheWindowItOwns) {
    // AddRef returns the raised count, so subtracting 1 gives the count as it stood: 3 held gives
    // 4 - 1 = 3. The Release that follows undoes the probe.
    const ULONG before = manager->AddRef() - 1;
    manager->Release();
    // A new window comes with one reference, for the host, and holds the manager until it goes.
    IPanel* second = manager->CreateVisualFavoritesWindow();
    ASSERT_NE(nullptr, second);
    EXPECT_NE(panel, second);
    EXPECT_EQ(2u, second->AddRef());
    EXPECT_EQ(1u, second->Release());
    EXPECT_EQ(before + 1, manager->AddRef() - 1);
    manager->Release();
    EXPECT_EQ(0u, second->Release());
    EXPECT_EQ(before, manager->AddRef() - 1);
    manager->Release();
}

TEST_F(VisualWindowWithManagerTest, TheTreeShowsTheStoreAndFollowsItsChanges) {
    EXPECT_EQ((Strings{"My Favorites [42]", "News [43]", "  Morning [34]", "Radio [43]",
                       "  Jazz FM [4]", "  Talk [41]"}),
              TreeLines());
    // No picture is passed, hence "Blues [0]" below, placed after the favorites already in Radio.
    EXPECT_EQ(1, manager->AddFavorite("Blues", "Radio", "http://r/blues"));
    MJTestProcessPostedMessages();
    EXPECT_EQ((Strings{"My Favorites [42]", "News [43]", "  Morning [34]", "Radio [43]",
                       "  Jazz FM [4]", "  Talk [41]", "  Blues [0]"}),
              TreeLines());
}

TEST_F(VisualWindowWithManagerTest, ActivatingAFavoritePlaysItInThePlayer) {
    // Calls logged during setup lie before the mark and are left out of the comparison.
    const size_t mark = fake.log.Mark();
    Control().SelectItem(NodeNamed("Talk"));
    MJAutoKey(&Control(), 13);
    MJTestProcessPostedMessages();
    EXPECT_EQ((Strings{"Open(http://r/talk)", "Play()"}), CallsSince(fake.engine, mark));
    // The manager announced it; the window selected its node.
    EXPECT_EQ(NodeNamed("Talk"), Control().GetSelectedItem());
}

TEST_F(VisualWindowWithManagerTest, TheAddButtonSavesTheClipNowPlaying) {
    // The size counts the terminating NUL: 14 characters and 1 make 15.
    IDataBuffer* url = ByteBuffer::Create("http://r/blues", 15);
    // The test holds its own reference on url and on clip until the end, because the fake is given
    // plain pointers.
    url->AddRef();
    IPropertySet* clip = PropertyBag::Create();
    clip->AddRef();
    IDataBuffer* title = ByteBuffer::Create("Blues Hour", 11);
    clip->SetText("title", title);
    fake.engine.hasClip = TRUE;
    fake.engine.urlBuffer = url;
    fake.engine.clipProperties = clip;
    // Sent only after the clip is in place, so whatever reacts to the change finds its address and
    // title.
    fake.notifier.SendStateChange(PLAYER_STATE_PLAYING, 1);
    ASSERT_TRUE(window->AddButton()->GetControl()->IsEnabled());

    Control().SelectItem(NodeNamed("Radio"));
    // The selection event is delivered by hand, so the test does not rely on SelectItem to raise
    // it. Radio is then the folder expected to receive the new favorite.
    CMJEvent selected(MJEVENT_CONTROL, MJCODE_LIST_SELCHANGE, &Control(), kTreeChildId,
                      NodeNamed("Radio"));
    Control().OnEvent(selected);
    // Queued before the click, since the modal dialog runs inside it.
    MJAutomationOnNextDialog(
        [](MJAutoDialog& d) {
            EXPECT_EQ("Blues Hour", d.GetItemText(FavoriteDialog::kTitleBox));
            EXPECT_TRUE(d.Click(IDOK));
        },
        kAddTemplate);
    ASSERT_TRUE(MJAutoClick(window->AddButton()->GetControl()));
    MJTestProcessPostedMessages();
    EXPECT_NE(MJ_TREE_NO_NODE, NodeNamed("Blues Hour"));
    EXPECT_EQ(Control().GetParentItem(NodeNamed("Blues Hour")), NodeNamed("Radio"));
    bool saved = false;
    for (const std::string& record : FileRecords()) {
        saved = saved || record == "Blues Hour|Radio|http://r/blues";
    }
    EXPECT_TRUE(saved);
    // Cleared before the releases, so the fake is not left pointing at freed objects.
    fake.engine.urlBuffer = nullptr;
    fake.engine.clipProperties = nullptr;
    url->Release();
    clip->Release();
}

TEST_F(VisualWindowWithManagerTest, PropertiesOfAFavoriteEditItInItsDialog) {
    MJAutomationOnNextDialog(
        [](MJAutoDialog& d) {
            EXPECT_TRUE(d.Type(FavoriteDialog::kTitleBox, "Talk Show"));
            EXPECT_TRUE(d.Click(IDOK));
        },
        kEditTemplate);
    RunFromContextMenu("Talk", kCmdFavoriteProperties);
    // Only the title changes; the favorite keeps its place, picture number and address.
    EXPECT_EQ((Strings{"My Favorites [42]", "News [43]", "  Morning [34]", "Radio [43]",
                       "  Jazz FM [4]", "  Talk Show [41]"}),
              TreeLines());
    EXPECT_EQ((Strings{"Morning|News|http://n/morning", "Jazz FM|Radio|http://r/jazz",
                       "Talk Show|Radio|http://r/talk"}),
              FileRecords());
}

TEST_F(VisualWindowWithManagerTest, DeletingAFavoriteTakesItOutOfTheStoreAndTheFile) {
    // No message-box answer is queued: unlike a folder, a single favorite is deleted without a
    // confirmation.
    RunFromContextMenu("Jazz FM", kCmdDelete);
    EXPECT_EQ(MJ_TREE_NO_NODE, NodeNamed("Jazz FM"));
    EXPECT_EQ((Strings{"Morning|News|http://n/morning", "Talk|Radio|http://r/talk"}),
              FileRecords());
}

// A deletion that cannot be saved is taken back: the favorite stays in the store, the file and
// the tree, and the user is told.
TEST_F(VisualWindowWithManagerTest, ADeletionThatCannotBeSavedKeepsTheFavorite) {
    const Strings stored = Records();
    const Strings before = FileRecords();
    // Write failures are armed just around the command, and the box that reports the error needs
    // its answer queued beforehand.
    MJTestSetWriteFailureCountdown(0);
    MJAutomationOnNextMessageBox(IDOK);
    RunFromContextMenu("Jazz FM", kCmdDelete);
    MJTestSetWriteFailureCountdown(-1);
    EXPECT_NE(MJ_TREE_NO_NODE, NodeNamed("Jazz FM"));
    EXPECT_EQ(stored, Records());
    EXPECT_EQ(before, FileRecords());
    const std::vector<std::string> shown = MessagesShown();
    // Stops here when nothing was shown, as back() on an empty vector is undefined.
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(std::string::npos, shown.back().find("error writing to the disk"));
}

TEST_F(VisualWindowWithManagerTest, FoldersAreMadeRenamedAndDeletedFromTheTree) {
    MJAutomationOnNextDialog(
        [](MJAutoDialog& d) {
            d.Type(FolderNameDialog::kNameBox, "Podcasts");
            d.Click(IDOK);
        },
        kFolderNameTemplate);
    EXPECT_EQ(S_OK, window->DoCommand(kCmdNewFolder));
    MJTestProcessPostedMessages();
    ASSERT_NE(MJ_TREE_NO_NODE, NodeNamed("Podcasts"));

    MJAutomationOnNextDialog(
        [](MJAutoDialog& d) {
            // The dialog must open with the current name, which shows it edits the existing
            // folder.
            EXPECT_EQ("Podcasts", d.GetItemText(FolderNameDialog::kNameBox));
            d.Type(FolderNameDialog::kNameBox, "Shows");
            d.Click(IDOK);
        },
        kFolderNameTemplate);
    RunFromContextMenu("Podcasts", kCmdFolderProperties);
    EXPECT_EQ(MJ_TREE_NO_NODE, NodeNamed("Podcasts"));
    ASSERT_NE(MJ_TREE_NO_NODE, NodeNamed("Shows"));

    MJAutomationOnNextMessageBox(IDOK);  // "Delete this folder?"
    RunFromContextMenu("News", kCmdDelete);
    EXPECT_EQ(MJ_TREE_NO_NODE, NodeNamed("News"));
    // Deleting the folder takes the favorite inside it along.
    EXPECT_EQ(MJ_TREE_NO_NODE, NodeNamed("Morning"));
    EXPECT_EQ(Strings({"My Favorites", "Radio", "Shows"}), Folders());
}

TEST_F(VisualWindowWithManagerTest, AFolderIsExportedToTheFileTheUserChooses) {
    const std::string path = dir.File("radio.fvx");
    MJAutomationOnNextFileDialog(path.c_str());
    RunFromContextMenu("Radio", kCmdExportFolder);
    // Reads the exported file, not the manager's own: News is left out, and each record keeps its
    // folder name.
    EXPECT_EQ((Strings{"Jazz FM|Radio|http://r/jazz", "Talk|Radio|http://r/talk"}),
              ManagerFixture::FileRecords(path));
}

TEST_F(VisualWindowWithManagerTest, PlayingAFolderHandsItsFavoritesToTheSequencer) {
    // Lives on the stack, so it has to be unregistered before the test returns. The checks in
    // between are EXPECTs, which let a failing test still reach that line.
    FakeScanSequencer sequencer(fake.log);
    environment.RegisterSingleton(SID_ScanSequencer, static_cast<IScanSequencer*>(&sequencer));
    RunFromContextMenu("Radio", kCmdPlayFolder);
    EXPECT_EQ(2u, sequencer.ItemTexts().size());
    EXPECT_EQ(1u, fake.log.Count("ScanSequencer.Start(1)"));
    sequencer.Stop(0);
    environment.UnregisterSingleton(SID_ScanSequencer);
}

TEST_F(VisualWindowWithManagerTest, OrganizeCancelledChangesNothing) {
    MJAutomationOnNextDialog([](MJAutoDialog& d) { d.Click(IDCANCEL); }, kOrganizeTemplate);
    EXPECT_EQ(S_OK, window->DoCommand(kCmdOrganize));
    MJTestProcessPostedMessages();
    EXPECT_EQ((Strings{"My Favorites [42]", "News [43]", "  Morning [34]", "Radio [43]",
                       "  Jazz FM [4]", "  Talk [41]"}),
              TreeLines());
}

}  // namespace
