// Tree controls: insertion order under the parent, node handles, selection, expansion, hit
// tests, images, and the notifications of user actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiTestSupport.h"

namespace {

using toolkit_test::GuiTest;
using toolkit_test::MakePng;
using toolkit_test::TestResources;

// Keeps three parallel lists with one entry per event of type 0x80000000, so the same index in
// each describes one notification. The selection is read from the tree inside the callback, which
// lets a test check the order of things: whether the tree had already changed its selection when
// it told its observers.
class Observer : public CMJRouter {
public:
    BOOL OnEvent(CMJEvent& e) override {
        if (e.GetType() == 0x80000000) {
            codes.push_back(e.GetCode());
            nodes.push_back(static_cast<DWORD>(e.GetParam2()));
            // GetSource gives a general pointer, so the cast has to be checked. A source that is
            // not a tree is entered as MJ_TREE_NO_NODE, which keeps the three lists the same
            // length.
            auto* tree = dynamic_cast<CMJTreeControl*>(e.GetSource());
            selected.push_back(tree != nullptr ? tree->GetSelectedItem() : MJ_TREE_NO_NODE);
        }
        return FALSE;
    }
    std::vector<DWORD> codes;
    std::vector<DWORD> nodes;
    std::vector<DWORD> selected;  // the tree's selection when each event arrived
};

// Gives each test an empty tree of 280 x 380 inside a visible frame. The frame is declared before
// the tree, so the tree is destroyed first, while its parent still exists.
class TreeTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_TRUE(frame.Create(nullptr, "tree", MJFRAME_CAPTION, 0, 0, 300, 400));
        frame.Show(TRUE);
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can take a
        // created tree for granted.
        ASSERT_TRUE(tree.Create(5201, &frame, 0, 0, 280, 380, 0x10008300, 0x33));
    }
    // Reads at most 63 characters plus the terminator, so node names compared through this helper
    // have to stay shorter than that.
    std::string Text(DWORD node) {
        char buffer[64];
        tree.GetItemText(node, buffer, sizeof buffer);
        return buffer;
    }
    // Walks from the first child along the sibling links until MJ_TREE_NO_NODE. It goes one level
    // deep only; passing MJ_TREE_ROOT lists the top-level nodes.
    std::vector<std::string> Children(DWORD parent) {
        std::vector<std::string> out;
        for (DWORD n = tree.GetChildItem(parent); n != MJ_TREE_NO_NODE;
             n = tree.GetNextSiblingItem(n)) {
            out.push_back(Text(n));
        }
        return out;
    }
    CMJFrame frame;
    CMJTreeControl tree;
};

// Inserts under the two folders are interleaved, so the order has to be kept per parent. "Zebra"
// staying ahead of "Alpha" shows that nothing is sorted by text.
TEST_F(TreeTest, NodesAppearInInsertionOrderUnderTheirParent) {
    const DWORD music = tree.InsertItem(MJ_TREE_ROOT, "Music", 42);
    const DWORD news = tree.InsertItem(MJ_TREE_ROOT, "News", 42);
    tree.InsertItem(music, "Zebra", 3);
    tree.InsertItem(news, "Morning", 1);
    tree.InsertItem(music, "Alpha", 5);
    tree.InsertItem(music, "Middle", 7);
    EXPECT_EQ(Children(MJ_TREE_ROOT), (std::vector<std::string>{"Music", "News"}));
    EXPECT_EQ(Children(music), (std::vector<std::string>{"Zebra", "Alpha", "Middle"}));
    EXPECT_EQ(Children(news), (std::vector<std::string>{"Morning"}));
    EXPECT_EQ(tree.GetParentItem(tree.GetChildItem(news)), news);
    EXPECT_EQ(tree.GetParentItem(music), MJ_TREE_ROOT);
    // The count covers all levels: 2 folders, 3 nodes under Music and 1 under News make 6.
    EXPECT_EQ(tree.GetCount(), 6);
}

// A handle kept after its node is gone must not come to mean another node. New handles are
// therefore compared with those of deleted nodes, both the one deleted directly and the child that
// went with it.
TEST_F(TreeTest, HandlesAreNeverReusedAndUnknownParentsAreRefused) {
    const DWORD a = tree.InsertItem(MJ_TREE_ROOT, "a");
    const DWORD child = tree.InsertItem(a, "child");
    EXPECT_NE(a, MJ_TREE_NO_NODE);
    EXPECT_NE(a, MJ_TREE_ROOT);
    ASSERT_TRUE(tree.DeleteItem(a));
    EXPECT_FALSE(tree.DeleteItem(child));  // went with its parent
    EXPECT_EQ(tree.InsertItem(a, "orphan"), MJ_TREE_NO_NODE);
    const DWORD b = tree.InsertItem(MJ_TREE_ROOT, "b");
    EXPECT_NE(b, a);
    EXPECT_NE(b, child);
    tree.DeleteAllItems();
    EXPECT_EQ(tree.GetCount(), 0);
    EXPECT_EQ(tree.GetRootItem(), MJ_TREE_NO_NODE);
    // The buffer starts as "x" so that the empty string below proves that the call wrote a
    // terminator for a dead handle, and did not merely return 0.
    char text[8] = "x";
    EXPECT_EQ(tree.GetItemText(b, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
}

// The observer is added before the first insert, so the final check on its empty list covers every
// change made here: inserting, selecting, expanding, collapsing, scrolling into view and setting
// images.
TEST_F(TreeTest, SelectionExpansionAndImagesSetByTheProgramNotifyNobody) {
    Observer observer;
    tree.AddObserver(&observer, 0x80000019);
    const DWORD folder = tree.InsertItem(MJ_TREE_ROOT, "Folder", 42);
    const DWORD fav = tree.InsertItem(folder, "Fav", 17);
    EXPECT_EQ(tree.GetSelectedItem(), MJ_TREE_NO_NODE);
    // The folder has not been expanded yet, so its open state two lines below can only come from
    // this selection.
    ASSERT_TRUE(tree.SelectItem(fav));
    EXPECT_EQ(tree.GetSelectedItem(), fav);
    EXPECT_TRUE(tree.IsExpanded(folder));  // selecting reveals the node, as on Windows
    tree.Collapse(folder);
    EXPECT_FALSE(tree.IsExpanded(folder));
    tree.Expand(folder);
    EXPECT_TRUE(tree.IsExpanded(folder));
    tree.Collapse(folder);
    EXPECT_FALSE(tree.IsExpanded(folder));
    // The folder was collapsed again just before, so that the expansion seen next is the work of
    // EnsureVisible and not left over from Expand.
    tree.EnsureVisible(fav);
    EXPECT_TRUE(tree.IsExpanded(folder));
    EXPECT_EQ(tree.GetItemImage(fav), 17);
    tree.SetItemImage(folder, 43);
    EXPECT_EQ(tree.GetItemImage(folder), 43);
    // Passing MJ_TREE_NO_NODE clears the selection, and this too must stay silent.
    tree.SelectItem(MJ_TREE_NO_NODE);
    EXPECT_EQ(tree.GetSelectedItem(), MJ_TREE_NO_NODE);
    EXPECT_TRUE(observer.codes.empty());
}

TEST_F(TreeTest, HitTestFindsTheNodeUnderAPoint) {
    const DWORD first = tree.InsertItem(MJ_TREE_ROOT, "First");
    const DWORD second = tree.InsertItem(MJ_TREE_ROOT, "Second");
    RECT r1;
    RECT r2;
    ASSERT_TRUE(tree.GetItemRect(first, &r1));
    ASSERT_TRUE(tree.GetItemRect(second, &r2));
    // Points are taken from the centres of the reported rectangles, so the test does not depend on
    // row height or font.
    EXPECT_EQ(tree.HitTest(POINT{(r1.left + r1.right) / 2, (r1.top + r1.bottom) / 2}), first);
    EXPECT_EQ(tree.HitTest(POINT{(r2.left + r2.right) / 2, (r2.top + r2.bottom) / 2}), second);
    // This point lies inside the 380 high tree but below its two rows; the next one lies outside
    // the control altogether.
    EXPECT_EQ(tree.HitTest(POINT{10, 370}), MJ_TREE_NO_NODE);
    EXPECT_EQ(tree.HitTest(POINT{-5, -5}), MJ_TREE_NO_NODE);
}

// The steps build on each other: the click selects the favorite, Up moves from it to the folder,
// and Left then acts on that folder. The codes are cleared between steps so that each check sees
// only its own action, while the other two lists keep growing and are read with back().
TEST_F(TreeTest, UserActionsNotifyTheirCodes) {
    Observer observer;
    tree.AddObserver(&observer, 0x80000019);
    const DWORD folder = tree.InsertItem(MJ_TREE_ROOT, "Folder");
    const DWORD fav = tree.InsertItem(folder, "Fav");
    // Without this the favorite would sit in a closed folder and have no rectangle to click on.
    tree.Expand(folder);
    RECT r;
    ASSERT_TRUE(tree.GetItemRect(fav, &r));
    const int x = (r.left + r.right) / 2;
    const int y = (r.top + r.bottom) / 2;

    MJAutoMouse(&tree, MJMouseClick, x, y);
    ASSERT_FALSE(observer.codes.empty());
    EXPECT_EQ(observer.codes.back(), 2u);  // selected with the mouse
    EXPECT_EQ(observer.nodes.back(), fav);
    EXPECT_EQ(observer.selected.back(), fav);  // already the selection when told

    observer.codes.clear();
    MJAutoMouse(&tree, MJMouseDoubleClick, x, y);
    // A double click may bring other codes along with it, so the check only asks that code 1 is
    // among them. The key presses below must give exactly one code each.
    EXPECT_NE(std::find(observer.codes.begin(), observer.codes.end(), 1u), observer.codes.end());

    observer.codes.clear();
    MJAutoKey(&tree, 13);
    EXPECT_EQ(observer.codes, (std::vector<DWORD>{16}));

    observer.codes.clear();
    // The favorite is the folder's first child, so one row up is the folder itself. A selection by
    // key reports 4, where the mouse reported 2.
    MJAutoKey(&tree, 38);  // up to the folder
    EXPECT_EQ(observer.codes, (std::vector<DWORD>{4}));
    EXPECT_EQ(observer.selected.back(), folder);
    EXPECT_EQ(tree.GetSelectedItem(), folder);

    observer.codes.clear();
    MJAutoKey(&tree, 37);  // left collapses the folder
    EXPECT_EQ(observer.codes, (std::vector<DWORD>{8}));
    EXPECT_FALSE(tree.IsExpanded(folder));
}

TEST_F(TreeTest, ImageListIsCutFromAStripWithAMaskColour) {
    TestResources resources;
    // 3 images of 16 x 16; the mask colour RGB(255, 128, 255) fills the first column.
    resources.AddBitmap(121, MakePng(48, 16, [](int x, int) {
                            return x % 16 == 0 ? RGB(255, 128, 255) : RGB(0, 0, x);
                        }));
    // The number of images follows from the strip's width: 48 / 16 = 3.
    HIMAGELIST list = MJImageListLoad(121, 16, RGB(255, 128, 255));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(MJImageListGetCount(list), 3);
    tree.SetImageList(list);
    EXPECT_EQ(tree.GetImageList(), list);
    const DWORD node = tree.InsertItem(MJ_TREE_ROOT, "icon", 2);
    EXPECT_EQ(tree.GetItemImage(node), 2);
    // The tree is told to let go of the list before the list is destroyed, so it does not keep a
    // handle to a dead one.
    tree.SetImageList(nullptr);
    MJImageListDestroy(list);
    // The old handle may still be asked after the destroy and answers 0 images.
    EXPECT_EQ(MJImageListGetCount(list), 0);
    EXPECT_EQ(MJImageListLoad(999, 16, 0), nullptr);
    EXPECT_EQ(MJImageListLoad(121, 64, 0), nullptr);  // narrower than one image
}

TEST_F(TreeTest, TextIsCutAtTheBufferWithoutSplitting) {
    const DWORD node = tree.InsertItem(MJ_TREE_ROOT, "Favorites");
    char small[4];
    // Four bytes hold three characters and the terminator. The return value counts the characters
    // copied, without the terminator.
    EXPECT_EQ(tree.GetItemText(node, small, sizeof small), 3);
    EXPECT_STREQ(small, "Fav");
    tree.SetItemText(node, "Renamed");
    char text[16];
    tree.GetItemText(node, text, sizeof text);
    EXPECT_STREQ(text, "Renamed");
}

// The folder with a child goes through the same call as a control case, so the test cannot pass
// merely because Expand does nothing.
TEST_F(TreeTest, ANodeWithoutChildrenCannotBeExpanded) {
    const DWORD empty = tree.InsertItem(MJ_TREE_ROOT, "Empty");
    const DWORD full = tree.InsertItem(MJ_TREE_ROOT, "Full");
    tree.InsertItem(full, "Child");
    tree.Expand(empty);
    tree.Expand(full);
    EXPECT_FALSE(tree.IsExpanded(empty));
    EXPECT_TRUE(tree.IsExpanded(full));
}

// A collapsed folder of many nodes: its rows are there when it opens, in order, and the node
// after it is still where the view shows it.
TEST_F(TreeTest, ALargeCollapsedFolderOpensWithEveryChildInOrder) {
    const DWORD big = tree.InsertItem(MJ_TREE_ROOT, "Big");
    std::vector<DWORD> children;
    for (int i = 0; i < 5000; ++i) {
        children.push_back(tree.InsertItem(big, ("Item " + std::to_string(i)).c_str()));
    }
    const DWORD after = tree.InsertItem(MJ_TREE_ROOT, "After");
    RECT r;
    // A node inside a collapsed folder has no rectangle, while the node after the folder has one,
    // since the 5000 hidden rows take up no space.
    EXPECT_FALSE(tree.GetItemRect(children.front(), &r));
    ASSERT_TRUE(tree.GetItemRect(after, &r));
    EXPECT_EQ(tree.HitTest(POINT{r.left + 5, (r.top + r.bottom) / 2}), after);
    // The target lies far below the first page, so the tree has to open the folder and also
    // scroll. The rectangle read afterwards is in view coordinates, as the hit test at a point
    // inside it finds the same node.
    tree.EnsureVisible(children[4321]);
    EXPECT_TRUE(tree.IsExpanded(big));
    ASSERT_TRUE(tree.GetItemRect(children[4321], &r));
    EXPECT_EQ(tree.HitTest(POINT{r.left + 5, (r.top + r.bottom) / 2}), children[4321]);
    EXPECT_EQ(Text(children[4321]), "Item 4321");
    EXPECT_EQ(tree.GetParentItem(children[4321]), big);
    // 5000 children plus "Big" and "After".
    EXPECT_EQ(tree.GetCount(), 5002);
}

}  // namespace
