// The module's resource accessor. The host's resource manager finds MJGetModuleResources by name in
// the loaded library and looks resources up by number in the tables it returns.
#include "favorites/FavoritesResources.h"
#include "resources/ResourceTables.h"

// The image files, embedded by the build (see EmbedFile.cmake).
extern const BYTE kBitmap101Png[];
extern const size_t kBitmap101PngSize;
extern const BYTE kBitmap121Png[];
extern const size_t kBitmap121PngSize;
extern const BYTE kBitmap142Png[];
extern const size_t kBitmap142PngSize;

const MJBitmapResource kBitmapResources[] = {
    {kBitmapOptionsButton, kBitmap101Png, kBitmap101PngSize},
    {kBitmapFavoriteIcons, kBitmap121Png, kBitmap121PngSize},
    {kBitmapVisualFavoritesIcon, kBitmap142Png, kBitmap142PngSize},
};

const size_t kBitmapResourceCount = sizeof(kBitmapResources) / sizeof(kBitmapResources[0]);

extern "C" __attribute__((visibility("default"))) const MJModuleResources* MJGetModuleResources() {
    static const MJModuleResources resources{
        kStringResources,     kStringResourceCount, kBitmapResources,
        kBitmapResourceCount, kDialogResources,     kDialogResourceCount,
    };
    return &resources;
}
