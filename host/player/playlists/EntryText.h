// Text helpers shared by the readers and writers: locations made absolute and local files made
// paths, titles derived from a location, start positions in seconds.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// location resolved against baseUri (the URI of the directory or file it was found in) when it
// is relative; a file: URI becomes the local path it names. Empty when location is empty or
// a file: URI that names no absolute path.
std::string AbsoluteLocation(std::string_view location, std::string_view baseUri);

// The last part of the location's path, percent escapes decoded; the whole location when its
// path ends in a separator.
std::string TitleFromLocation(std::string_view location);

// A URL another program opens: a local path becomes a file: URI, anything else stays.
std::string LocationAsUri(std::string_view location);

// Seconds as playlists write them ("75", "75.5", "75,5"), in milliseconds; nothing for a text
// that is no position.
std::optional<long long> ParseSeconds(std::string_view text);
// Milliseconds as seconds with the decimals they need ("75", "75.5", "0.25").
std::string SecondsText(long long ms);

// text with each run of white space (line breaks too) turned into one space, trimmed.
std::string OneLineText(std::string_view text);
// text without bytes that are no UTF-8 (each becomes U+FFFD).
std::string ValidUtf8(std::string_view text);
