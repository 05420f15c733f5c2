// Each machine's own record of the changes it made to the favorites, kept beside the shared
// file as ".favplayer/changes/MACHINE.log": append-only lines of favorites added (or edited:
// added with their new fields) and removed, with the time. A file with one writer never
// conflicts in a sync tool, so every machine ends up with every other's log, even when the sync
// tool keeps only one machine's "Favorites.pre" of two changed at once. After a load, reload or
// merge, the newest logged change of each favorite that the store does not show is made again:
// an add that is missing comes back, a removal that is undone is done again.
// Entries older than 90 days are dropped when the log is next written; a machine away longer
// than that falls back on the three-way merge and the backups.
#pragma once

#include <ctime>
#include <string>
#include <vector>

class FavoritesStore;

inline constexpr char kChangeLogDirectory[] = ".favplayer/changes/";
inline constexpr long long kChangeLogDays = 90;

struct LoggedChange {
    long long time = 0;  // microseconds since 1970
    bool add = true;     // false: removed
    std::string folder, title, startAt, url, image;
};

// What changed from before to after, as log entries stamped by the clock (in microseconds,
// each later than the one before).
std::vector<LoggedChange> ChangesBetween(const FavoritesStore& before, const FavoritesStore& after);

// One line per change; Parse gives back the changes of such text, skipping lines that do not
// read.
std::string LogText(const std::vector<LoggedChange>& changes);
std::vector<LoggedChange> ParseLog(const std::string& text);

// Appends changes to the log at path (its directories made when needed), and drops entries
// older than 90 days before now. False when it could not be written.
bool AppendToLog(const std::string& path, const std::vector<LoggedChange>& changes, time_t now);
// Every log of the directory (ending in a separator), merged in time order.
std::vector<LoggedChange> ReadLogs(const std::string& directory);

// Makes store show the newest change of each favorite in changes; how many it changed.
int ApplyLoggedChanges(FavoritesStore& store, const std::vector<LoggedChange>& changes);
