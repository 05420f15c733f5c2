// Which reader a file goes to: told by its first bytes where they are plain, by the file
// name's extension otherwise.
#pragma once

#include <string>
#include <string_view>

enum class FileKind {
    Favorites,  // a favorites export file (.fvx), read by the plug-in itself
    Bookmarks,  // a browser's Netscape bookmark file
    Xspf,
    M3u,
    Pls,
    OtherPlaylist,  // nothing recognised: the playlist library may still know the format
};

// head: the file's first bytes (a few hundred are enough); fileName: its name or path.
FileKind DetectFileKind(std::string_view head, std::string_view fileName);

// The extension a playlist of kind is written with, and the kind a written file's name asks
// for: M3u for .m3u8 and .m3u, Xspf, Pls, Favorites for .fvx and for a name without extension,
// OtherPlaylist for any other extension.
FileKind KindOfWrittenFile(std::string_view fileName);
