// The icon button and the icon grid of the favorite dialog: opening, highlight, choosing, the
// ways it closes without a change, and the close that reaches the dialog through a posted message.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "DialogTestSupport.h"
#include "dialogs/FavoriteDialog.h"
#include "dialogs/IconPicker.h"
#include "dialogs/LoadFavoriteIcon.h"
#include "favorites/Favorite.h"
#include "favorites/FavoritesResources.h"

namespace {

using dialog_test::DialogTest;
using dialog_test::FolderNames;
using dialog_test::ImagePixels;
using dialog_test::Picture;
using dialog_test::StripIconPixels;

// Goes to StripIconPixels when the button's picture is compared. The test of the grid passes the
// menu colour there instead.
constexpr COLORREF kFaceKey = RGB(255, 0, 255);

// The centre of a cell's icon, in the grid's client coordinates.
POINT CellCentre(int cell) {
    // Cells are 22 pixels apart, seven to a row, and a 16 pixel icon starts at 5, so its centre is
    // 8 further on. Cell 23 is column 2 of row 3: x = 5 + 44 + 8 = 57 and y = 5 + 66 + 8 = 79.
    return POINT{5 + 22 * (cell % 7) + 8, 5 + 22 * (cell / 7) + 8};
}

// Every test works inside a running Edit dialog: Run opens it, the script opens the grid with
// OpenGrid, sends it mouse, key or activation events, and reads the outcome from the favorite and
// the icon button. The grid closes in two steps. It first marks itself as closing and posts a
// message, and it goes away only when the test processes the posted messages.
class IconPickerTest : public DialogTest {
protected:
    // Image "5" is the starting value that the tests of closing without a choice expect to find
    // unchanged.
    IconPickerTest() {
        favorite.SetTitle("Morning Jazz");
        favorite.SetFolder("Jazz");
        favorite.url = "http://radio.example/jazz.ram";
        favorite.SetImage("5");
    }

    // Runs the Edit dialog with script; the script gets the dialog and its icon button.
    int Run(const std::function<void(MJAutoDialog&, FavoriteDialog&, CMJImageButton&)>& script) {
        FavoriteDialog dialog(nullptr, &favorite, folders.List(), FavoriteDialog::kEditMode);
        // Capturing by reference is sound because the script runs inside the DoModal call below,
        // while the locals of Run still exist.
        MJAutomationOnNextDialog([&](MJAutoDialog& d) {
            auto* button = static_cast<CMJImageButton*>(d.FindControl(FavoriteDialog::kIconButton));
            ASSERT_NE(button, nullptr);
            script(d, dialog, *button);
            // DoModal returns only once the dialog has ended, so a script that leaves it open is
            // finished with a cancel. A script that already clicked OK keeps its own result.
            if (dialog.IsRunning()) {
                d.Click(IDCANCEL);
            }
        });
        return dialog.DoModal();
    }

    // Returns null when no grid opened. It uses EXPECT because ASSERT needs a void function, so
    // the callers check the pointer themselves.
    IconPicker* OpenGrid(MJAutoDialog& d, FavoriteDialog& dialog) {
        EXPECT_TRUE(d.Click(FavoriteDialog::kIconButton));
        return dialog.OpenPicker();
    }

    FolderNames folders{"Jazz", "Rock"};
    Favorite favorite;
};

TEST(IconPickerHitTest, CellsAre22PixelsApartFrom2) {
    struct Case {
        int x, y, cell;
    };
    // The expected cells follow from (x - 2) / 22 and (y - 2) / 22 in whole numbers. 23 gives 21 /
    // 22 = 0 and 24 gives 1; 155 gives column 6, while 156 gives 7, which is past the last column,
    // so -1. For y, 133 gives row 5 and cell 35, and 134 gives row 6, again -1. At 0 the division
    // -2 / 22 is cut to 0, so the border counts as cell 0, but -30 gives -1 and is outside.
    const Case cases[] = {
        {2, 2, 0},    {23, 23, 0},    {24, 2, 1},   {155, 2, 6},  {156, 2, -1}, {2, 24, 7},
        {2, 133, 35}, {155, 133, 41}, {2, 134, -1}, {-30, 5, -1}, {0, 0, 0},  // rounds toward zero
        {5, -30, -1}, {161, 139, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IconPicker::CellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
    }
}

TEST_F(IconPickerTest, TheIconButtonShowsTheFavoritesIcon) {
    Run([](MJAutoDialog& d, FavoriteDialog&, CMJImageButton& button) {
        EXPECT_TRUE(d.IsItemVisible(FavoriteDialog::kIconButton));
        EXPECT_FALSE(button.IsPushed());
        EXPECT_EQ(ImagePixels(button.GetButtonImage()), StripIconPixels(5, kFaceKey));
    });
}

// Text without a leading number counts as icon 0, so the button still shows a picture.
TEST_F(IconPickerTest, ANonNumericImageShowsIconZero) {
    favorite.SetImage("abc");
    Run([](MJAutoDialog&, FavoriteDialog&, CMJImageButton& button) {
        EXPECT_EQ(ImagePixels(button.GetButtonImage()), StripIconPixels(0, kFaceKey));
    });
}

TEST_F(IconPickerTest, OpensRightAlignedBelowThePushedButton) {
    Run([this](MJAutoDialog& d, FavoriteDialog& dialog, CMJImageButton& button) {
        IconPicker* picker = OpenGrid(d, dialog);
        ASSERT_NE(picker, nullptr);
        EXPECT_TRUE(button.IsPushed());
        EXPECT_TRUE(picker->IsShown());
        RECT b{}, p{};
        button.GetScreenRect(&b);
        picker->GetScreenRect(&p);
        EXPECT_EQ(p.right, b.right);
        EXPECT_EQ(p.top, b.bottom);
        EXPECT_EQ(p.right - p.left, IconPicker::kWidth);
        EXPECT_EQ(p.bottom - p.top, IconPicker::kHeight);
        // Nothing is highlighted on opening, not even the favorite's current icon. The first mouse
        // move over a cell sets the highlight.
        EXPECT_EQ(picker->HighlightedCell(), -1);
    });
}

// The second click must neither open another grid nor start closing this one, so the same pointer
// comes back and the button stays pushed.
TEST_F(IconPickerTest, ClickingTheButtonAgainWhileOpenDoesNothing) {
    Run([this](MJAutoDialog& d, FavoriteDialog& dialog, CMJImageButton& button) {
        IconPicker* picker = OpenGrid(d, dialog);
        ASSERT_NE(picker, nullptr);
        EXPECT_TRUE(d.Click(FavoriteDialog::kIconButton));
        EXPECT_EQ(dialog.OpenPicker(), picker);
        EXPECT_TRUE(button.IsPushed());
        EXPECT_FALSE(picker->IsClosing());
    });
}

// The choice takes effect at once: the release stores the number, repaints the button and lets it
// come up. Only the removal of the grid waits for the posted message.
TEST_F(IconPickerTest, ReleaseOverACellStoresItAndClosesThroughThePostedMessage) {
    Run([this](MJAutoDialog& d, FavoriteDialog& dialog, CMJImageButton& button) {
        IconPicker* picker = OpenGrid(d, dialog);
        ASSERT_NE(picker, nullptr);
        const POINT p = CellCentre(23);
        EXPECT_TRUE(MJAutoMouse(picker, MJMouseMove, p.x, p.y));
        EXPECT_TRUE(MJAutoMouse(picker, MJMouseUp, p.x, p.y));
        EXPECT_STREQ(favorite.image, "23");
        EXPECT_EQ(ImagePixels(button.GetButtonImage()), StripIconPixels(23, kFaceKey));
        EXPECT_FALSE(button.IsPushed());
        // Freed only once the posted close arrives, after its own handling returned.
        EXPECT_EQ(dialog.OpenPicker(), picker);
        EXPECT_TRUE(picker->IsClosing());
        // Exactly one close is posted. Until it is processed the picker pointer stays valid, which
        // is why the checks above may still use it.
        EXPECT_EQ(MJTestPendingPostedMessages(), 1);
        MJTestProcessPostedMessages();
        EXPECT_EQ(dialog.OpenPicker(), nullptr);
        // A new grid opens after the old one went.
        EXPECT_NE(OpenGrid(d, dialog), nullptr);
    });
}

TEST_F(IconPickerTest, EveryCellCanBeChosen) {
    // Takes the two ends of the first row, the start of the second and the two ends of the last.
    // The favorite is kept between the rounds, so each dialog starts with the icon chosen in the
    // one before.
    for (int cell : {0, 6, 7, 35, 41}) {
        Run([this, cell](MJAutoDialog& d, FavoriteDialog& dialog, CMJImageButton&) {
            IconPicker* picker = OpenGrid(d, dialog);
            ASSERT_NE(picker, nullptr);
            const POINT p = CellCentre(cell);
            // No mouse move comes first, so the release must find the cell from its own position
            // and not from the highlight.
            MJAutoMouse(picker, MJMouseUp, p.x, p.y);
            MJTestProcessPostedMessages();
            EXPECT_EQ(dialog.OpenPicker(), nullptr);
            d.Click(IDOK);
        });
        EXPECT_EQ(std::string(favorite.image.Text()), std::to_string(cell));
    }
}

// One way to close the grid without choosing. PrintTo makes GoogleTest show the name in its
// messages, as a std::function has no readable form.
struct CloseCase {
    const char* name;
    std::function<void(IconPicker*)> close;
    friend void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }
};

// Adds a parameter to the existing fixture, so Run and OpenGrid work in the TEST_P as they do in
// the TEST_F cases.
class IconPickerCloses : public IconPickerTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(IconPickerCloses, WithoutChangingTheIcon) {
    Run([this](MJAutoDialog& d, FavoriteDialog& dialog, CMJImageButton& button) {
        IconPicker* picker = OpenGrid(d, dialog);
        ASSERT_NE(picker, nullptr);
        // Cell 12 is highlighted before the close, which shows that a highlight alone never
        // becomes the choice.
        const POINT p = CellCentre(12);
        MJAutoMouse(picker, MJMouseMove, p.x, p.y);
        GetParam().close(picker);
        EXPECT_TRUE(picker->IsClosing());
        EXPECT_FALSE(button.IsPushed());
        MJTestProcessPostedMessages();
        EXPECT_EQ(dialog.OpenPicker(), nullptr);
        EXPECT_STREQ(favorite.image, "5");
        EXPECT_EQ(ImagePixels(button.GetButtonImage()), StripIconPixels(5, kFaceKey));
    });
}

// 27 is the Escape key, and the activation with FALSE stands for a click outside the grid. The
// last function turns the case name into the end of the test name, so it may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, IconPickerCloses,
    ::testing::Values(CloseCase{"Escape", [](IconPicker* p) { MJAutoKey(p, 27); }},
                      CloseCase{"ClickOutside", [](IconPicker* p) { MJAutoActivate(p, FALSE); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IconPickerTest, OtherKeysAndReleasesOutsideTheGridKeepItOpen) {
    Run([this](MJAutoDialog& d, FavoriteDialog& dialog, CMJImageButton&) {
        IconPicker* picker = OpenGrid(d, dialog);
        ASSERT_NE(picker, nullptr);
        MJAutoKey(picker, 'A');
        // (158 - 2) / 22 = 7 is past the last column, so this release hits no cell and must
        // neither choose nor close.
        MJAutoMouse(picker, MJMouseUp, 158, 137);
        MJAutoActivate(picker, TRUE);
        EXPECT_FALSE(picker->IsClosing());
        EXPECT_EQ(MJTestPendingPostedMessages(), 0);
        EXPECT_STREQ(favorite.image, "5");
    });
}

// Moves the highlight from cell 3 to cell 4 and reads the pixels of a rendered picture each time,
// to see both that the new frame is drawn and that the old one is gone.
TEST_F(IconPickerTest, TheMouseMovesTheHighlightFrame) {
    Run([this](MJAutoDialog& d, FavoriteDialog& dialog, CMJImageButton&) {
        IconPicker* picker = OpenGrid(d, dialog);
        ASSERT_NE(picker, nullptr);
        const POINT p3 = CellCentre(3);
        MJAutoMouse(picker, MJMouseMove, p3.x, p3.y);
        EXPECT_EQ(picker->HighlightedCell(), 3);
        MJAutoMouse(picker, MJMouseMove, 159, 138);  // outside the grid: no change
        EXPECT_EQ(picker->HighlightedCell(), 3);

        const std::string path = dialog_test::PicturePath("picker-highlight-test.png");
        ASSERT_TRUE(MJRenderWindowToPng(picker, path.c_str()));
        Picture shot(path);
        ASSERT_TRUE(shot.IsLoaded());
        const COLORREF shadow = CMJDrawHelper::Get3dShadowPen()->GetColor();
        const COLORREF light = CMJDrawHelper::Get3dHighlightPen()->GetColor();
        const COLORREF menu = CMJDrawHelper::GetMenuBrush()->GetColor();
        // For cell 3 this gives left = 68, top = 2, right = 90 and bottom = 24. The right line
        // falls on x = 90, which is also the left edge of cell 4, so neighbouring cells share a
        // line.
        const int left = 2 + 22 * 3, top = 2, right = left + 22, bottom = top + 22;
        // The frame looks sunken: shadow on the left and top, light on the right and bottom. The
        // points lie 10 pixels along each side, away from the corners.
        EXPECT_EQ(shot.Pixel(left, top + 10), shadow);
        EXPECT_EQ(shot.Pixel(left + 10, top), shadow);
        EXPECT_EQ(shot.Pixel(right, top + 10), light);
        EXPECT_EQ(shot.Pixel(left + 10, bottom), light);
        EXPECT_EQ(shot.Pixel(left - 22, top + 10), menu);  // cell 2 has no frame

        const POINT p4 = CellCentre(4);
        MJAutoMouse(picker, MJMouseMove, p4.x, p4.y);
        EXPECT_EQ(picker->HighlightedCell(), 4);
        ASSERT_TRUE(MJRenderWindowToPng(picker, path.c_str()));
        Picture moved(path);
        // The left and bottom lines of cell 3 must be back to the menu colour, or the old frame
        // would stay visible beside the new one.
        EXPECT_EQ(moved.Pixel(left, top + 10), menu);
        EXPECT_EQ(moved.Pixel(left + 10, bottom), menu);
        EXPECT_EQ(moved.Pixel(right, top + 10), shadow);  // now the left edge of cell 4
        EXPECT_STREQ(favorite.image, "5");
    });
}

TEST_F(IconPickerTest, TheGridShowsTheStripsFirst42Icons) {
    Run([this](MJAutoDialog& d, FavoriteDialog& dialog, CMJImageButton&) {
        IconPicker* picker = OpenGrid(d, dialog);
        ASSERT_NE(picker, nullptr);
        const std::string path = dialog_test::PicturePath("picker-cells-test.png");
        ASSERT_TRUE(MJRenderWindowToPng(picker, path.c_str()));
        Picture shot(path);
        ASSERT_TRUE(shot.IsLoaded());
        EXPECT_EQ(shot.Width(), IconPicker::kWidth);
        EXPECT_EQ(shot.Height(), IconPicker::kHeight);
        const COLORREF menu = CMJDrawHelper::GetMenuBrush()->GetColor();
        // Collects the pictures to show that all 42 differ. Without this the comparison could also
        // pass if every cell had the same picture.
        std::set<std::vector<COLORREF>> distinct;
        for (int cell = 0; cell < 42; ++cell) {
            // Reads only the 16 by 16 icon inside the cell, without the frame. For cell 41, column
            // 6 of row 5, the block starts at (137, 115).
            const std::vector<COLORREF> shown =
                shot.Block(5 + 22 * (cell % 7), 5 + 22 * (cell / 7), 16, 16);
            EXPECT_EQ(shown, StripIconPixels(cell, menu)) << "cell " << cell;
            distinct.insert(shown);
        }
        EXPECT_EQ(distinct.size(), 42u);
        EXPECT_EQ(shot.Pixel(1, 1), menu);
    });
}

TEST_F(IconPickerTest, WithoutTheStripTheCellsAreEmptyButStillChoose) {
    // Set before Run, so the dialog and the grid are both built while the bitmaps cannot be found.
    resources.hideBitmaps = true;
    Run([this](MJAutoDialog& d, FavoriteDialog& dialog, CMJImageButton& button) {
        EXPECT_EQ(button.GetButtonImage(), nullptr);
        IconPicker* picker = OpenGrid(d, dialog);
        ASSERT_NE(picker, nullptr);
        const std::string path = dialog_test::PicturePath("picker-empty-test.png");
        ASSERT_TRUE(MJRenderWindowToPng(picker, path.c_str()));
        Picture shot(path);
        const COLORREF menu = CMJDrawHelper::GetMenuBrush()->GetColor();
        // A block of 16 by 16 is 256 pixels, all in the menu colour when there is no icon to draw.
        EXPECT_EQ(shot.Block(5, 5, 16, 16), std::vector<COLORREF>(256, menu));
        // The hit test depends on positions alone, so cell 8, with its centre at (35, 35), can
        // still be chosen. The number is stored although the button has no picture to show.
        const POINT p = CellCentre(8);
        MJAutoMouse(picker, MJMouseUp, p.x, p.y);
        EXPECT_STREQ(favorite.image, "8");
        EXPECT_EQ(button.GetButtonImage(), nullptr);
    });
    EXPECT_EQ(LoadFavoriteIcon(0), nullptr);
}

// Ending the dialog takes the grid with it at once, without waiting for a posted close.
TEST_F(IconPickerTest, TheDialogMayEndWhileTheGridIsOpen) {
    const int result = Run([this](MJAutoDialog& d, FavoriteDialog& dialog, CMJImageButton&) {
        ASSERT_NE(OpenGrid(d, dialog), nullptr);
        EXPECT_TRUE(d.Click(IDOK));
        EXPECT_EQ(dialog.OpenPicker(), nullptr);
    });
    EXPECT_EQ(result, IDOK);
    // Any message still waiting is handled now, after the dialog is gone, and must do no harm. The
    // icon stays "5" because no cell was released on.
    MJTestProcessPostedMessages();
    EXPECT_STREQ(favorite.image, "5");
}

// Reading stops at the first character that is not a digit, so "12abc" gives 12. No number at all,
// an empty text and null give 0, while "-3" gives -1 and so does not pass for icon 0.
TEST(FavoriteIconNumber, ReadsTheLeadingDecimalNumber) {
    EXPECT_EQ(FavoriteIconNumber("17"), 17);
    EXPECT_EQ(FavoriteIconNumber(""), 0);
    EXPECT_EQ(FavoriteIconNumber("abc"), 0);
    EXPECT_EQ(FavoriteIconNumber(nullptr), 0);
    EXPECT_EQ(FavoriteIconNumber("12abc"), 12);
    EXPECT_EQ(FavoriteIconNumber("-3"), -1);
}

}  // namespace
