// What the playlist library leaves out of an M3U text, or gets wrong: the start position of
// each entry as VLC writes it (a line "#EXTVLCOPT:start-time=SECONDS" before the entry's
// location), and which entries' "#EXTINF" line gives no title (the library then takes the
// duration for one).
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct M3uEntryDetails {
    long long startMs = -1;  // -1: none
    bool untitled = false;   // an "#EXTINF" line with nothing after its comma
    bool operator==(const M3uEntryDetails&) const = default;
};

// One per location line, in order.
std::vector<M3uEntryDetails> M3uDetails(std::string_view text);

// The playlist's title from a "#PLAYLIST:" line, as VLC and favplayer write it; "" for none.
std::string M3uPlaylistTitle(std::string_view text);
