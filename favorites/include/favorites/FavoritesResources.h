// The plug-in's embedded resources: the accessor the host's resource manager calls, the resource
// numbers the plug-in uses, and lookups by number over a module's tables. The lookups are inline
// so that a host reading another module's tables can use them without linking this library.
#pragma once

#include <cstddef>

#include "favorites/ModuleResources.h"

// Resource numbers of the dialog templates and bitmaps.
enum FavoritesResourceNumber : WORD {
    kDialogOrganizeFavorites = 105,
    kDialogEditFavorite = 108,
    kDialogAddFavorite = 125,
    kDialogFolderName = 132,
    kBitmapOptionsButton = 101,
    kBitmapFavoriteIcons = 121,
    kBitmapVisualFavoritesIcon = 142,
};

// Transparent colours of the bitmaps, as red, green and blue.
struct FavoritesBitmapColor {
    BYTE red, green, blue;
};
inline constexpr FavoritesBitmapColor kFavoriteIconsTransparent{255, 128, 255};
inline constexpr FavoritesBitmapColor kOptionsButtonTransparent{255, 0, 255};
inline constexpr FavoritesBitmapColor kVisualFavoritesIconTransparent{255, 0, 255};

// The icon strip: 44 icons of 16 x 16 side by side; the last two are the folder icons.
inline constexpr int kFavoriteIconSize = 16;
inline constexpr int kFavoriteIconCount = 44;
inline constexpr int kClosedFolderIcon = 42;
inline constexpr int kOpenFolderIcon = 43;

extern "C" __attribute__((visibility("default"))) const MJModuleResources* MJGetModuleResources();

namespace favorites_resources_detail {
// Binary search over a table sorted by `number`; null when the number is absent.
template <typename Entry>
const Entry* FindByNumber(const Entry* table, size_t count, WORD number) {
    if (table == nullptr) {
        return nullptr;
    }
    size_t low = 0;
    size_t high = count;
    while (low < high) {
        size_t mid = low + (high - low) / 2;
        if (table[mid].number < number) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return low < count && table[low].number == number ? &table[low] : nullptr;
}
}  // namespace favorites_resources_detail

// Lookups in the tables of any module (null when absent).
inline const MJStringResource* FindStringResource(const MJModuleResources* resources, WORD number) {
    return resources == nullptr ? nullptr
                                : favorites_resources_detail::FindByNumber(
                                      resources->strings, resources->stringCount, number);
}
inline const MJBitmapResource* FindBitmapResource(const MJModuleResources* resources, WORD number) {
    return resources == nullptr ? nullptr
                                : favorites_resources_detail::FindByNumber(
                                      resources->bitmaps, resources->bitmapCount, number);
}
inline const MJDialogResource* FindDialogResource(const MJModuleResources* resources, WORD number) {
    return resources == nullptr ? nullptr
                                : favorites_resources_detail::FindByNumber(
                                      resources->dialogs, resources->dialogCount, number);
}

// Lookups in this library's own tables.
inline const MJStringResource* FindStringResource(WORD number) {
    return FindStringResource(MJGetModuleResources(), number);
}
inline const MJBitmapResource* FindBitmapResource(WORD number) {
    return FindBitmapResource(MJGetModuleResources(), number);
}
inline const MJDialogResource* FindDialogResource(WORD number) {
    return FindDialogResource(MJGetModuleResources(), number);
}
