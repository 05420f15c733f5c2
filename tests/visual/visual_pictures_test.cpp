// Renders the Visual Favorites window offscreen to PNG files, for people to look at: docked in
// a host window (at its default size and larger), floating in its frame, with the Options menu
// open and with a context menu open. The files go to $MJ_VISUAL_PICTURES_DIR when it is set,
// else to the test's temporary directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "PanelHost.h"
#include "favorites/FavoritesResources.h"
#include "support/ByteBuffer.h"
#include "visual/OptionsButtonWrapper.h"
#include "visual/PanelFrame.h"
#include "visual/TreeWrapper.h"
#include "visual/VisualFavoritesWindow.h"

namespace {

namespace fs = std::filesystem;

// Builds a window with sample folders and a clip in the player, brings it into one state per test,
// and writes it to a PNG file in the directory chosen here. Render draws a window and returns the
// file's path, so that two of the tests can load the picture again and check single pixels. The
// other pictures are only written, and a test fails on them only if the drawing does.
// FitHostWindow keeps the frame, the dock window and the shown panel at one size.
fs::path PictureDirectory() {
    const char* dir = std::getenv("MJ_VISUAL_PICTURES_DIR");
    // A variable that is set but empty counts as not set.
    fs::path path = dir != nullptr && dir[0] != '\0'
                        ? fs::path(dir)
                        : fs::path(::testing::TempDir()) / "visual_pictures";
    // Creates missing parent directories too, and accepts a directory that is already there.
    fs::create_directories(path);
    return path;
}

bool LoadPicture(const fs::path& path, CMJBitmapImage& image) {
    std::ifstream in(path, std::ios::binary);
    // The empty braces stand for the end iterator, so the whole file is read. A file that cannot
    // be opened gives an empty vector.
    const std::vector<BYTE> bytes{std::istreambuf_iterator<char>(in), {}};
    return image.LoadFromData(bytes.data(), bytes.size()) != FALSE;
}

class VisualPicturesTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // The site gets only the handle; the font object stays with the fixture. TearDown
        // therefore clears the handle, after the panel has been taken down.
        host.panelSite.font = font.GetHandle();
        manager.Add("Kind of Blue", "Music", "http://m/1", "13");
        manager.Add("Piano Sonatas", "Music", "http://m/2", "37");
        manager.Add("Live at Newport", "Music", "http://m/3", "9");
        manager.Add("Drum Session", "Music", "http://m/4", "38");
        manager.Add("Morning Report", "News", "http://n/1", "34");
        manager.Add("Weather", "News", "http://n/2", "29");
        manager.Add("Jazz FM", "Radio", "http://r/1", "4");
        manager.Add("Talk Radio", "Radio", "http://r/2", "41");
        manager.Add("Concert Film", "Videos", "http://v/1", "1");
        manager.AddFolder("Podcasts");
        host.preferences.values[PREF_EXPANDED_FOLDERS] = "\tMusic";
        host.preferences.values[PREF_CURRENT_FOLDER] = "Music";
        url = ByteBuffer::Create("http://clip", 12);
        url->AddRef();
        host.engine.hasClip = TRUE;
        host.engine.urlBuffer = url;
        // Called before the window is shown, so that the first layout already has this size.
        FitHostWindow(SIZE{166, 200});
        AttachAndShow();
    }
    void TearDown() override {
        host.engine.urlBuffer = nullptr;
        url->Release();
        PanelTest::TearDown();
        host.panelSite.font = nullptr;
    }
    void FitHostWindow(SIZE size) {
        dock->Frame().SetSize(size);
        dock->Dock().SetSize(size);
        // Before the panel is attached it has no tree, and then only the host's windows are sized.
        if (window->Tree() != nullptr) {
            window->SetSize(size);
        }
        ProcessMessages();
    }
    std::string Render(const char* name, CMJWindow* what) {
        const fs::path path = directory / name;
        // A failed drawing is reported but does not stop the test; callers still get the path.
        EXPECT_TRUE(MJRenderWindowToPng(what, path.string().c_str())) << path;
        return path.string();
    }

    const CMJFont font{"DejaVu Sans Condensed", 8};
    const fs::path directory = PictureDirectory();
    IDataBuffer* url = nullptr;
};

TEST_F(VisualPicturesTest, DockedInTheHostWindow) {
    const std::string path = Render("visual_docked.png", &dock->Frame());
    CMJBitmapImage picture;
    ASSERT_TRUE(LoadPicture(path, picture));
    ASSERT_EQ(166, picture.GetWidth());
    ASSERT_EQ(200, picture.GetHeight());
    // The sunken well: shadow at the top and left, highlight at the bottom, the face below.
    EXPECT_EQ(CMJDrawHelper::Get3dShadowPen()->GetColor(), picture.GetPixel(80, 0));
    EXPECT_EQ(CMJDrawHelper::Get3dShadowPen()->GetColor(), picture.GetPixel(0, 100));
    // The well ends at row 177, and row 178 already has the face color. The button row follows
    // from 180 to 199, the bottom of the 200 high picture.
    EXPECT_EQ(CMJDrawHelper::Get3dHighlightPen()->GetColor(), picture.GetPixel(80, 177));
    EXPECT_EQ(CMJDrawHelper::Get3dFaceColor(), picture.GetPixel(80, 178));
    // The Options face is the bitmap's released face, pixel for pixel.
    const MJBitmapResource* bitmap = FindBitmapResource(kBitmapOptionsButton);
    CMJBitmapImage faces;
    // The bitmap holds several faces; the released one is its first 55 by 20 pixels.
    ASSERT_TRUE(faces.LoadFromData(bitmap->png, bitmap->size));
    int differing = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 55; ++x) {
            const COLORREF expected = faces.GetPixel(x, y);
            // The button sits in the lower right corner: 111 + 55 = 166 and 180 + 20 = 200, the
            // size of the picture. Pixels of the color 255, 0, 255 are left out of the comparison.
            if (expected != RGB(255, 0, 255) && picture.GetPixel(111 + x, 180 + y) != expected) {
                ++differing;
            }
        }
    }
    // Counting first gives one failure with the number of wrong pixels, instead of up to 1100
    // separate ones.
    EXPECT_EQ(0, differing);

    FitHostWindow(SIZE{220, 320});
    Render("visual_docked_large.png", &dock->Frame());
}

TEST_F(VisualPicturesTest, DockedOnAScreenThatScalesBy150And120) {
    // The factors are percentages, set before the window is created again so that the new one is
    // laid out with them. The host size follows: 166 * 1.5 = 249 and 200 * 1.2 = 240.
    CMJSystemInfo::SetScreenMappingFactors(150, 120);
    RecreateWindow();
    FitHostWindow(SIZE{249, 240});
    AttachAndShow();
    Render("visual_docked_150x120.png", &dock->Frame());
}

TEST_F(VisualPicturesTest, FloatingInItsFrame) {
    ASSERT_EQ(S_OK, window->Float(POINT{600, 300}));
    window->Show(1);
    ProcessMessages();
    const std::string path = Render("visual_floating.png", window->Frame());
    CMJBitmapImage picture;
    ASSERT_TRUE(LoadPicture(path, picture));
    EXPECT_EQ(CMJDrawHelper::Get3dShadowPen()->GetColor(), picture.GetPixel(80, 0));
    // Puts the panel back into the host window, so that teardown starts from the docked state.
    window->Dock();
}

TEST_F(VisualPicturesTest, TheOptionsMenuOpen) {
    Tree().Tree().SelectItem(FavoriteNode("Jazz FM"));
    // The press brings the menu up to date; it is shown below the button.
    MJAutomationOnNextMenu(0);
    CMJWindow* button = window->OptionsButton()->GetControl();
    MJAutoMouse(button, MJMouseDown, 20, 10);
    MJAutoMouse(button, MJMouseUp, 20, 10);
    // The button is 20 high, so this is its lower left corner, where the menu is drawn.
    POINT below{0, 20};
    button->ClientToScreen(&below);
    const fs::path path = directory / "visual_options_menu.png";
    EXPECT_TRUE(MJRenderWindowWithMenuToPng(&dock->Frame(),
                                            window->OptionsButton()->Button().GetPopupMenu(),
                                            below.x, below.y, path.string().c_str()));
}

TEST_F(VisualPicturesTest, AContextMenuOpen) {
    CMJTreeControl& tree = Tree().Tree();
    RECT r;
    ASSERT_TRUE(tree.GetItemRect(FavoriteNode("Piano Sonatas"), &r));
    POINT at{r.left + 30, (r.top + r.bottom) / 2};
    tree.ClientToScreen(&at);
    HMENU menu = nullptr;
    ASSERT_EQ(1, window->GetContextMenu(&at, &menu));
    const fs::path path = directory / "visual_context_menu.png";
    // Drawn before the second request below, which writes its handle into the same variable.
    EXPECT_TRUE(MJRenderWindowWithMenuToPng(&dock->Frame(), CMJMenu::FromHandle(menu), at.x, at.y,
                                            path.string().c_str()));

    POINT below{40, 170};
    tree.ClientToScreen(&below);
    // This point hits no node, so the handle is now that of the background menu.
    ASSERT_EQ(1, window->GetContextMenu(&below, &menu));
    const fs::path background = directory / "visual_background_menu.png";
    EXPECT_TRUE(MJRenderWindowWithMenuToPng(&dock->Frame(), CMJMenu::FromHandle(menu), below.x,
                                            below.y, background.string().c_str()));
}

}  // namespace
