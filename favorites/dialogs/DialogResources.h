// Resource IDs of the dialogs' templates, strings and icon strip, and reading resource strings.
#pragma once

#include "favorites/FavoritesResources.h"
#include "favorites/SharedString.h"
#include "mjplatform/types.h"

// Resources the dialogs use live in container 34.
constexpr DWORD DialogResourceId(WORD number) {
    return (34u << 16) | number;
}

enum DialogStringNumber : WORD {
    kStringExportFavorite = 1078,
    kStringEditFavorite = 1079,
    kStringDeleteFavorite = 1080,
    kStringExportFolder = 1081,
    kStringEditFolder = 1082,
    kStringDeleteFolder = 1083,
    kStringEditFolderTitle = 1085,
    kStringDeleteFolderQuestion = 1091,
    kStringDeleteCaption = 1092,
    kStringDuplicateFavorite = 1093,
    kStringDuplicateFavoriteCaption = 1094,
    kStringFolderExists = 1098,
    kStringFolderExistsCaption = 1099,
};

// String number of container 34, read into a buffer of size bytes (empty when it cannot be had).
SharedString LoadDialogString(WORD number, int size);
