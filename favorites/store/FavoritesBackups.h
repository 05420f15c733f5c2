// The versions of the favorites file that saves and reloads replaced, kept in a directory of
// this machine's own (never the favorites directory, which a sync tool may share). Each is a
// whole preset file named by when it was replaced: "Favorites-YYYYMMDD-HHMMSS-NNNN.pre" in
// local time, NNNN telling apart the versions of one second. The newest 20 are kept, and the
// newest of each of the last 14 days.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "favorites/SharedString.h"

struct FavoritesBackup {
    int number = 0;     // 1 for the newest
    time_t time = 0;    // when the version was replaced
    SharedString path;  // of the backup
};

inline constexpr int kBackupsKept = 20;
inline constexpr int kBackupDaysKept = 14;

class FavoritesBackups {
public:
    // The directory, ending in a separator unless empty; empty keeps no backups.
    void SetDirectory(const char* path);
    const SharedString& Directory() const { return directory_; }

    // Keeps bytes (a favorites file about to be replaced) as the newest backup, unless the
    // newest holds the same bytes already, then removes the backups no longer kept. False when
    // it could not be written.
    bool Keep(const std::string& bytes, time_t now);
    // Keeps the file at path, whose bytes are bytes, as the newest backup: as a second name of
    // the file where the file system allows (nothing is copied; the save that follows puts a
    // new file in its place), else as a copy of bytes.
    bool KeepFile(const char* path, const std::string& bytes, time_t now);
    // Every backup, newest first.
    std::vector<FavoritesBackup> List() const;

private:
    void Thin(time_t now) const;
    // The name for a new backup made at now, or empty when none is free.
    SharedString NewName(time_t now) const;

    SharedString directory_;
};
