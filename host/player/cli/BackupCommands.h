// favplayer --backups and --restore: the versions of the favorites file that this machine
// kept when saves and reloads replaced them, and putting one back.
#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "cli/FavoritesCommands.h"
#include "favorites/FavoritesInterfaces.h"

struct BackupEntry {
    int number = 0;      // 1 for the newest
    QDateTime time;      // when the version was replaced
    int favorites = -1;  // -1: it does not read as a favorites file
    QString path;
};

// The backups, newest first; empty when the plug-in keeps none.
std::vector<BackupEntry> Backups(IFavoritesManager* manager);
// "number, time, favorites, path" with tabs, as --backups prints it (with a line feed).
QString BackupLine(const BackupEntry& backup);

// One line per backup.
CommandResult ListBackups(IFavoritesManager* manager);
// Backup number back as the favorites; prints its line.
CommandResult RestoreBackup(IFavoritesManager* manager, int number);
