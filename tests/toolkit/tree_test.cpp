// Tree controls: insertion order under the parent, node handles, selection, expansion, hit
// tests, images, and the notifications of user actions.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "TreeViewInput.h"

namespace {

using toolkit_test::DoubleClick;
using toolkit_test::GuiTest;
using toolkit_test::MakePng;
using toolkit_test::OnExpandButton;
using toolkit_test::OnText;
using toolkit_test::ShownTreeView;
using toolkit_test::TestResources;

class Observer : public CMJRouter {
public:
    BOOL OnEvent(CMJEvent& e) override {
        if (e.GetType() == 0x80000000) {
            codes.push_back(e.GetCode());
            nodes.push_back(static_cast<DWORD>(e.GetParam2()));
            auto* tree = dynamic_cast<CMJTreeControl*>(e.GetSource());
            selected.push_back(tree != nullptr ? tree->GetSelectedItem() : MJ_TREE_NO_NODE);
        }
        return FALSE;
    }
    std::vector<DWORD> codes;
    std::vector<DWORD> nodes;
    std::vector<DWORD> selected;  // the tree's selection when each event arrived
};

class TreeTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_TRUE(frame.Create(nullptr, "tree", MJFRAME_CAPTION, 0, 0, 300, 400));
        frame.Show(TRUE);
        ASSERT_TRUE(tree.Create(5201, &frame, 0, 0, 280, 380, 0x10008300, 0x33));
    }
    std::string Text(DWORD node) {
        char buffer[64];
        tree.GetItemText(node, buffer, sizeof buffer);
        return buffer;
    }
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
    EXPECT_EQ(tree.GetCount(), 6);
}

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
    char text[8] = "x";
    EXPECT_EQ(tree.GetItemText(b, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
}

TEST_F(TreeTest, SelectionExpansionAndImagesSetByTheProgramNotifyNobody) {
    Observer observer;
    tree.AddObserver(&observer, 0x80000019);
    const DWORD folder = tree.InsertItem(MJ_TREE_ROOT, "Folder", 42);
    const DWORD fav = tree.InsertItem(folder, "Fav", 17);
    EXPECT_EQ(tree.GetSelectedItem(), MJ_TREE_NO_NODE);
    ASSERT_TRUE(tree.SelectItem(fav));
    EXPECT_EQ(tree.GetSelectedItem(), fav);
    EXPECT_TRUE(tree.IsExpanded(folder));  // selecting reveals the node, as on Windows
    tree.Collapse(folder);
    EXPECT_FALSE(tree.IsExpanded(folder));
    tree.Expand(folder);
    EXPECT_TRUE(tree.IsExpanded(folder));
    tree.Collapse(folder);
    EXPECT_FALSE(tree.IsExpanded(folder));
    tree.EnsureVisible(fav);
    EXPECT_TRUE(tree.IsExpanded(folder));
    EXPECT_EQ(tree.GetItemImage(fav), 17);
    tree.SetItemImage(folder, 43);
    EXPECT_EQ(tree.GetItemImage(folder), 43);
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
    EXPECT_EQ(tree.HitTest(POINT{(r1.left + r1.right) / 2, (r1.top + r1.bottom) / 2}), first);
    EXPECT_EQ(tree.HitTest(POINT{(r2.left + r2.right) / 2, (r2.top + r2.bottom) / 2}), second);
    EXPECT_EQ(tree.HitTest(POINT{10, 370}), MJ_TREE_NO_NODE);
    EXPECT_EQ(tree.HitTest(POINT{-5, -5}), MJ_TREE_NO_NODE);
}

TEST_F(TreeTest, UserActionsNotifyTheirCodes) {
    Observer observer;
    tree.AddObserver(&observer, 0x80000019);
    const DWORD folder = tree.InsertItem(MJ_TREE_ROOT, "Folder");
    const DWORD fav = tree.InsertItem(folder, "Fav");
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
    EXPECT_NE(std::find(observer.codes.begin(), observer.codes.end(), 1u), observer.codes.end());

    observer.codes.clear();
    MJAutoKey(&tree, 13);
    EXPECT_EQ(observer.codes, (std::vector<DWORD>{16}));

    observer.codes.clear();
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
    HIMAGELIST list = MJImageListLoad(121, 16, RGB(255, 128, 255));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(MJImageListGetCount(list), 3);
    tree.SetImageList(list);
    EXPECT_EQ(tree.GetImageList(), list);
    const DWORD node = tree.InsertItem(MJ_TREE_ROOT, "icon", 2);
    EXPECT_EQ(tree.GetItemImage(node), 2);
    tree.SetImageList(nullptr);
    MJImageListDestroy(list);
    EXPECT_EQ(MJImageListGetCount(list), 0);
    EXPECT_EQ(MJImageListLoad(999, 16, 0), nullptr);
    EXPECT_EQ(MJImageListLoad(121, 64, 0), nullptr);  // narrower than one image
}

TEST_F(TreeTest, TextIsCutAtTheBufferWithoutSplitting) {
    const DWORD node = tree.InsertItem(MJ_TREE_ROOT, "Favorites");
    char small[4];
    EXPECT_EQ(tree.GetItemText(node, small, sizeof small), 3);
    EXPECT_STREQ(small, "Fav");
    tree.SetItemText(node, "Renamed");
    char text[16];
    tree.GetItemText(node, text, sizeof text);
    EXPECT_STREQ(text, "Renamed");
}

// Real input on the Qt view: what a person does with the mouse and the keys reaches observers
// with the same codes as the automation calls above.
TEST_F(TreeTest, RealMouseAndKeysOnTheViewNotifyTheirCodes) {
    Observer observer;
    tree.AddObserver(&observer, 0x80000019);
    const DWORD music = tree.InsertItem(MJ_TREE_ROOT, "Music");
    const DWORD song = tree.InsertItem(music, "Song");
    const DWORD tune = tree.InsertItem(music, "Tune");
    const DWORD news = tree.InsertItem(MJ_TREE_ROOT, "News");
    tree.InsertItem(news, "Morning");
    QTreeView* view = ShownTreeView();
    ASSERT_NE(view, nullptr);
    QWidget* viewport = view->viewport();

    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<DWORD> codes;
        DWORD node;      // param2 of the last notification
        DWORD selected;  // the selection afterwards
        bool musicOpen;
    };
    const std::vector<Step> steps = {
        {"click on the expand button",
         [&] {
             QTest::mouseClick(viewport, Qt::LeftButton, {}, OnExpandButton(view, tree, music));
         },
         {8},
         music,
         MJ_TREE_NO_NODE,
         true},
        {"click on a favorite",
         [&] { QTest::mouseClick(viewport, Qt::LeftButton, {}, OnText(view, tree, tune)); },
         {2},
         tune,
         tune,
         true},
        {"double click on a favorite",
         [&] { DoubleClick(viewport, OnText(view, tree, song)); },
         {2, 1},
         song,
         song,
         true},
        {"Down key", [&] { QTest::keyClick(view, Qt::Key_Down); }, {4}, tune, tune, true},
        {"Return key", [&] { QTest::keyClick(view, Qt::Key_Return); }, {16}, tune, tune, true},
        {"Up key to the folder",
         [&] {
             QTest::keyClick(view, Qt::Key_Up);
             QTest::keyClick(view, Qt::Key_Up);
         },
         {4, 4},
         music,
         music,
         true},
        {"Left key collapses",
         [&] { QTest::keyClick(view, Qt::Key_Left); },
         {8},
         music,
         music,
         false},
        {"Right key expands",
         [&] { QTest::keyClick(view, Qt::Key_Right); },
         {8},
         music,
         music,
         true},
        {"click on the expand button again",
         [&] {
             QTest::mouseClick(viewport, Qt::LeftButton, {}, OnExpandButton(view, tree, music));
         },
         {8},
         music,
         music,
         false},
        {"double click on a folder toggles it",
         [&] { DoubleClick(viewport, OnText(view, tree, news)); },
         {2, 1, 8},
         news,
         news,
         false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        observer.codes.clear();
        observer.nodes.clear();
        step.act();
        EXPECT_EQ(observer.codes, step.codes);
        if (!observer.nodes.empty()) {
            EXPECT_EQ(observer.nodes.back(), step.node);
        }
        EXPECT_EQ(tree.GetSelectedItem(), step.selected);
        EXPECT_EQ(tree.IsExpanded(music) != FALSE, step.musicOpen);
    }
    EXPECT_TRUE(tree.IsExpanded(news));
}

// What the program changes after the tree is shown reaches the view: nodes added under a shown
// folder, texts, images, and the rows after a deleted node.
TEST_F(TreeTest, ChangesAfterTheTreeIsShownReachTheView) {
    TestResources resources;
    resources.AddBitmap(122, MakePng(32, 16, [](int x, int) { return RGB(x * 8, 0, 0); }));
    HIMAGELIST list = MJImageListLoad(122, 16, RGB(255, 128, 255));
    tree.SetImageList(list);
    const DWORD music = tree.InsertItem(MJ_TREE_ROOT, "Music", 0);
    const DWORD a = tree.InsertItem(music, "A", 0);
    tree.Expand(music);
    QTreeView* view = ShownTreeView();
    ASSERT_NE(view, nullptr);
    auto shown = [&](DWORD node, int role) {
        return view->indexAt(OnText(view, tree, node)).data(role);
    };
    const DWORD b = tree.InsertItem(music, "B", 1);
    const DWORD c = tree.InsertItem(music, "C", 0);
    const DWORD news = tree.InsertItem(MJ_TREE_ROOT, "News", 1);
    EXPECT_EQ(shown(b, Qt::DisplayRole).toString(), "B");
    EXPECT_EQ(shown(news, Qt::DisplayRole).toString(), "News");

    tree.SetItemText(a, "Alpha");
    EXPECT_EQ(shown(a, Qt::DisplayRole).toString(), "Alpha");
    const QIcon before = shown(a, Qt::DecorationRole).value<QIcon>();
    ASSERT_FALSE(before.isNull());
    tree.SetItemImage(a, 1);
    EXPECT_NE(shown(a, Qt::DecorationRole).value<QIcon>().cacheKey(), before.cacheKey());

    ASSERT_TRUE(tree.DeleteItem(b));
    EXPECT_EQ(Children(music), (std::vector<std::string>{"Alpha", "C"}));
    EXPECT_EQ(shown(c, Qt::DisplayRole).toString(), "C");
    RECT rc;
    ASSERT_TRUE(tree.GetItemRect(c, &rc));
    EXPECT_EQ(tree.HitTest(POINT{rc.left + 5, (rc.top + rc.bottom) / 2}), c);
    EXPECT_EQ(tree.GetNextSiblingItem(a), c);
    EXPECT_EQ(tree.GetNextSiblingItem(c), MJ_TREE_NO_NODE);
    EXPECT_EQ(tree.GetCount(), 4);
    tree.SetImageList(nullptr);
    MJImageListDestroy(list);
}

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
    EXPECT_FALSE(tree.GetItemRect(children.front(), &r));
    ASSERT_TRUE(tree.GetItemRect(after, &r));
    EXPECT_EQ(tree.HitTest(POINT{r.left + 5, (r.top + r.bottom) / 2}), after);
    tree.EnsureVisible(children[4321]);
    EXPECT_TRUE(tree.IsExpanded(big));
    ASSERT_TRUE(tree.GetItemRect(children[4321], &r));
    EXPECT_EQ(tree.HitTest(POINT{r.left + 5, (r.top + r.bottom) / 2}), children[4321]);
    EXPECT_EQ(Text(children[4321]), "Item 4321");
    EXPECT_EQ(tree.GetParentItem(children[4321]), big);
    EXPECT_EQ(tree.GetCount(), 5002);
}

}  // namespace
