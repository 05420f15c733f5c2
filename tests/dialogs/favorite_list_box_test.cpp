// The favorite list box keeps each item's favorite beside it, in the sorted item order, and takes
// items only with their favorite.
#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "dialogs/FavoriteListBox.h"
#include "favorites/Favorite.h"

namespace {

using dialog_test::DialogTest;

// Owns a frame window, the list inside it and three favorites. The list hands back the very
// addresses it was given, so the tests compare pointers and never look into a favorite.
class FavoriteListBoxTest : public DialogTest {
protected:
    // The base setup must run before a window is created. A failed ASSERT here makes GoogleTest
    // skip the test body, so no test works on a list that has no window.
    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_TRUE(frame.Create(nullptr, "list", 0, 0, 0, 300, 200));
        ASSERT_TRUE(list.Create(1006, &frame, 5, 5, 200, 150, MJWS_VISIBLE | MJLBS_SORT));
    }
    CMJFrame frame;
    FavoriteListBox list;
    Favorite a, b, c;
};

TEST_F(FavoriteListBoxTest, FavoritesFollowTheSortedItems) {
    EXPECT_EQ(list.AddStringWithData("b", &b), 0);
    EXPECT_EQ(list.AddStringWithData("c", &c), 1);
    // "a" sorts first and returns 0, which moves "b" from 0 to 1 and "c" from 1 to 2. The
    // favorites have to shift along with the texts.
    EXPECT_EQ(list.AddStringWithData("a", &a), 0);  // inserted before the others
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.FavoriteAt(0), &a);
    EXPECT_EQ(list.FavoriteAt(1), &b);
    EXPECT_EQ(list.FavoriteAt(2), &c);
    // One past the last item and -1 both give null, so callers may pass a failed selection index.
    EXPECT_EQ(list.FavoriteAt(3), nullptr);
    EXPECT_EQ(list.FavoriteAt(-1), nullptr);
}

// A refused call returns LB_ERR and leaves both the item and its favorite as they were.
TEST_F(FavoriteListBoxTest, PlainAddInsertAndDeleteAreRefused) {
    list.AddStringWithData("b", &b);
    EXPECT_EQ(list.AddString("x"), LB_ERR);
    EXPECT_EQ(list.InsertString(0, "x"), LB_ERR);
    EXPECT_EQ(list.DeleteString(0), LB_ERR);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.FavoriteAt(0), &b);
}

TEST_F(FavoriteListBoxTest, RemoveAllForgetsTheFavoritesToo) {
    list.AddStringWithData("b", &b);
    list.AddStringWithData("a", &a);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.FavoriteCount(), 0);
    // Adding after the clear checks that no old entry is left to push the new favorite away from
    // index 0.
    EXPECT_EQ(list.AddStringWithData("c", &c), 0);
    EXPECT_EQ(list.FavoriteAt(0), &c);
}

}  // namespace
