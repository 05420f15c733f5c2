// The Favorites menu of the player's window, built from the favorites manager each time it
// opens: the commands (add, save the current place, organize, import, export the current
// folder), then one submenu per folder with its favorites (choosing one plays it), then Scan
// and Play All for the current folder. A folder's submenu is filled from the manager when it
// opens, so that opening the menu costs the same with ten favorites or ten thousand; a long
// folder opens as one scrolling list.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "favorites/FavoritesInterfaces.h"

class CMJWindow;
class HostPlayer;
class PlayerSettings;
class PlaylistPlayback;
class QAction;
class QMenu;
class QWidget;

class FavoritesMenu final : public QObject {
public:
    // The command actions also go to window, so that their shortcuts work while the menu is
    // closed. parent is the toolkit window the manager's dialogs open over.
    FavoritesMenu(QMenu* menu, QWidget* window, IFavoritesManager* manager, HostPlayer* player,
                  CMJWindow* parent);

    // Fills the menu anew from the manager.
    void Rebuild();
    // Fills a folder's submenu (one of FolderMenus) with the folder's favorites: one item each,
    // or for a long folder one scrolling list of them (a FolderList).
    void FillFolder(QMenu* folderMenu);
    // Enables the commands that need a clip as the player stands now.
    void UpdateCommands();

    // The commands, as the menu runs them.
    void AddCurrentClip(bool withPosition);
    void Organize();
    void Import();
    void ExportCurrentFolder();
    void PlayCurrentFolder(bool playAll);
    void PlayFavorite(Favorite* favorite);

    QMenu* Menu() const { return menu_; }
    QAction* AddAction() const { return add_; }
    QAction* SavePlaceAction() const { return savePlace_; }
    QAction* OrganizeAction() const { return organize_; }
    QAction* ImportAction() const { return import_; }
    QAction* ExportAction() const { return export_; }
    QAction* RestoreAction() const { return restore_; }
    // Where the line saying which backup Restore Favorites put back goes.
    void WhenRestored(std::function<void(const QString&)> told) { restored_ = std::move(told); }
    // The player's settings: the favorites' file (beside which mjm:// clips lie) and the folder
    // of the last import or export, for the playlist commands' dialogs.
    void SetSettings(PlayerSettings* settings) { settings_ = settings; }
    // The playlist the window plays; while it plays, the menu offers to add all its entries.
    void SetPlaylist(PlaylistPlayback* playlist) { playlist_ = playlist; }
    // "Add All to Favorites...", in the menu while a playlist plays; null otherwise.
    QAction* AddAllAction() const { return addAll_; }
    QAction* ScanAction() const { return scan_; }
    QAction* PlayAllAction() const { return playAll_; }
    // The submenus of the last build, one per folder in the manager's order.
    const std::vector<QMenu*>& FolderMenus() const { return folderMenus_; }

private:
    QMenu* NewFolderMenu();
    // Deletes the folder submenus after the first keep.
    void DropFolderMenus(size_t keep);

    QMenu* menu_;
    IFavoritesManager* manager_;
    HostPlayer* player_;
    CMJWindow* parent_;
    QAction* add_;
    QAction* savePlace_;
    QAction* organize_;
    QAction* import_;
    QAction* export_;
    QAction* restore_;
    std::function<void(const QString&)> restored_;
    QWidget* window_;
    PlayerSettings* settings_ = nullptr;
    PlaylistPlayback* playlist_ = nullptr;
    QAction* addAll_ = nullptr;
    QAction* scan_ = nullptr;
    QAction* playAll_ = nullptr;
    std::vector<QMenu*> folderMenus_;
};
