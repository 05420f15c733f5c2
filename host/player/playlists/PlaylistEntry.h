// What the playlist and bookmark readers hand on and the playlist writers take: entries with a
// title, an absolute URL and a start position, grouped into folders. The texts are UTF-8; the
// readers know nothing of favorites, their limits or their code page.
#pragma once

#include <string>
#include <vector>

struct PlaylistEntry {
    std::string title;       // empty when the file gave none
    std::string url;         // absolute: a URL with a scheme, or an absolute local path
    long long startMs = -1;  // where playback starts, in milliseconds; -1 from the beginning
};

struct PlaylistGroup {
    // Empty for the entries that belong to no folder of the file (all of a playlist's); a
    // bookmark folder's path otherwise, its parents first.
    std::vector<std::string> path;
    std::vector<PlaylistEntry> entries;
};

struct PlaylistContents {
    std::string title;  // the file's own title, empty when it has none
    std::vector<PlaylistGroup> groups;
    int skipped = 0;  // entries left out: links that open no media (javascript:, data:, ...)
};
