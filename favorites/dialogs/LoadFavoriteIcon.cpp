/*
 * Parses icon numbers and cuts single icons out of the strip bitmap. The number FavoriteIconNumber
 * returns, -1 included, can go straight to LoadFavoriteIcon.
 */
#include "dialogs/LoadFavoriteIcon.h"

#include <cstdlib>
#include <memory>
#include <new>

#include "dialogs/DialogResources.h"
#include "mjgui/Drawing.h"

namespace {

// Pixels of this colour show the face of the button an image is put on.
constexpr COLORREF kButtonFaceKey = RGB(255, 0, 255);

COLORREF StripTransparentColor() {
    return RGB(kFavoriteIconsTransparent.red, kFavoriteIconsTransparent.green,
               kFavoriteIconsTransparent.blue);
}

}  // namespace

int FavoriteIconNumber(const char* imageText) {
    if (imageText == nullptr) {
        return 0;
    }
    // "12abc" gives 12 and "abc" gives 0, while "-3" and "70000" both give -1.
    const long number = std::strtol(imageText, nullptr, 10);
    // A number the strip does not hold gives an image without an icon.
    return number < 0 || number > 0xFFFF ? -1 : static_cast<int>(number);
}

CMJBitmapImage* LoadFavoriteIcon(int n) {
    CMJBitmapImage strip;
    if (!strip.LoadFromResource(DialogResourceId(kBitmapFavoriteIcons))) {
        return nullptr;
    }
    std::unique_ptr<CMJBitmapImage> icon(new (std::nothrow) CMJBitmapImage);
    CMJScreenDC screen;
    if (icon == nullptr || !icon->CreateCompatible(&screen, kFavoriteIconSize, kFavoriteIconSize)) {
        return nullptr;
    }
    CMJMemoryDC source(&screen);
    CMJMemoryDC target(&screen);
    source.SelectBitmap(&strip);
    target.SelectBitmap(icon.get());
    const RECT all{0, 0, kFavoriteIconSize, kFavoriteIconSize};
    target.FillSolidRect(all, kButtonFaceKey);
    // Icon 3 is read from x = 48 of the strip. For -1 the source starts at x = -16, outside the
    // strip, so the key colour filled in above is what remains.
    target.Blit(0, 0, kFavoriteIconSize, kFavoriteIconSize, &source, kFavoriteIconSize * n, 0,
                StripTransparentColor());
    // Both bitmaps leave their contexts before the contexts are destroyed, so the returned image
    // is selected nowhere.
    target.SelectBitmap(nullptr);
    source.SelectBitmap(nullptr);
    return icon.release();
}
