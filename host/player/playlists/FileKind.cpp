/*
 * Sorts playlist files into kinds by content first and by extension second, so a misnamed file
 * with a clear opening still gets the right kind. Both the opening and the extension are put in
 * lower case before they are compared, so the literals here must be lower case too. For a file to
 * be written there is only the name to go by.
 */
#include "playlists/FileKind.h"

#include <cctype>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

// The head without a UTF-8 byte order mark and leading white space, in lower case.
std::string Opening(std::string_view head) {
    // The mark goes first, since it is not white space and would stop the loop below.
    if (head.substr(0, 3) == "\xEF\xBB\xBF") {
        head.remove_prefix(3);
    }
    while (!head.empty() && IsSpace(head.front())) {
        head.remove_prefix(1);
    }
    return Lower(head);
}

bool StartsWith(const std::string& text, std::string_view prefix) {
    // compare stops at the end of a shorter text, which then counts as different, so an empty head
    // matches no prefix.
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Directories are cut off first, so a dot in their names does not count: "/a.b/List.M3U8" gives
// "m3u8" and "/a.b/list" gives nothing. A name whose only dot comes first, such as ".fvx", has no
// extension either.
std::string ExtensionOf(std::string_view fileName) {
    const size_t slash = fileName.find_last_of("/\\");
    if (slash != std::string_view::npos) {
        fileName.remove_prefix(slash + 1);
    }
    const size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos || dot == 0) {
        return std::string();
    }
    return Lower(fileName.substr(dot + 1));
}

}  // namespace

FileKind DetectFileKind(std::string_view head, std::string_view fileName) {
    const std::string opening = Opening(head);
    if (StartsWith(opening, "<presets>")) {
        return FileKind::Favorites;
    }
    // Some browsers put a comment or a meta line before the doctype.
    if (opening.find("<!doctype netscape-bookmark-file-1") != std::string::npos) {
        return FileKind::Bookmarks;
    }
    if (StartsWith(opening, "#extm3u")) {
        return FileKind::M3u;
    }
    if (StartsWith(opening, "[playlist]")) {
        return FileKind::Pls;
    }
    // An XML declaration opens many formats, so both the playlist element and the XSPF namespace
    // must also occur within the head.
    if ((StartsWith(opening, "<?xml") || StartsWith(opening, "<playlist")) &&
        opening.find("<playlist") != std::string::npos &&
        opening.find("xspf.org/ns/0") != std::string::npos) {
        return FileKind::Xspf;
    }
    const std::string extension = ExtensionOf(fileName);
    if (extension == "fvx") {
        return FileKind::Favorites;
    }
    if (extension == "m3u" || extension == "m3u8") {
        return FileKind::M3u;
    }
    if (extension == "pls") {
        return FileKind::Pls;
    }
    if (extension == "xspf") {
        return FileKind::Xspf;
    }
    return FileKind::OtherPlaylist;
}

FileKind KindOfWrittenFile(std::string_view fileName) {
    const std::string extension = ExtensionOf(fileName);
    // A name ending in a dot has an empty extension too and is written as favorites.
    if (extension.empty() || extension == "fvx") {
        return FileKind::Favorites;
    }
    if (extension == "m3u8" || extension == "m3u") {
        return FileKind::M3u;
    }
    if (extension == "xspf") {
        return FileKind::Xspf;
    }
    if (extension == "pls") {
        return FileKind::Pls;
    }
    return FileKind::OtherPlaylist;
}
