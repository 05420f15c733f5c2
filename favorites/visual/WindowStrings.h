// The Visual Favorites window's texts: resource strings of container 9, and menu texts made
// from a format string and a folder name.
#pragma once

#include "mjplatform/types.h"

// Resource strings the window uses.
enum WindowString : WORD {
    kStringTitle = 58,
    kStringAddToFavorites = 103,
    kStringOrganize = 104,
    kStringSavePlace = 105,
    kStringExportFolder = 106,
    kStringScanFolder = 107,
    kStringNewFolder = 108,
    kStringPlay = 109,
    kStringDelete = 110,
    kStringPropertiesItem = 112,
    kStringPlayFolder = 117,
    kStringProperties = 118,
    kStringAddButton = 119,
    kStringPlayFavorite = 120,
    kStringCollapseFolder = 121,
    kStringExpandFolder = 122,
};

// The caption of the questions before something is deleted (a resource string of container 34,
// which the window's container shares).
inline constexpr WORD kStringDeleteCaption = 1092;

// Menu texts are at most 127 bytes and a NUL.
inline constexpr int kMenuTextSize = 128;

// Copies the string into buffer (size bytes); an empty text when it cannot be loaded.
void LoadWindowString(WORD number, char* buffer, int size);
// The string's text with its "%s" replaced by folder, cut to kMenuTextSize - 1 bytes without
// splitting a character. Nothing else in the string is read as a format.
void FormatWithFolder(WORD number, const char* folder, char (&text)[kMenuTextSize]);

// The question before the Delete key deletes a favorite, naming it; cut without splitting a
// character.
inline constexpr int kQuestionSize = 400;
void FormatDeleteFavoriteQuestion(const char* title, char (&text)[kQuestionSize]);
