// Drawing on images and windows, painting through the paint event, and rendering to PNG.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GuiTestSupport.h"

namespace {

using toolkit_test::GuiTest;
using toolkit_test::MakePng;
using toolkit_test::TestResources;

// The pixel checks below compare whole COLORREF values for equality, with no tolerance. That works
// after a round trip through a file because PNG is lossless.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// Adds nothing to GuiTest but a suite name, so all shared setup and teardown comes from the base
// fixture.
class DrawingTest : public GuiTest {};

TEST_F(DrawingTest, BlitCopiesPartOfAStripAndLeavesTheTransparentColourOut) {
    // Has to exist before LoadFromResource is called: the next test makes the same call without
    // one and expects it to fail.
    TestResources resources;
    // A strip of two 4 x 4 icons: red with a magenta corner, then blue.
    resources.AddBitmap(121, MakePng(8, 4, [](int x, int y) {
                            if (x < 4) {
                                return x == 0 && y == 0 ? kMagenta : kRed;
                            }
                            return kBlue;
                        }));
    CMJBitmapImage strip;
    ASSERT_TRUE(strip.LoadFromResource(121));
    EXPECT_EQ(strip.GetWidth(), 8);
    EXPECT_EQ(strip.GetHeight(), 4);

    CMJBitmapImage icon;
    ASSERT_TRUE(icon.CreateCompatible(nullptr, 4, 4));
    {
        // The block ends both DCs before the pixels are read and before strip is selected into
        // another DC further down.
        CMJMemoryDC source;
        CMJMemoryDC target;
        source.SelectBitmap(&strip);
        target.SelectBitmap(&icon);
        // Green appears nowhere in the strip, so a green pixel afterwards can only be one that the
        // blit skipped.
        target.FillSolidRect(RECT{0, 0, 4, 4}, RGB(0, 255, 0));
        ASSERT_TRUE(target.Blit(0, 0, 4, 4, &source, 0, 0, kMagenta));
    }
    EXPECT_EQ(icon.GetPixel(0, 0), RGB(0, 255, 0));  // transparent: background stays
    EXPECT_EQ(icon.GetPixel(1, 0), kRed);
    EXPECT_EQ(icon.GetPixel(3, 3), kRed);

    CMJBitmapImage second;
    ASSERT_TRUE(second.CreateCompatible(nullptr, 4, 4));
    {
        CMJMemoryDC source;
        CMJMemoryDC target;
        source.SelectBitmap(&strip);
        target.SelectBitmap(&second);
        // Source x 4 starts at the second icon, and no transparent colour is passed. Target pixel
        // (2, 2) therefore comes from strip pixel (6, 2), which is blue.
        ASSERT_TRUE(target.Blit(0, 0, 4, 4, &source, 4, 0));
    }
    EXPECT_EQ(second.GetPixel(2, 2), kBlue);
}

TEST_F(DrawingTest, LoadingFailsWithoutTheResourceOrWithGarbage) {
    CMJBitmapImage image;
    // The test above registers the same id, so when both run in one process this also checks that
    // its registration ended with it.
    EXPECT_FALSE(image.LoadFromResource(121));  // no provider
    TestResources resources;
    // Here the resource is found but its four bytes are no image, so the failure comes from
    // decoding and must leave image unloaded.
    resources.AddBitmap(5, {1, 2, 3, 4});
    EXPECT_FALSE(image.LoadFromResource(5));
    EXPECT_FALSE(image.IsLoaded());
    EXPECT_EQ(MJCreateBitmapFromImageData(nullptr, 0), nullptr);
    const std::vector<BYTE> png = MakePng(3, 2, [](int, int) { return kRed; });
    HBITMAP bitmap = MJCreateBitmapFromImageData(png.data(), png.size());
    ASSERT_NE(bitmap, nullptr);
    SIZE size;
    ASSERT_TRUE(MJGetBitmapSize(bitmap, &size));
    EXPECT_EQ(size.cx, 3);
    EXPECT_EQ(size.cy, 2);
    // Truncated data is refused, not read past its end.
    EXPECT_EQ(MJCreateBitmapFromImageData(png.data(), png.size() / 2), nullptr);
    // The caller owns a bitmap made from image data and has to delete it. The size query must then
    // refuse the old handle.
    MJDeleteBitmap(bitmap);
    EXPECT_FALSE(MJGetBitmapSize(bitmap, &size));
}

TEST_F(DrawingTest, LinesLeaveTheEndPointOutAndPensAreRestored) {
    CMJBitmapImage image;
    ASSERT_TRUE(image.CreateCompatible(nullptr, 10, 10));
    CMJMemoryDC dc;
    dc.SelectBitmap(&image);
    CMJPen red(MJPEN_SOLID, 1, kRed);
    // SelectPen returns the pen it replaces, which is the only way this test gets hold of the
    // original pen to put it back.
    HPEN previous = dc.SelectPen(&red);
    // Colours x 0 to 4 of row 0 and leaves (5, 0) alone. The vertical line likewise colours y 2 to
    // 5 of column 0 and leaves (0, 6).
    dc.DrawLine(0, 0, 5, 0);
    dc.DrawLine(0, 2, 0, 6);
    // Selecting the old pen hands back the red one, which proves red was in use. It also matters
    // for lifetime: red is declared after dc and destroyed before it, so dc should not still hold
    // it then.
    EXPECT_EQ(dc.SelectPen(previous), red.GetHandle());
    EXPECT_EQ(image.GetPixel(0, 0), kRed);
    EXPECT_EQ(image.GetPixel(4, 0), kRed);
    // Black is what an untouched pixel of a new compatible bitmap is expected to hold, so this
    // shows that the end point was not drawn.
    EXPECT_EQ(image.GetPixel(5, 0), RGB(0, 0, 0));
    EXPECT_EQ(image.GetPixel(0, 5), kRed);
    EXPECT_EQ(image.GetPixel(0, 6), RGB(0, 0, 0));
}

TEST_F(DrawingTest, TextExtentGrowsWithTheTextAndTheFont) {
    CMJScreenDC dc;
    const SIZE empty = dc.GetTextExtent("");
    const SIZE shortText = dc.GetTextExtent("Music");
    const SIZE longText = dc.GetTextExtent("Music and more music");
    EXPECT_EQ(empty.cx, 0);
    EXPECT_GT(shortText.cx, 0);
    EXPECT_GT(longText.cx, shortText.cx);
    CMJFont big(nullptr, 30);
    // The earlier extents were taken before this selection, so shortText serves as the default
    // font's baseline. Height is compared here because the string is the same.
    dc.SelectFont(&big);
    EXPECT_GT(dc.GetTextExtent("Music").cy, shortText.cy);
}

TEST_F(DrawingTest, SystemObjectsExist) {
    ASSERT_NE(CMJDrawHelper::GetControlsFont(), nullptr);
    // Two calls must give the same pointer: the font is a shared object, not one made for each
    // caller to delete.
    EXPECT_EQ(CMJDrawHelper::GetControlsFont(), CMJDrawHelper::GetControlsFont());
    EXPECT_EQ(CMJDrawHelper::Get3dFaceBrush()->GetColor(), CMJDrawHelper::Get3dFaceColor());
    // CMJColor takes an index here but an RGB value in PaintedFrame below. Index 15 must resolve
    // to the same colour as the helper's 3D face colour.
    EXPECT_EQ(CMJColor(15).GetColorRef(), CMJDrawHelper::Get3dFaceColor());
    EXPECT_NE(CMJDrawHelper::Get3dShadowPen()->GetColor(),
              CMJDrawHelper::Get3dHighlightPen()->GetColor());
    EXPECT_NE(CMJDrawHelper::GetMenuBrush(), nullptr);
    EXPECT_NE(CMJDrawHelper::GetWindowBrush(), nullptr);
}

// A frame that paints its client area in halves, as the panel frame paints its background.
class PaintedFrame : public CMJFrame {
public:
    // Paints the upper half through a CMJPaintDC and the lower half through the HDC carried in the
    // event's first parameter, so a correct picture needs both routes to reach the same surface.
    // Returning TRUE ends the handling of the paint; other events go on to CMJFrame.
    BOOL OnEvent(CMJEvent& e) override {
        if (e.GetType() == MJEVENT_WINDOW && e.GetCode() == MJCODE_WINDOW_PAINT) {
            ++paints;
            CMJPaintDC dc(this);
            RECT client;
            GetClientRect(&client);
            // The braces are needed: with parentheses, this would parse as the declaration of a
            // function named red that takes a CMJColor.
            CMJBrush red{CMJColor(kRed)};
            CMJBrush blue(kBlue);
            // FillRect leaves out the right and bottom edges, so the halves meet without gap or
            // overlap. With a client height of 40, red covers rows 0 to 19 and blue rows 20 to 39.
            dc.FillRect(RECT{0, 0, client.right, client.bottom / 2}, &red);
            CMJDC fromEvent(reinterpret_cast<HDC>(e.GetParam1()));
            fromEvent.FillRect(RECT{0, client.bottom / 2, client.right, client.bottom}, &blue);
            return TRUE;
        }
        return CMJFrame::OnEvent(e);
    }
    // Counts paint events. Tests should only ask for more than zero, as showing and rendering may
    // each cause a paint.
    int paints = 0;
};

// Binary mode keeps the PNG bytes free of newline translation. A file that cannot be opened gives
// an empty vector and no error here.
std::vector<BYTE> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

TEST_F(DrawingTest, WindowRenderedToPngShowsWhatItsPaintHandlerDrew) {
    PaintedFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, "paint", 0, 0, 0, 40, 40));
    frame.Show(TRUE);
    const std::string path = ::testing::TempDir() + "toolkit_paint.png";
    ASSERT_TRUE(MJRenderWindowToPng(&frame, path.c_str()));
    EXPECT_GT(frame.paints, 0);
    const std::vector<BYTE> png = ReadFile(path);
    CMJBitmapImage image;
    ASSERT_TRUE(image.LoadFromData(png.data(), png.size()));
    // With style 0 the image is as wide as the frame was created, so client coordinates can be
    // used directly as image coordinates.
    ASSERT_EQ(image.GetWidth(), 40);
    EXPECT_EQ(image.GetPixel(20, 5), kRed);
    EXPECT_EQ(image.GetPixel(20, 35), kBlue);
    std::remove(path.c_str());
    EXPECT_FALSE(MJRenderWindowToPng(nullptr, path.c_str()));
}

TEST_F(DrawingTest, ClientDrawingOutsidePaintIsKeptUntilTheNextPaint) {
    PaintedFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, "client", 0, 0, 0, 40, 40));
    frame.Show(TRUE);
    const std::string path = ::testing::TempDir() + "toolkit_client.png";
    // This first render gets the initial paint done. Were it still pending, it could run after the
    // green square is drawn and cover it.
    ASSERT_TRUE(MJRenderWindowToPng(&frame, path.c_str()));
    {
        CMJClientDC dc(&frame);
        dc.FillSolidRect(RECT{0, 0, 10, 10}, RGB(0, 255, 0));
    }
    ASSERT_TRUE(MJRenderWindowToPng(&frame, path.c_str()));
    std::vector<BYTE> png = ReadFile(path);
    CMJBitmapImage image;
    ASSERT_TRUE(image.LoadFromData(png.data(), png.size()));
    EXPECT_EQ(image.GetPixel(5, 5), RGB(0, 255, 0));
    EXPECT_EQ(image.GetPixel(20, 5), kRed);
    // Marks the client area for repainting, so the next render runs the paint handler again. Its
    // red half covers (5, 5), where the green was.
    frame.Invalidate();
    ASSERT_TRUE(MJRenderWindowToPng(&frame, path.c_str()));
    png = ReadFile(path);
    ASSERT_TRUE(image.LoadFromData(png.data(), png.size()));
    EXPECT_EQ(image.GetPixel(5, 5), kRed);  // repainted over
    std::remove(path.c_str());
}

TEST_F(DrawingTest, WindowRenderedWithItsPopupsShowsThemAtTheirScreenPlaces) {
    PaintedFrame window;  // red above, blue below
    ASSERT_TRUE(window.Create(nullptr, "base", 0, 100, 100, 60, 60));
    window.Show(TRUE);
    PaintedFrame popup;
    ASSERT_TRUE(popup.Create(&window, "", MJFRAME_POPUP | MJFRAME_OWNED, 140, 90, 40, 40));
    popup.Show(TRUE);
    // Created but never shown, so it must not count towards the picture. If it did, its place at
    // (0, 0) would stretch the image to 180 x 160 and fail the size checks.
    PaintedFrame hidden;
    ASSERT_TRUE(hidden.Create(&window, "", MJFRAME_POPUP | MJFRAME_OWNED, 0, 0, 30, 30));

    const std::string path = ::testing::TempDir() + "toolkit_popups.png";
    ASSERT_TRUE(MJRenderWindowWithPopupsToPng(&window, path.c_str()));
    const std::vector<BYTE> png = ReadFile(path);
    CMJBitmapImage image;
    ASSERT_TRUE(image.LoadFromData(png.data(), png.size()));
    // From (100, 90) to (180, 160): the popup reaches 10 above and 20 right of the window.
    ASSERT_EQ(image.GetWidth(), 80);
    ASSERT_EQ(image.GetHeight(), 70);
    // Image (5, 15) is screen (105, 105), since the image starts at (100, 90). That is (5, 5)
    // inside the window, within its red rows 0 to 29.
    EXPECT_EQ(image.GetPixel(5, 15), kRed);    // the window's top half
    EXPECT_EQ(image.GetPixel(5, 65), kBlue);   // the window's bottom half
    EXPECT_EQ(image.GetPixel(45, 5), kRed);    // the popup's top half
    EXPECT_EQ(image.GetPixel(50, 45), kBlue);  // the popup's bottom half, over the window
    EXPECT_EQ(image.GetPixel(5, 5), RGB(255, 255, 255));  // covered by neither
    std::remove(path.c_str());
    EXPECT_FALSE(MJRenderWindowWithPopupsToPng(nullptr, path.c_str()));
}

TEST_F(DrawingTest, WindowRenderedWithAnOpenMenuShowsItAtItsScreenPoint) {
    PaintedFrame window;  // red above, blue below
    ASSERT_TRUE(window.Create(nullptr, "base", 0, 100, 100, 60, 60));
    window.Show(TRUE);
    CMJMenu menu;
    ASSERT_TRUE(menu.CreatePopup());
    menu.AppendItem(-1, 1, "&Organize Favorites...");
    const std::string path = ::testing::TempDir() + "toolkit_menu_over.png";
    ASSERT_TRUE(MJRenderWindowWithMenuToPng(&window, &menu, 130, 150, path.c_str()));
    const std::vector<BYTE> png = ReadFile(path);
    CMJBitmapImage image;
    ASSERT_TRUE(image.LoadFromData(png.data(), png.size()));
    // The menu hangs from (30, 50) of the window, wider and taller than what is left of it.
    EXPECT_GT(image.GetWidth(), 90);
    EXPECT_GT(image.GetHeight(), 60);
    EXPECT_EQ(image.GetPixel(5, 15), kRed);
    EXPECT_EQ(image.GetPixel(5, 55), kBlue);
    // Two pixels in from the menu's corner at (30, 50). Without the menu this spot would be blue,
    // as the window's lower half starts at row 30.
    const COLORREF inMenu = image.GetPixel(32, 52);
    EXPECT_NE(inMenu, kBlue);
    EXPECT_NE(inMenu, kRed);
    EXPECT_EQ(image.GetPixel(5, image.GetHeight() - 2), RGB(255, 255, 255));  // below the window
    std::remove(path.c_str());
    // CreatePopup is never called on this menu, so the render must fail even though the window and
    // path are usable.
    CMJMenu never;
    EXPECT_FALSE(MJRenderWindowWithMenuToPng(&window, &never, 0, 0, path.c_str()));
}

// Records each window event's code and the position in each move event, then mostly lets CMJFrame
// handle them. Two cases stop here with TRUE: the size limits query, so that the values written
// stay as they are, and the close event.
class TrackingFrame : public CMJFrame {
public:
    BOOL OnEvent(CMJEvent& e) override {
        if (e.GetType() == MJEVENT_MESSAGE && e.GetCode() == WM_GETMINMAXINFO) {
            // The second parameter carries the address of the caller's MINMAXINFO, so writing
            // through it is how the answer is returned.
            auto* info = reinterpret_cast<MINMAXINFO*>(e.GetParam2());
            info->ptMinTrackSize = {0, 0};
            info->ptMaxTrackSize = {5000, 5000};
            asked = true;
            return TRUE;
        }
        if (e.GetType() == MJEVENT_WINDOW) {
            codes.push_back(e.GetCode());
            if (e.GetCode() == MJCODE_WINDOW_MOVED) {
                moves.push_back(
                    POINT{static_cast<LONG>(e.GetParam1()), static_cast<LONG>(e.GetParam2())});
            }
            if (e.GetCode() == MJCODE_WINDOW_CLOSE) {
                return TRUE;  // handled: the frame stays
            }
        }
        return CMJFrame::OnEvent(e);
    }
    bool asked = false;
    std::vector<DWORD> codes;
    std::vector<POINT> moves;
};

TEST_F(DrawingTest, FrameEventsAndOuterSize) {
    TrackingFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, "My Favorites", 0x80001, 30, 40, 200, 250));
    // Checked straight after Create, so the size limits query has to reach the override while the
    // frame is still being created.
    EXPECT_TRUE(frame.asked);
    SIZE decoration;
    CMJSystemInfo::GetFrameSize(&decoration, 0x80001);
    SIZE outer;
    frame.GetSize(&outer);
    EXPECT_EQ(outer.cx, 200);
    EXPECT_EQ(outer.cy, 250);
    RECT client;
    frame.GetClientRect(&client);
    // The size given to Create is the outer one, so the client area is what remains after the
    // decoration for the same style is taken off.
    EXPECT_EQ(client.right, 200 - decoration.cx);
    EXPECT_EQ(client.bottom, 250 - decoration.cy);
    frame.Show(TRUE);
    MJAutoActivate(&frame, FALSE);
    frame.Move(60, 70);
    // Events may still be queued after Move, so they are delivered before codes is searched. The
    // loop asks only that each code occurs, not in which order or how often.
    MJGuiProcessPendingEvents();
    for (DWORD code : {MJCODE_WINDOW_SHOWN, MJCODE_WINDOW_ACTIVATION, MJCODE_WINDOW_MOVED}) {
        EXPECT_NE(std::find(frame.codes.begin(), frame.codes.end(), code), frame.codes.end())
            << code;
    }
}

// The first move event comes while the window is being shown: it must already carry the
// position the frame was created at, as every later one carries where it was moved to.
TEST_F(DrawingTest, MoveEventsCarryTheFramesScreenPosition) {
    CMJFrame owner;
    ASSERT_TRUE(owner.Create(nullptr, "Player", 0, 300, 200, 400, 300));
    owner.Show(TRUE);
    TrackingFrame frame;
    // The position is in screen coordinates despite the owner. Measured from the owner at (300,
    // 200), it would be (200, 200), and the checks on the first move would fail.
    ASSERT_TRUE(frame.Create(&owner, "My Favorites", 0x80001, 500, 400, 200, 250));
    frame.Show(TRUE);
    // Delivers the events of showing before the frame is moved, so that the first recorded move
    // belongs to the creation position and the last to (620, 450).
    MJGuiProcessPendingEvents();
    frame.Move(620, 450);
    MJGuiProcessPendingEvents();
    ASSERT_FALSE(frame.moves.empty());
    EXPECT_EQ(500, frame.moves.front().x);
    EXPECT_EQ(400, frame.moves.front().y);
    EXPECT_EQ(620, frame.moves.back().x);
    EXPECT_EQ(450, frame.moves.back().y);
    POINT at;
    frame.GetPosition(&at);
    EXPECT_EQ(620, at.x);
    EXPECT_EQ(450, at.y);
}

TEST_F(DrawingTest, ScreenMappingFactorsCanBeFixedByTests) {
    CMJSystemInfo::SetScreenMappingFactors(150, 120);
    int h = 0;
    int v = 0;
    CMJSystemInfo::GetScreenMappingFactors(&h, &v);
    EXPECT_EQ(h, 150);
    EXPECT_EQ(v, 120);
    // Zeros lift the fixed factors, which are static and would otherwise carry over into later
    // tests. The real ones depend on the display, so they need only be positive.
    CMJSystemInfo::SetScreenMappingFactors(0, 0);
    CMJSystemInfo::GetScreenMappingFactors(&h, &v);
    EXPECT_GT(h, 0);
    EXPECT_GT(v, 0);
}

TEST_F(DrawingTest, MenusKeepItemsIdsTextsAndDefaults) {
    CMJMenu menu;
    ASSERT_TRUE(menu.CreatePopup());
    // A menu that already exists refuses to be created again.
    EXPECT_FALSE(menu.CreatePopup());
    menu.AppendItem(-1, 2003, "&Play Favorite");
    menu.AppendSeparator(-1);
    menu.AppendItem(-1, 2001, "&Add");
    // Position -1 appends, while 0 inserts at the front. The order becomes 2000, 2003, separator,
    // 2001, which puts the separator at index 2.
    menu.AppendItem(0, 2000, "&First");
    EXPECT_EQ(menu.GetItemCount(), 4);
    EXPECT_EQ(menu.GetItemId(0), 2000);
    EXPECT_EQ(menu.GetItemId(2), 0);  // separator
    // An index past the end gives -1, which keeps it distinct from the 0 of a separator.
    EXPECT_EQ(menu.GetItemId(9), -1);
    ASSERT_TRUE(menu.SetItemText(2003, "&Collapse Folder"));
    // From here the item answers only to 2016 and keeps its new text. Looking up 2003 must fail,
    // as the later SetItemText shows.
    ASSERT_TRUE(menu.SetItemId(2003, 2016));
    char text[32];
    menu.GetItemText(2016, text, sizeof text);
    EXPECT_STREQ(text, "&Collapse Folder");
    EXPECT_FALSE(menu.SetItemText(2003, "gone"));
    menu.EnableItem(2001, FALSE);
    EXPECT_FALSE(menu.IsItemEnabled(2001));
    menu.SetDefaultItem(2016, TRUE);
    EXPECT_EQ(menu.GetDefaultItem(), 2016u);
    EXPECT_EQ(CMJMenu::FromHandle(menu.GetHandle()), &menu);
    // The prepared answer serves one menu only: the first tracking call returns 2016 and uses it
    // up, and the second finds none.
    MJAutomationOnNextMenu(2016);
    EXPECT_EQ(MJTrackPopupMenu(menu.GetHandle(), 0, 0, nullptr), 2016u);
    EXPECT_EQ(menu.TrackPopup(0, 0, nullptr), 0u);  // headless, unanswered: dismissed
    // Saved before Destroy so that the old handle can still be looked up afterwards, when it must
    // no longer lead to this menu.
    const HMENU handle = menu.GetHandle();
    menu.Destroy();
    EXPECT_EQ(CMJMenu::FromHandle(handle), nullptr);
}

}  // namespace

namespace {

TEST_F(DrawingTest, FrameWithAMenuBarKeepsChildrenBelowIt) {
    CMJMenu file;
    ASSERT_TRUE(file.CreatePopup());
    file.AppendItem(-1, 100, "&Open");
    CMJMenu bar;
    ASSERT_TRUE(bar.CreateMenuBar());
    ASSERT_TRUE(bar.AppendSubMenu(-1, "&File", &file));
    CMJFrame plain;
    CMJFrame withMenu;
    ASSERT_TRUE(plain.Create(nullptr, "plain", 0, 0, 0, 200, 150));
    ASSERT_TRUE(withMenu.Create(nullptr, "menu", 0, 0, 0, 200, 150, &bar));
    withMenu.Show(TRUE);
    CMJButton child;
    // Placed at client (0, 0), so any distance between its screen top and the frame's top is space
    // the frame keeps for the menu bar.
    ASSERT_TRUE(child.Create(1, &withMenu, 0, 0, 50, 20, "child"));
    EXPECT_EQ(child.GetParent(), &withMenu);
    RECT frameRect;
    RECT childRect;
    withMenu.GetScreenRect(&frameRect);
    child.GetScreenRect(&childRect);
    EXPECT_GT(childRect.top, frameRect.top);  // under the menu bar
    RECT client;
    withMenu.GetClientRect(&client);
    POINT origin{0, 0};
    withMenu.ClientToScreen(&origin);
    EXPECT_EQ(origin.y, childRect.top);

    class Observer : public CMJRouter {
    public:
        BOOL OnEvent(CMJEvent& e) override {
            chosen.push_back(static_cast<UINT>(e.GetParam2()));
            return TRUE;
        }
        std::vector<UINT> chosen;
    } observer;
    // The registration filters by event type and code, which is why the observer reads the second
    // parameter as an item id without checking what event it got.
    withMenu.AddObserver(&observer, MJEVENT_CONTROL, MJCODE_MENU_CHOSEN);
    file.AppendItem(-1, 101, "&Close");  // submenus stay live
    EXPECT_TRUE(withMenu.ChooseMenuItem(101));
    // Neither a disabled item nor a frame without a menu may report a choice, so 101 from the
    // first call stays the only id recorded.
    file.EnableItem(100, FALSE);
    EXPECT_FALSE(withMenu.ChooseMenuItem(100));
    EXPECT_FALSE(plain.ChooseMenuItem(101));
    EXPECT_EQ(observer.chosen, (std::vector<UINT>{101}));
}

TEST_F(DrawingTest, ChildWindowPaintsInsideItsParent) {
    class Painted : public CMJChildWindow {
    public:
        BOOL OnEvent(CMJEvent& e) override {
            if (e.GetType() == MJEVENT_WINDOW && e.GetCode() == MJCODE_WINDOW_PAINT) {
                CMJDC dc(reinterpret_cast<HDC>(e.GetParam1()));
                // The fill starts at the child's own origin. Frame pixel (30, 30) is (10, 10) in
                // the child and turns blue, while (5, 5) would be blue only if the DC started at
                // the frame's corner.
                dc.FillSolidRect(RECT{0, 0, 100, 100}, kBlue);
                return TRUE;
            }
            return CMJChildWindow::OnEvent(e);
        }
    } site;
    CMJFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, "host", 0, 0, 0, 60, 60));
    ASSERT_TRUE(site.Create(9, &frame, 20, 20, 20, 20));
    EXPECT_EQ(site.GetParent(), &frame);
    frame.Show(TRUE);
    const std::string path = ::testing::TempDir() + "toolkit_child.png";
    ASSERT_TRUE(MJRenderWindowToPng(&frame, path.c_str()));
    const std::vector<BYTE> png = ReadFile(path);
    CMJBitmapImage image;
    ASSERT_TRUE(image.LoadFromData(png.data(), png.size()));
    EXPECT_EQ(image.GetPixel(30, 30), kBlue);
    EXPECT_NE(image.GetPixel(5, 5), kBlue);
    std::remove(path.c_str());
}

TEST_F(DrawingTest, WindowFontCanBeMeasuredWith) {
    CMJFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, "font", 0, 0, 0, 200, 150));
    CMJListBox list;
    ASSERT_TRUE(list.Create(1, &frame, 0, 0, 100, 100));
    CMJFont big(nullptr, 28);
    list.SetFont(&big);
    // Never gets a font selected, so it measures with the default one and gives the width to beat.
    CMJScreenDC small;
    CMJScreenDC measured;
    // Built from what the list box reports, not from big, so the wider text shows that SetFont's
    // font can be read back and used for measuring.
    CMJFont boxFont(list.GetFont());
    measured.SelectFont(&boxFont);
    EXPECT_GT(measured.GetTextExtent("Favorites").cx, small.GetTextExtent("Favorites").cx);
}

}  // namespace
