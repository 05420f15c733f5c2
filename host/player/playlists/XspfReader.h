// XSPF playlists, read with libxml2. The playlist library reads XSPF too, but it takes the
// last of a track's locations where the format means the first, and it drops VLC's start-time
// option; both matter for favorites.
#pragma once

#include <string>
#include <string_view>

#include "playlists/ReadOutcome.h"

// baseUri: the URI of the playlist file, against which relative locations resolve.
ReadOutcome ReadXspf(std::string_view bytes, const std::string& baseUri);
