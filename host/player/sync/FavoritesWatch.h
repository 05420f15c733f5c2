// The player's side of favorites shared with other computers: it tells the plug-in where this
// machine keeps its own state (backups, what it last saw of the file), watches the favorites
// directory, and has the plug-in take the file's new contents when someone else replaced it.
// The directory is watched rather than the file, because sync tools replace the file by a
// rename, which a watch on the file itself does not survive.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

#include "favorites/FavoritesInterfaces.h"

// $XDG_STATE_HOME/favplayer/ (~/.local/state/favplayer/ without it), ending in a separator.
QString DefaultStateDirectory();

// Has the manager keep its state and backups in directory (made when needed).
void PrepareFavoritesSync(IFavoritesManager* manager, const QString& directory);

// The status line shown once when a save or a reload merged changes made elsewhere.
QString MergedElsewhereMessage();

class FavoritesWatch : public QObject {
public:
    // Lines for the status bar.
    using Notice = std::function<void(const QString&)>;

    // Watches directory (the favorites directory, ending in a separator) for manager.
    FavoritesWatch(IFavoritesManager* manager, const QString& directory, Notice notice);

    // How long the directory must stay quiet before the file is looked at: a sync tool writes
    // its temporary file and renames it in quick steps.
    static constexpr int kSettleMilliseconds = 150;

    // Looks at the file now instead of after the settling time; what ReloadFavorites answered.
    DWORD CheckNow();

private:
    void Changed();

    IFavoritesManager* manager_;
    QString directory_;
    Notice notice_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
};
