#include "sync/FavoritesWatch.h"

#include <QDir>

#include "favorites/FavoritesFileSync.h"
#include "favorites/InterfacePtr.h"
#include "mjgui/HostBridge.h"
#include "settings/PlayerSettings.h"

namespace {

InterfacePtr<IFavoritesFileSync> SyncOf(IFavoritesManager* manager) {
    return InterfacePtr<IFavoritesFileSync>::Query(manager, IID_IFavoritesFileSync);
}

}  // namespace

QString DefaultStateDirectory() {
    // The backups directory is "backups/" in it.
    QString backups = PlayerSettings::DefaultBackupsDirectory();
    backups.chop(QStringLiteral("backups/").size());
    return backups;
}

void PrepareFavoritesSync(IFavoritesManager* manager, const QString& directory) {
    if (auto sync = SyncOf(manager)) {
        QDir().mkpath(directory);
        sync->SetStateDirectory(MJTextToAnsi(directory).c_str());
    }
}

QString MergedElsewhereMessage() {
    return QStringLiteral("Favorites changed on another computer were merged with yours");
}

FavoritesWatch::FavoritesWatch(IFavoritesManager* manager, const QString& directory, Notice notice)
    : manager_(manager), directory_(directory), notice_(std::move(notice)) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, [this] { CheckNow(); });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { Changed(); });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { Changed(); });
    QDir().mkpath(directory_);
    watcher_.addPath(directory_);
    // Other machines' change logs arrive there without the favorites file changing.
    const QString logs = directory_ + QStringLiteral(".favplayer/changes");
    QDir().mkpath(logs);
    watcher_.addPath(logs);
    // Written in place (an editor, an older tool) changes the file but not the directory.
    watcher_.addPath(directory_ + QStringLiteral("Favorites.pre"));
}

void FavoritesWatch::Changed() {
    settle_.start();
}

DWORD FavoritesWatch::CheckNow() {
    settle_.stop();
    // A file replaced by a rename is a new file: watch it again.
    const QString file = directory_ + QStringLiteral("Favorites.pre");
    if (!watcher_.files().contains(file)) {
        watcher_.addPath(file);
    }
    DWORD result = FAVORITES_RELOAD_UNCHANGED;
    auto sync = SyncOf(manager_);
    if (!sync) {
        return result;
    }
    sync->ReloadFavorites(&result);
    int merges = 0;
    if (sync->TakeMergeNotice(&merges) == S_OK && merges > 0 && notice_) {
        notice_(MergedElsewhereMessage());
    }
    return result;
}
