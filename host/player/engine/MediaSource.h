// What a URL the plug-in or the user gives the player opens:
//   mjm://NAME            the local file NAME, absolute or relative to the favorites directory
//   file:///PATH, PATH    a local file (a relative PATH is taken in the favorites directory)
//   http, https, rtsp     a stream, handed to the backend as it is
// Anything else (another scheme, an empty text) opens nothing.
#pragma once

#include <string>

struct MediaSource {
    enum Kind { None, LocalFile, Stream };
    Kind kind = None;
    // The file's path or the stream's URL; for None, why nothing opens.
    std::string location;
};

// url and favoritesDirectory are texts of the ANSI code page, as the plug-in passes them; the
// directory ends with a separator.
MediaSource ResolveMediaUrl(const std::string& url, const std::string& favoritesDirectory);

// The one address the player hands out for what url opens, whichever way it was named, so that
// a favorite made of it is the same for the same clip: mjm://NAME for a file in the favorites
// directory (NAME relative to it), the absolute path of any other file, a stream's URL as it is.
// An address that opens nothing stays as it was given.
std::string ClipAddress(const std::string& url, const std::string& favoritesDirectory);
