// The constraint layout keeps the tree filling the area above the buttons, the Add button at
// the bottom left and the Options button at the bottom right as the container changes.
#include <gtest/gtest.h>

#include "GuiTestSupport.h"

namespace {

// Feeds CMJConstraintLayoutMgr a container whose rectangle the test can change and items that
// remember the rectangle they were given, then compares the results with worked-out numbers. Items
// are added with flags and a starting rectangle that belongs to a reference container rectangle.
// ConstrainItems then reads the current container through GetContainerRect and hands new
// rectangles to SetItemRect. The reference has to be settled before the container changes, since
// edges move by the difference between the two. The last test repeats this with a real button.
class Container : public MJLayoutContainer {
public:
    BOOL GetContainerRect(RECT* rect) override {
        *rect = this->rect;
        return valid;
    }
    RECT rect{0, 0, 166, 200};
    // Returned by GetContainerRect; FALSE makes ConstrainItems fail.
    BOOL valid = TRUE;
};

class Item : public MJLayoutItem {
public:
    void SetItemRect(const RECT& r) override {
        rect = r;
        ++moves;
    }
    RECT rect{};
    // Counts the calls, which tells an item that was left alone from one that was moved to the
    // same place.
    int moves = 0;
};

bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct GrowCase {
    const char* name;
    RECT container;
    RECT tree;
    RECT add;
    RECT options;
};

class PanelLayout : public ::testing::TestWithParam<GrowCase> {};

TEST_P(PanelLayout, KeepsTheThreeRules) {
    Container container;
    CMJConstraintLayoutMgr layout(&container);
    layout.SetContainerRect(RECT{0, 0, 166, 200});
    Item tree;
    Item add;
    Item options;
    // With these flags the tree keeps its distance to all four container edges. The other two keep
    // their size: Add holds on to the left and bottom edges, Options to the right and bottom ones.
    layout.AddItem(&tree, 0x1101, RECT{1, 1, 165, 177});
    layout.AddItem(&add, 0x1001, RECT{2, 180, 99, 200});
    layout.AddItem(&options, 0x1010, RECT{111, 180, 166, 200});
    container.rect = GetParam().container;
    ASSERT_TRUE(layout.ConstrainItems());
    EXPECT_TRUE(Same(tree.rect, GetParam().tree));
    EXPECT_TRUE(Same(add.rect, GetParam().add));
    EXPECT_TRUE(Same(options.rect, GetParam().options));
}

// In the 300 x 500 case the tree stays 1 short of the right edge (299) and 23 short of the bottom
// (477), while Options keeps its width of 55 and starts at 245. In the tiny case the tree's bottom
// would be 10 - 23 = -13, above its top, so it stops at 1. The buttons keep their height of 20 and
// so reach above the container, to -10.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PanelLayout,
    ::testing::Values(
        GrowCase{
            "same", {0, 0, 166, 200}, {1, 1, 165, 177}, {2, 180, 99, 200}, {111, 180, 166, 200}},
        GrowCase{"wider_and_taller",
                 {0, 0, 300, 500},
                 {1, 1, 299, 477},
                 {2, 480, 99, 500},
                 {245, 480, 300, 500}},
        GrowCase{"moved_docked_panel",
                 {50, 20, 216, 220},
                 {51, 21, 215, 197},
                 {52, 200, 149, 220},
                 {161, 200, 216, 220}},
        // Too small: nothing gets a negative size.
        GrowCase{"tiny", {0, 0, 10, 10}, {1, 1, 9, 1}, {2, -10, 99, 10}, {-45, -10, 10, 10}}),
    [](const auto& info) { return info.param.name; });

TEST(ConstraintLayout, ReferenceDefaultsToTheContainerAtTheFirstItem) {
    Container container;
    container.rect = {0, 0, 100, 100};
    CMJConstraintLayoutMgr layout(&container);
    Item item;
    // No reference was set, so the 100 x 100 container of this moment becomes it. Growing to 200 x
    // 150 then shifts the item by 100 and 50, from 80, 80 to 180, 130, with its size unchanged.
    layout.AddItem(&item, MJLAYOUT_RIGHT | MJLAYOUT_BOTTOM, RECT{80, 80, 90, 90});
    container.rect = {0, 0, 200, 150};
    layout.ConstrainItems();
    EXPECT_TRUE(Same(item.rect, RECT{180, 130, 190, 140}));
}

TEST(ConstraintLayout, RemoveAllStopsMovingItemsAndNoContainerFails) {
    Container container;
    CMJConstraintLayoutMgr layout(&container);
    Item item;
    layout.AddItem(&item, MJLAYOUT_FILL, RECT{0, 0, 10, 10});
    layout.AddItem(&item, MJLAYOUT_FILL, RECT{0, 0, 10, 10});  // replaced, not doubled
    EXPECT_EQ(layout.GetItemCount(), 1);
    layout.RemoveAll();
    layout.ConstrainItems();
    // Zero moves also shows that AddItem alone does not position an item.
    EXPECT_EQ(item.moves, 0);
    container.valid = FALSE;
    layout.AddItem(&item, MJLAYOUT_FILL, RECT{0, 0, 10, 10});
    EXPECT_FALSE(layout.ConstrainItems());
    CMJConstraintLayoutMgr none(nullptr);
    EXPECT_FALSE(none.ConstrainItems());
}

class LayoutWithWindows : public toolkit_test::GuiTest {};

TEST_F(LayoutWithWindows, WindowItemsFollowTheContainer) {
    CMJFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, "layout", 0, 0, 0, 166, 200));
    CMJButton options;
    // Create takes a width and height while AddItem takes edges: 111 + 55 = 166 and 180 + 20 =
    // 200, so both describe the same place.
    ASSERT_TRUE(options.Create(5202, &frame, 111, 180, 55, 20, "Options"));
    Container container;
    CMJConstraintLayoutMgr layout(&container);
    layout.SetContainerRect(RECT{0, 0, 166, 200});
    MJWindowLayoutItem item(&options);
    layout.AddItem(&item, 0x1010, RECT{111, 180, 166, 200});
    // The fake container does not follow the frame, so both are resized by hand. The layout reads
    // only the container, and the growth of 100 each way moves the button to 211, 280.
    container.rect = {0, 0, 266, 300};
    frame.SetSize(266, 300);
    layout.ConstrainItems();
    RECT r;
    options.GetRect(&r);
    EXPECT_TRUE(Same(r, RECT{211, 280, 266, 300}));
}

}  // namespace
