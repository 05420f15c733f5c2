// Trees take the user's mouse and keys with the same notifications as the automation calls: a
// click selects, a double click activates, the expand button and the arrow keys open and close
// folders, Return reports the node; and what the program changes after the tree is shown is
// what the view shows. The input is real input events sent to the widget under the control
// (UserInput.h).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "UserInput.h"

namespace {

using toolkit_test::GuiTest;
using toolkit_test::MakePng;
using toolkit_test::TestResources;
using user_input::Key;

class Observer : public CMJRouter {
public:
    BOOL OnEvent(CMJEvent& e) override {
        if (e.GetType() == 0x80000000) {
            codes.push_back(e.GetCode());
            nodes.push_back(static_cast<DWORD>(e.GetParam2()));
        }
        return FALSE;
    }
    std::vector<DWORD> codes;
    std::vector<DWORD> nodes;
};

class TreeInputTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_TRUE(frame.Create(nullptr, "tree", MJFRAME_CAPTION, 0, 0, 300, 400));
        frame.Show(TRUE);
        ASSERT_TRUE(tree.Create(5201, &frame, 0, 0, 280, 380, 0x10008300, 0x33));
    }
    // The middle of a node's row, a little into its text.
    POINT OnRow(DWORD node) {
        RECT r{};
        EXPECT_TRUE(tree.GetItemRect(node, &r));
        return POINT{r.left + 12, (r.top + r.bottom) / 2};
    }
    std::string Shown(DWORD node) {
        const POINT at = OnRow(node);
        return user_input::TextShownAt(tree, at.x, at.y);
    }
    CMJFrame frame;
    CMJTreeControl tree;
};

TEST_F(TreeInputTest, MouseAndKeysNotifyTheirCodes) {
    Observer observer;
    tree.AddObserver(&observer, 0x80000019);
    const DWORD music = tree.InsertItem(MJ_TREE_ROOT, "Music");
    const DWORD song = tree.InsertItem(music, "Song");
    const DWORD tune = tree.InsertItem(music, "Tune");
    const DWORD news = tree.InsertItem(MJ_TREE_ROOT, "News");
    tree.InsertItem(news, "Morning");

    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<DWORD> codes;
        DWORD node;      // of the last notification
        DWORD selected;  // afterwards
        bool musicOpen;
    };
    const std::vector<Step> steps = {
        {"click on the expand button",
         [&] { user_input::ClickTreeExpandButton(tree, "Music"); },
         {8},
         music,
         MJ_TREE_NO_NODE,
         true},
        {"click on a favorite",
         [&] { user_input::ClickTreeNode(tree, "Tune"); },
         {2},
         tune,
         tune,
         true},
        {"double click on a favorite",
         [&] { user_input::DoubleClickTreeNode(tree, "Song"); },
         {2, 1},
         song,
         song,
         true},
        {"Down key", [&] { user_input::PressKey(tree, Key::Down); }, {4}, tune, tune, true},
        {"Return key", [&] { user_input::PressKey(tree, Key::Return); }, {16}, tune, tune, true},
        {"Up key twice, to the folder",
         [&] {
             user_input::PressKey(tree, Key::Up);
             user_input::PressKey(tree, Key::Up);
         },
         {4, 4},
         music,
         music,
         true},
        {"Left key collapses",
         [&] { user_input::PressKey(tree, Key::Left); },
         {8},
         music,
         music,
         false},
        {"Right key expands",
         [&] { user_input::PressKey(tree, Key::Right); },
         {8},
         music,
         music,
         true},
        {"click on the expand button again",
         [&] { user_input::ClickTreeExpandButton(tree, "Music"); },
         {8},
         music,
         music,
         false},
        {"double click on a folder opens it",
         [&] { user_input::DoubleClickTreeNode(tree, "News"); },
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
TEST_F(TreeInputTest, ChangesAfterTheTreeIsShownReachTheView) {
    TestResources resources;
    resources.AddBitmap(122, MakePng(32, 16, [](int x, int) { return RGB(x * 8, 0, 0); }));
    HIMAGELIST list = MJImageListLoad(122, 16, RGB(255, 128, 255));
    tree.SetImageList(list);
    const DWORD music = tree.InsertItem(MJ_TREE_ROOT, "Music", 0);
    const DWORD a = tree.InsertItem(music, "A", 0);
    tree.Expand(music);
    const DWORD b = tree.InsertItem(music, "B", 1);
    const DWORD c = tree.InsertItem(music, "C", 0);
    const DWORD news = tree.InsertItem(MJ_TREE_ROOT, "News", 1);
    EXPECT_EQ(Shown(b), "B");
    EXPECT_EQ(Shown(news), "News");

    tree.SetItemText(a, "Alpha");
    EXPECT_EQ(Shown(a), "Alpha");
    const POINT atA = OnRow(a);
    const long long before = user_input::ImageShownAt(tree, atA.x, atA.y);
    ASSERT_NE(before, 0);
    tree.SetItemImage(a, 1);
    EXPECT_NE(user_input::ImageShownAt(tree, atA.x, atA.y), before);

    ASSERT_TRUE(tree.DeleteItem(b));
    EXPECT_EQ(Shown(c), "C");
    const POINT atC = OnRow(c);
    EXPECT_EQ(tree.HitTest(atC), c);
    EXPECT_EQ(tree.GetNextSiblingItem(a), c);
    EXPECT_EQ(tree.GetNextSiblingItem(c), MJ_TREE_NO_NODE);
    EXPECT_EQ(tree.GetCount(), 4);
    tree.SetImageList(nullptr);
    MJImageListDestroy(list);
}

}  // namespace
