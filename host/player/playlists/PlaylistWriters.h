// The bytes of a playlist holding entries, for other players: M3U8 with "#EXTINF" titles and
// VLC's "#EXTVLCOPT:start-time=" lines, XSPF with VLC's start-time option, and PLS (which has
// no place for a start position). Entries' URLs are written as given, local paths as file:
// URIs.
#pragma once

#include <string>
#include <vector>

#include "playlists/PlaylistEntry.h"

std::string WriteM3u8(const std::string& title, const std::vector<PlaylistEntry>& entries);
std::string WriteXspf(const std::string& title, const std::vector<PlaylistEntry>& entries);
std::string WritePls(const std::string& title, const std::vector<PlaylistEntry>& entries);
