/*
 * Scans M3U text line by line for details kept in its comment lines. M3uDetails gathers them in
 * pending until a location line takes them, so its result has one element per location and can be
 * matched with a list of entries by position. M3uPlaylistTitle is a separate pass that looks only
 * at the lines before the first location.
 */
#include "playlists/M3uOptions.h"

#include <optional>
#include <string>

#include "playlists/EntryText.h"

namespace {

constexpr std::string_view kOption = "#EXTVLCOPT:";
constexpr std::string_view kStartTime = "start-time=";
constexpr std::string_view kPlaylist = "#PLAYLIST:";
constexpr std::string_view kInfo = "#EXTINF:";

// The carriage return is removed as well, since lines are split at the line feed only and may end
// in both.
std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        line.remove_prefix(1);
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    return line;
}

}  // namespace

std::vector<M3uEntryDetails> M3uDetails(std::string_view text) {
    // With the mark left on, a first line "#EXTM3U" would not begin with # and would count as a
    // location, shifting all later details by one.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    std::vector<M3uEntryDetails> entries;
    M3uEntryDetails pending;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line =
            Trimmed(text.substr(0, end == std::string_view::npos ? text.size() : end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty()) {
            continue;
        }
        if (line.front() != '#') {
            entries.push_back(pending);
            // Details apply to one location only; without the reset the next entry would inherit
            // its start position. Details after the last location are dropped.
            pending = M3uEntryDetails();
            continue;
        }
        if (line.substr(0, kInfo.size()) == kInfo) {
            // "#EXTINF:120" and "#EXTINF:120," both count as untitled, "#EXTINF:120,Song" does
            // not.
            const size_t comma = line.find(',');
            pending.untitled =
                comma == std::string_view::npos || Trimmed(line.substr(comma + 1)).empty();
        }
        if (line.substr(0, kOption.size()) == kOption) {
            const std::string_view option = Trimmed(line.substr(kOption.size()));
            if (option.substr(0, kStartTime.size()) == kStartTime) {
                // "start-time=75.5" gives 75500. A value that cannot be read gives -1, which also
                // cancels an earlier start time for the same entry.
                pending.startMs = ParseSeconds(option.substr(kStartTime.size())).value_or(-1);
            }
        }
    }
    return entries;
}

std::string M3uPlaylistTitle(std::string_view text) {
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line =
            Trimmed(text.substr(0, end == std::string_view::npos ? text.size() : end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.front() != '#') {
            break;  // the title belongs before the first entry
        }
        // The first such line decides, even when its title is empty.
        if (line.substr(0, kPlaylist.size()) == kPlaylist) {
            return OneLineText(ValidUtf8(line.substr(kPlaylist.size())));
        }
    }
    return std::string();
}
