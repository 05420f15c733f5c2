// The start position of each entry of an M3U text, as VLC writes it: a line
// "#EXTVLCOPT:start-time=SECONDS" before the entry's location.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One value per location line, in order: milliseconds, or -1 for an entry without one.
std::vector<long long> M3uStartTimes(std::string_view text);

// The playlist's title from a "#PLAYLIST:" line, as VLC and favplayer write it; "" for none.
std::string M3uPlaylistTitle(std::string_view text);
