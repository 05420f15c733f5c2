// The start position of a favorite given on the command line: a kind letter ("p" play from the
// position, "d" recorded but play from the beginning, "l" live, no position) and a position,
// turned into the start a favorite is given. The plug-in writes the text favorites keep.
#pragma once

#include <QString>
#include <optional>

#include "favorites/FavoritesOperations.h"

// Accepts "l", or an optional kind letter p or d (p when none) before a position: seconds
// ("90"), or minutes, hours and days before them separated by colons ("1:30", "1:02:03.4"),
// with at most one digit of tenths after "." or the locale's decimal separator. Every part but
// the first must stay below its next unit (seconds and minutes under 60, hours under 24).
// Gives the start a favorite is given: kind and tenths. Nothing when the text is none of these.
std::optional<FavoriteStart> ParseStart(const QString& text);
// The start as a --start argument that ParseStart reads back to the same start: "l", or the
// kind letter before the seconds and the tenth ("p75.4"), whatever the locale.
QString StartArgument(const FavoriteStart& start);
