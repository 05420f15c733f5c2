// Keeps the store and a favorites file that others may replace (another process, or a sync
// tool bringing another machine's version) from losing each other's changes. It remembers what
// the file held when this process last read or wrote it; a save finds out whether the file is
// still that, and merges what someone else wrote instead of writing over it; a reload takes
// the file's new contents in the same way. Every version a save or a reload replaces is kept in
// the backups first. All of this needs a state directory of this machine's own; without one the
// file is simply written over, as before.
#pragma once

#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "favorites/SharedString.h"
#include "store/ChangeLog.h"
#include "store/FavoritesBackups.h"
#include "store/FileSnapshot.h"
#include "store/PresetWriter.h"
#include "store/ThreeWayMerge.h"

class FavoritesStore;

enum class ReloadResult {
    kUnchanged,  // the file is what this process last read or wrote (its own save, say)
    kNotTaken,   // missing, half written or not a preset file: the store stays as it is
    kTaken,      // the store holds the file's contents, merged with its own changes
};

// What a merge brought into the store.
struct SyncMerge {
    bool merged = false;  // the file was not what this process saw, and was merged
    MergeOutcome outcome;
};

class FavoritesSync {
public:
    // $XDG_STATE_HOME/favplayer/ or the like, ending in a separator unless empty; the backups go
    // into its "backups" directory.
    void SetStateDirectory(const char* path);
    bool Enabled() const { return stateDirectory_.Length() != 0; }
    const FavoritesBackups& Backups() const { return backups_; }

    // Reads the file at path into bytes (false, bytes empty, when it cannot be read) and
    // remembers it as the version this process saw: the store is about to take it.
    bool Saw(const char* path, std::string* bytes);
    // Saw, for bytes read from the file beforehand with the identity they were read under; they
    // are kept as they are, not copied.
    bool Saw(const FileIdentity& seen, std::shared_ptr<const std::string> bytes);
    // Before store is written to path. When the file there is no longer what this process saw,
    // it is merged into store (when it is a whole preset file). The file is kept in the backups.
    // defaultFolder: the folder whose marker is never written.
    SyncMerge BeforeSave(FavoritesStore& store, const char* path, const char* defaultFolder,
                         time_t now);
    // The store was written to path as written tells: its changes go into this machine's change
    // log, and the written file is what this process saw last. (A save that failed logs
    // nothing.)
    void Saved(const char* path, WrittenPresetFile&& written, time_t now);
    // Takes the contents of the file at path into store, merged with what store changed since
    // this process last saw the file; *mustSave tells that store now holds more than the file.
    ReloadResult Reload(FavoritesStore& store, const char* path, const char* defaultFolder,
                        time_t now, SyncMerge* merge, bool* mustSave);
    // Keeps bytes of the favorites file in the backups; false when they could not be kept.
    bool KeepBackup(const std::string& bytes, time_t now) { return backups_.Keep(bytes, now); }
    // Merges into store every conflict copy of the favorites file that a sync tool left in
    // directory (Syncthing's "Favorites.sync-conflict-*.pre", Nextcloud's and Dropbox's
    // "Favorites (... conflicted copy ...).pre") that reads whole, keeping what either side
    // has, and moves each into the backups. How many were merged.
    int MergeConflictCopies(FavoritesStore& store, const char* directory, const char* defaultFolder,
                            time_t now);
    // Whether name is one of those conflict copies.
    static bool IsConflictCopyName(const char* name);
    // Makes store show the newest logged change of each favorite (every machine's change log
    // beside the file at path); how many changes that made. This machine's log says at its
    // next save how far it has taken in the others.
    int ApplyChangeLogs(FavoritesStore& store, const char* path);
    // Logs the favorites going from before to after as this machine's changes (a restore).
    void LogReplacement(const FavoritesStore& before, const FavoritesStore& after, const char* path,
                        time_t now) const;
    // This machine's name among the change logs.
    const std::string& MachineId() const { return machineId_; }
    // The state of another copy of the same favorites (the Organize dialog's working copy).
    void TakeStateFrom(const FavoritesSync& other) { *this = other; }

    // Whether preset bytes hold a whole preset file: the header, the trailer after the last
    // block, no NUL, and no malformed tag. Read into store when they do.
    static bool ReadWhole(const std::string& bytes, FavoritesStore& store);

private:
    // Merges theirs (the file's bytes) into store with the last version seen as the base.
    SyncMerge MergeFile(FavoritesStore& store, const std::string& theirs,
                        const char* defaultFolder) const;

    // Notes what store changed since the version last seen, for the change log.
    void NoteChanges(const FavoritesStore& store);

    SharedString stateDirectory_;
    std::string machineId_;
    std::vector<LoggedChange> pending_;  // noted before a save, logged once it is written
    // Per other machine, the newest entry of its change log that the store has taken in.
    std::map<std::string, long long> taken_;
    FavoritesBackups backups_;
    FileIdentity seen_;
    // The file's bytes as this process last saw them: the base of the next merge.
    std::shared_ptr<const std::string> seenBytes_ = std::make_shared<const std::string>();
};
