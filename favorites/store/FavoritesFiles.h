// The user's favorites on disk: the favorites directory, loading and saving "Favorites.pre",
// reading or removing every preset file of the directory, and merging other stores in.
#pragma once

#include <memory>
#include <string>

#include <cstdint>
#include <vector>

#include "favorites/SharedString.h"
#include "store/FavoritesStore.h"
#include "store/FavoritesSync.h"
#include "store/PresetReader.h"

class IPreferences;

// What the files need from the manager besides what the store needs.
class FavoritesFilesHost : public StoreOwner {
public:
    // The host's preferences with a reference the caller releases, or null.
    virtual IPreferences* OpenPreferences() = 0;
    // The default folder's name ("My Favorites"); empty when it cannot be had.
    virtual void DefaultFolderName(char* buffer, int size) = 0;

protected:
    ~FavoritesFilesHost() = default;
};

inline constexpr char kFavoritesFileName[] = "Favorites.pre";

// What a save came to.
enum SaveResult : int {
    kNothingToSave = 0,  // the store is empty: the file is left alone
    kSaved = 1,
    kSaveFailed = 2,  // the file is as it was
};
// Whether a merge changes the store or only counts what it would add.
enum MergeMode : int { kMergeIn = 0, kCountOnly = 1 };

// What a merge came to.
struct MergeResult {
    int added = 0;    // favorites added (or that would be, when counting)
    int removed = 0;  // favorites taken out by the source's delete requests
    bool Changed() const { return added != 0 || removed != 0; }
};

inline constexpr char kPresetFilePattern[] = "*.pre";
// What a copy of a damaged favorites file is called, followed by the file's modification time
// (YYYYMMDD-HHMMSS).
inline constexpr char kDamagedCopyPrefix[] = "Favorites.pre.damaged-";

// The favorites file as the last Load found it when it did not read it to its end. Saving
// writes the store, so everything after the point where the reading stopped would be lost:
// the whole file is copied first, and while there is no copy it is never saved over.
struct DamagedFavoritesFile {
    PresetReadResult read;
    int64_t size = 0;
    SharedString file;
    SharedString copy;  // empty while no copy could be made
    bool reported = false;
};

class FavoritesFiles {
public:
    FavoritesFiles(FavoritesStore& store, FavoritesFilesHost& host);
    // Waits for an early read that no Load took.
    ~FavoritesFiles();
    FavoritesFiles(const FavoritesFiles&) = delete;
    FavoritesFiles& operator=(const FavoritesFiles&) = delete;

    // Takes the directory of the file path in preference 57, when the host offers one.
    void RefreshDirectory();
    // The directory, ending in a separator unless empty.
    void SetDirectory(const char* path);
    const SharedString& Directory() const { return directory_; }
    // The directory and the import busy flag of other (a working copy's or its original's).
    void TakeStateFrom(const FavoritesFiles& other) {
        directory_ = other.directory_;
        importBusy = other.importBusy;
        sync_.TakeStateFrom(other.sync_);
        copyDirectory_ = other.copyDirectory_;
        damaged_ = other.damaged_;
    }
    // What other last knew of the favorites file, when this store is written in its place.
    void TakeSyncStateFrom(const FavoritesFiles& other) { sync_.TakeStateFrom(other.sync_); }
    SharedString PathOf(const char* name) const { return SharedString::Concat(directory_, name); }

    // 1 when the store was empty and has now been loaded (or given the default folder), else 0.
    int Load();
    // Starts reading the bytes of "Favorites.pre" (in the directory the host names now) on a
    // thread of its own, so that a host can build its window meanwhile. The thread touches
    // nothing but the file and its own buffer: the store and everything else stay as they are
    // until the next Load waits for the bytes and reads them, as it would have read the file.
    // False (nothing started) when the store is loaded, a read is under way or no thread can
    // be had.
    bool StartReading();
    // Writes the store to "Favorites.pre" and says what came of it. A damaged
    // file of which no copy could be made is left alone: that save failed.
    SaveResult Save();
    // Where this machine keeps what it knows of the favorites file and the backups of it; empty
    // (the default) writes the file over without looking and keeps no backups.
    void SetStateDirectory(const char* path) { sync_.SetStateDirectory(path); }
    const FavoritesBackups& Backups() const { return sync_.Backups(); }
    // The favorites file changed on disk: the store takes its contents, merged with what it
    // changed meanwhile (saved again when the file lacks some of it).
    ReloadResult Reload();
    // Puts backup number (1 for the newest) back as the favorites file, the file that was there
    // kept in the backups first, and reloads it. 0 when there is no such backup or it does
    // not read whole, or the file cannot be written.
    int RestoreBackup(int number);
    // How many times since the last call the favorites file held changes made elsewhere that
    // were merged into the store.
    int TakeMergesFromElsewhere() {
        const int merges = mergesFromElsewhere_;
        mergesFromElsewhere_ = 0;
        return merges;
    }
    // Where copies of a damaged favorites file go (a directory, ending in a separator unless
    // empty); empty: the favorites directory.
    void SetCopyDirectory(const char* path);
    // The favorites file when the last Load did not read it to its end, else null.
    const DamagedFavoritesFile* Damaged() const {
        return damaged_.file.IsEmpty() ? nullptr : &damaged_;
    }
    // Damaged(), but only the first time after each Load that found the file damaged.
    const DamagedFavoritesFile* TakeDamageReport();
    void LoadAllPresetFiles();
    void DeleteAllPresetFiles();
    // Brings the records of source into the store, or with kCountOnly counts what it would add
    // and changes nothing. Delete requests remove matching favorites with kHonorDeleteRequests.
    MergeResult Merge(const FavoritesStore& source, MergeMode mode, DeleteRequests deleteRequests);

    // The store's preset text written to path (only folderFilter's records when given).
    int WritePresetFile(const char* path, const char* folderFilter);
    int ReadPresetFile(const char* path, DeleteRequests acceptDeleteRequests);

    int importBusy = 0;
    // How many times Save has written "Favorites.pre" (the Organize dialog's working copy tells by
    // it whether the file holds changes that a Cancel must take back).
    int saves = 0;

private:
    // What the last counting Merge found: the favorites of its source that merging leaves out
    // because the store holds them already with the same URL. A Merge of the same source that
    // follows it, with nothing changed in between, leaves those out without looking them up
    // again, for as long as it only adds records (an added record comes after the one found).
    struct CountedMerge {
        uint64_t source = 0;  // the source's identity; 0 when there is nothing counted
        uint64_t sourceVersion = 0;
        uint64_t storeVersion = 0;  // when the counting ended
        DeleteRequests applyDeleteRequests = kIgnoreDeleteRequests;
        // One per record of the source, in order: 1 when merging leaves it out, 2 when it is
        // clean, with a title and a URL, and was found in the store under no title, folder and
        // start position of its own.
        std::vector<unsigned char> leftOut;
    };

    struct EarlyRead;

    SharedString DefaultFolder();
    void NoteMerge(const SyncMerge& merge);
    // Reads "Favorites.pre" at path into the store.
    PresetReadResult ReadFavoritesFile(const SharedString& path);
    // Reads the favorites file's bytes, already in hand, into the store.
    PresetReadResult ReadFavoritesBytes(const std::string& bytes);
    // Merges the conflict copies a sync tool left beside the file; how many.
    int TakeConflictCopies();
    // Notes how Load read path, keeping a copy of the file when it was not read to its end.
    void NoteRead(const SharedString& path, const PresetReadResult& read);
    // A copy of the damaged file kept (or found kept by an earlier run) in the copy directory;
    // empty when none could be made.
    SharedString KeepDamagedCopy();
    // The counted merge of source, taken for the Merge that follows it; empty when there is none.
    std::vector<unsigned char> TakeCountedMerge(const FavoritesStore& source,
                                                DeleteRequests applyDeleteRequests);

    FavoritesStore& store_;
    FavoritesFilesHost& host_;
    SharedString directory_;
    SharedString copyDirectory_;
    DamagedFavoritesFile damaged_;
    CountedMerge counted_;
    FavoritesSync sync_;
    int mergesFromElsewhere_ = 0;
    std::unique_ptr<EarlyRead> early_;  // started by StartReading, taken by the next Load
};
