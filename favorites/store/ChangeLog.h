// Each machine's own record of the changes it made to the favorites, kept beside the shared
// file as ".favplayer/changes/MACHINE.log": lines of favorites added (or edited: added with
// their new fields) and removed, with the time. A file with one writer never conflicts in a sync
// tool, so every machine ends up with every other's log, even when the sync tool keeps only one
// machine's "Favorites.pre" of two changed at once. After a load, reload or merge, the newest
// logged change of each favorite that the store does not show is made again: an add that is
// missing comes back, a removal that is undone is done again.
// A log also says how far this machine has taken in each other machine's log ("seen" lines).
// When its writer rewrites it, the entries every other machine has taken in go (they are in
// every machine's favorites), as do entries older than 90 days, which no reader applies either:
// a machine away longer than that falls back on the three-way merge and the backups.
#pragma once

#include <ctime>
#include <map>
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

// One machine's log as read.
struct ChangeLogFile {
    std::string machine;                    // the name of the log, without ".log"
    std::vector<LoggedChange> changes;      // in the order written, which is time order
    std::map<std::string, long long> seen;  // per other machine, the newest entry taken in

    // The time of the newest change, 0 when there is none.
    long long Newest() const;
};

// One line per change and per machine seen; Parse gives back the changes of such text, skipping
// lines that do not read.
std::string LogText(const std::vector<LoggedChange>& changes,
                    const std::map<std::string, long long>& seen = {});
std::vector<LoggedChange> ParseLog(const std::string& text);
ChangeLogFile ParseLogFile(const std::string& machine, const std::string& text);

// The oldest time, in microseconds, a log entry may have at now to be kept or applied.
long long OldestKept(time_t now);

// own's log with added appended and seen taken in (never going back), compacted: entries older
// than 90 days go; so does an entry every other log says it has taken in, unless another log
// still holds an older change of the same favorite (which would then count as the newest); of
// own's entries for one favorite only the newest is kept. With no other log, only age counts.
ChangeLogFile CompactedLog(const ChangeLogFile& own, const std::vector<LoggedChange>& added,
                           const std::map<std::string, long long>& seen,
                           const std::vector<const ChangeLogFile*>& others, time_t now);

// Rewrites the log of machine in directory (ending in a separator; made when needed) with added
// appended, as CompactedLog gives it against the other logs there. False when it could not be
// written.
bool WriteLog(const std::string& directory, const std::string& machine,
              const std::vector<LoggedChange>& added, const std::map<std::string, long long>& seen,
              time_t now);
// Every log of the directory (ending in a separator).
std::vector<ChangeLogFile> ReadLogFiles(const std::string& directory);

// Makes store show the newest change of each favorite in logs, of those not older than 90 days
// before now; how many it changed.
int ApplyLoggedChanges(FavoritesStore& store, const std::vector<const ChangeLogFile*>& logs,
                       time_t now);
