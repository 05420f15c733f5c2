// Playlists read by the desktop's playlist library (totem-pl-parser): M3U and M3U8, PLS and
// the other formats it knows (ASX, WPL, QuickTime, ...). It hands over titles and locations;
// the start positions of M3U's "#EXTVLCOPT:start-time=" lines, which it drops, are read from
// the text beside it.
#pragma once

#include <string>
#include <string_view>

#include "playlists/ReadOutcome.h"

// The playlist at path, whose bytes are given: the library reads the file itself, so that
// relative locations resolve against its directory.
ReadOutcome ReadPlaylistWithTotem(const std::string& path, std::string_view bytes);

// bytes as if they were the file at path (which need not exist): the library reads a private
// copy, and locations it resolves against the copy's directory are moved to path's directory
// (a location that climbs out of the copy's directory with "../" is not).
ReadOutcome ReadPlaylistBytesWithTotem(const std::string& path, std::string_view bytes);
