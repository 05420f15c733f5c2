/*
 * Lists the backups of the favorites file and puts one back by its number, through the
 * IFavoritesFileSync interface requested from the manager. When the manager lacks that interface,
 * Backups returns an empty list and both commands report an error. ListBackups and RestoreBackup
 * share Backups and BackupLine, so a restored backup is printed in the same form as in the list.
 */
#include "cli/BackupCommands.h"

#include "favorites/FavoritesFileSync.h"
#include "favorites/InterfacePtr.h"
#include "mjgui/HostBridge.h"

namespace {

InterfacePtr<IFavoritesFileSync> SyncOf(IFavoritesManager* manager) {
    return InterfacePtr<IFavoritesFileSync>::Query(manager, IID_IFavoritesFileSync);
}

}  // namespace

std::vector<BackupEntry> Backups(IFavoritesManager* manager) {
    std::vector<BackupEntry> backups;
    auto sync = SyncOf(manager);
    int count = 0;
    if (!sync || sync->GetBackupCount(&count) != S_OK) {
        return backups;
    }
    // Backups are numbered from 1 up to and including count. One whose details cannot be read is
    // left out.
    for (int number = 1; number <= count; ++number) {
        FavoritesBackupInfo info{};
        if (sync->GetBackup(number, &info) != S_OK) {
            continue;
        }
        BackupEntry entry;
        entry.number = info.number;
        entry.time = QDateTime::fromSecsSinceEpoch(info.time);
        entry.favorites = info.favorites;
        entry.path = MJTextFromAnsi(info.path);
        backups.push_back(entry);
    }
    return backups;
}

// Four tab-separated fields ending in a newline. A negative favorites count is printed as "?",
// while 0 stays "0". The path is filled in last, so a percent sign in it is not taken for a
// placeholder.
QString BackupLine(const BackupEntry& backup) {
    return QStringLiteral("%1\t%2\t%3\t%4\n")
        .arg(backup.number)
        .arg(backup.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
        .arg(backup.favorites >= 0 ? QString::number(backup.favorites) : QStringLiteral("?"))
        .arg(backup.path);
}

CommandResult ListBackups(IFavoritesManager* manager) {
    CommandResult result;
    // Tells a plug-in without backup support, which is an error, from one that has no backups yet,
    // which succeeds with empty output.
    if (!SyncOf(manager)) {
        result.status = 1;
        result.error = QStringLiteral("this favorites plug-in keeps no backups");
        return result;
    }
    for (const BackupEntry& backup : Backups(manager)) {
        result.out += BackupLine(backup);
    }
    return result;
}

CommandResult RestoreBackup(IFavoritesManager* manager, int number) {
    CommandResult result;
    auto sync = SyncOf(manager);
    // Read before the restore, so the line printed on success describes the backup as it was
    // listed beforehand.
    const std::vector<BackupEntry> backups = Backups(manager);
    if (!sync || number < 1 || number > static_cast<int>(backups.size())) {
        result.status = 1;
        result.error = QStringLiteral("there is no backup number %1 (see --backups)").arg(number);
        return result;
    }
    const BackupEntry backup = backups[static_cast<size_t>(number) - 1];
    if (sync->RestoreBackup(number) != S_OK) {
        result.status = 1;
        result.error = QStringLiteral(
                           "backup %1 (%2) could not be put back: it is no whole "
                           "favorites file, or the favorites file cannot be written")
                           .arg(number)
                           .arg(backup.path);
        return result;
    }
    result.out = BackupLine(backup);
    return result;
}
