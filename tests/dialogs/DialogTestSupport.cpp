/*
 * Opens the GUI toolkit for the whole test run and supplies what dialog tests share. While a
 * PluginResources exists, the toolkit's requests for templates and bitmaps are answered from the
 * plug-in's tables. DialogTest resets the automation around each test and checks that no answer or
 * dialog was left over. The remaining helpers turn PNG files, button images and strip icons into
 * pixel lists in the same row-by-row order, so they can be compared directly.
 */
#include "DialogTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "favorites/FavoritesResources.h"

namespace dialog_test {

namespace {

class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override { MJGuiInitialize(0); }
    void TearDown() override { MJGuiTerminate(); }
};

// Registration happens during static initialization, before the tests run, and googletest takes
// ownership of the object.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace

// The earlier provider is kept and put back by the destructor, so nested instances must be
// destroyed in reverse order.
PluginResources::PluginResources() : previous_(MJGetResourceProvider()) {
    MJSetResourceProvider(this);
}

PluginResources::~PluginResources() {
    MJSetResourceProvider(previous_);
}

const MJDialogTemplate* PluginResources::FindDialogTemplate(DWORD resourceId) {
    // Only the low 16 bits select the resource; the upper half of the id is ignored.
    const MJDialogResource* dialog = FindDialogResource(static_cast<WORD>(resourceId & 0xFFFF));
    return dialog != nullptr ? dialog->dialog : nullptr;
}

bool PluginResources::FindBitmapData(DWORD resourceId, const BYTE** data, size_t* size) {
    const MJBitmapResource* bitmap = FindBitmapResource(static_cast<WORD>(resourceId & 0xFFFF));
    // On failure, data and size are left untouched.
    if (hideBitmaps || bitmap == nullptr) {
        return false;
    }
    *data = bitmap->png;
    *size = bitmap->size;
    return true;
}

FolderNames::FolderNames(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        list_.InsertStringSorted(name);
    }
}

void DialogTest::SetUp() {
    MJAutomationReset();
}

void DialogTest::TearDown() {
    // Messages still waiting are handled before the counters are read, and the reset comes last
    // because it would clear them.
    MJTestProcessPostedMessages();
    EXPECT_EQ(MJAutomationFailures(), 0) << "a script left its dialog open";
    EXPECT_EQ(MJAutomationPendingAnswers(), 0) << "answers queued for requests that never came";
    EXPECT_EQ(MJAutomationUnanswered(), 0) << "a dialog or message box found no answer";
    MJAutomationReset();
}

std::string PicturePath(const std::string& name) {
    std::filesystem::path dir;
    // A variable that is set but empty counts as not set.
    if (const char* chosen = std::getenv("MJ_DIALOG_PICTURES"); chosen != nullptr && *chosen) {
        dir = chosen;
    } else {
        dir = std::filesystem::temp_directory_path() / "favorites-dialog-pictures";
    }
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

Picture::Picture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    if (!bytes.empty()) {
        image_.LoadFromData(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
    }
}

std::vector<COLORREF> Picture::Block(int x, int y, int width, int height) const {
    std::vector<COLORREF> pixels;
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            pixels.push_back(image_.GetPixel(column, row));
        }
    }
    return pixels;
}

std::vector<COLORREF> ImagePixels(const CMJBitmapImage* image) {
    std::vector<COLORREF> pixels;
    if (image == nullptr || !image->IsLoaded()) {
        return pixels;
    }
    for (int y = 0; y < image->GetHeight(); ++y) {
        for (int x = 0; x < image->GetWidth(); ++x) {
            pixels.push_back(image->GetPixel(x, y));
        }
    }
    return pixels;
}

std::vector<COLORREF> StripIconPixels(int n, COLORREF face) {
    CMJBitmapImage strip;
    strip.LoadFromResource((34u << 16) | kBitmapFavoriteIcons);
    const COLORREF transparent = RGB(kFavoriteIconsTransparent.red, kFavoriteIconsTransparent.green,
                                     kFavoriteIconsTransparent.blue);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < kFavoriteIconSize; ++y) {
        for (int x = 0; x < kFavoriteIconSize; ++x) {
            // Icons lie side by side in the strip, so icon n starts at x = kFavoriteIconSize * n.
            const COLORREF c = strip.GetPixel(kFavoriteIconSize * n + x, y);
            pixels.push_back(c == transparent ? face : c);
        }
    }
    return pixels;
}

}  // namespace dialog_test
