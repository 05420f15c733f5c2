/*
 * Keeps the Favorites menu in step with the favorites manager. Rebuild runs whenever the menu is
 * about to show: it puts the lasting command actions back, reuses or makes one submenu per folder,
 * and adds fresh Scan and Play All items. A submenu carries its folder's name as a property, and
 * FillFolder uses that to fetch the favorites only when the submenu opens. A chosen item leads to
 * PlayFavorite, which asks the manager whether the favorite still exists before playing it.
 */
#include "ui/FavoritesMenu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QWidget>

#include "engine/HostPlayer.h"
#include "favorites/PtrList.h"
#include "favorites/SharedString.h"
#include "mjgui/HostBridge.h"
#include "sync/RestoreDialog.h"
#include "ui/FolderList.h"
#include "ui/PlaylistMenuCommands.h"
#include "ui/PlaylistPlayback.h"

namespace {

// The folder a submenu lists, as the manager names it.
const char kFolderProperty[] = "favoritesFolder";

// A folder with more favorites than this opens as one scrolling list instead of menu items.
constexpr size_t kLongestMenu = 300;

// A name as a menu shows it: an ampersand of the name is no access key.
QString MenuText(const QString& name) {
    // Qt draws a doubled ampersand as one, so "Rock & Pop" becomes "Rock && Pop" here and reads as
    // the original in the menu.
    QString text = name;
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return text;
}

}  // namespace

FavoritesMenu::FavoritesMenu(QMenu* menu, QWidget* window, IFavoritesManager* manager,
                             HostPlayer* player, CMJWindow* parent)
    : QObject(menu),
      menu_(menu),
      manager_(manager),
      player_(player),
      parent_(parent),
      window_(window) {
    // The command actions belong to this object, not to the menu, so clearing the menu in Rebuild
    // takes them out without deleting them.
    add_ = new QAction(tr("&Add to Favorites…"), this);
    add_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    savePlace_ = new QAction(tr("&Save Current Place…"), this);
    organize_ = new QAction(tr("&Organize Favorites…"), this);
    organize_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    import_ = new QAction(tr("&Import Favorites…"), this);
    export_ = new QAction(tr("&Export Folder…"), this);
    restore_ = new QAction(tr("&Restore Favorites…"), this);
    for (QAction* action : {add_, savePlace_, organize_, import_, export_, restore_}) {
        window->addAction(action);
    }
    connect(add_, &QAction::triggered, this, [this] { AddCurrentClip(false); });
    connect(savePlace_, &QAction::triggered, this, [this] { AddCurrentClip(true); });
    connect(organize_, &QAction::triggered, this, [this] { Organize(); });
    connect(import_, &QAction::triggered, this, [this] { Import(); });
    connect(export_, &QAction::triggered, this, [this] { ExportCurrentFolder(); });
    connect(restore_, &QAction::triggered, this, [this, window] {
        const QString done = RestoreDialog::Run(manager_, window);
        if (!done.isEmpty() && restored_) {
            restored_(done);
        }
    });
    connect(menu_, &QMenu::aboutToShow, this, [this] { Rebuild(); });
    UpdateCommands();
}

void FavoritesMenu::UpdateCommands() {
    const bool clip = player_->HasClip() != FALSE;
    add_->setEnabled(clip);
    // A place can be saved only in a clip with a known length that is not live.
    savePlace_->setEnabled(clip && player_->HasLength() && !player_->IsLive());
    const bool manager = manager_ != nullptr;
    for (QAction* action : {organize_, import_, export_, restore_}) {
        action->setEnabled(manager);
    }
}

void FavoritesMenu::Rebuild() {
    menu_->clear();  // the submenus stay; their own actions are not the menu's
    // The clear above deleted these two actions, which the menu owned, so the old pointers must
    // not be kept. They stay null when there is no manager.
    scan_ = playAll_ = nullptr;
    UpdateCommands();
    menu_->addActions({add_, savePlace_, organize_, import_, export_, restore_});
    addAll_ = nullptr;
    if (manager_ != nullptr && playlist_ != nullptr && playlist_->IsActive()) {
        addAll_ = menu_->addAction(tr("Add A&ll to Favorites…"));
        connect(addAll_, &QAction::triggered, this, [this] {
            // Tested again because the playlist may have ended between the menu's opening and the
            // click.
            if (playlist_ != nullptr && playlist_->IsActive()) {
                AddPlaylistToFavorites(manager_, parent_, window_, playlist_->Path(),
                                       playlist_->Title(), playlist_->Entries());
            }
        });
    }
    if (manager_ == nullptr) {
        DropFolderMenus(0);
        return;
    }
    menu_->addSeparator();

    // The submenus of the last build are used again, named anew: making a menu is what
    // opening the Favorites menu would otherwise cost most.
    PtrList names;
    manager_->GetFolderNames(&names);
    size_t count = 0;
    for (ListPosition at = names.HeadPosition(); at != nullptr; at = at->next) {
        const SharedString* name = PtrList::StringAt(at);
        if (name == nullptr) {
            continue;
        }
        // With five submenus from the last build and three folders now, the first three are
        // renamed and DropFolderMenus(3) deletes the other two; with seven folders, two are made.
        // A new submenu is appended at index count, which keeps folderMenus_ in the manager's
        // order.
        QMenu* folderMenu = count < folderMenus_.size() ? folderMenus_[count] : NewFolderMenu();
        folderMenu->setTitle(MenuText(MJTextFromAnsi(name->Text())));
        // The name is kept in the manager's own encoding, since the title is converted and has its
        // ampersands doubled and so could not be used to look the folder up. QByteArray copies the
        // text, which lets the strings be freed after the loop.
        folderMenu->setProperty(kFolderProperty, QByteArray(name->Text()));
        menu_->addMenu(folderMenu);
        ++count;
    }
    names.DeleteStrings();
    DropFolderMenus(count);

    menu_->addSeparator();
    const std::string current = manager_->GetCurrentFolder();
    ListPosition position = manager_->GetFirstPosition();
    // One step of the iteration is enough to learn whether the folder holds a favorite; the title
    // and the favorite itself are not asked for.
    const bool currentHasFavorites =
        position != nullptr && !current.empty() &&
        manager_->GetNextFavorite(&position, current.c_str(), nullptr, nullptr) != 0;
    const QString folder = MenuText(MJTextFromAnsi(current.c_str()));
    scan_ = menu_->addAction(tr("Sca&n Favorites in %1").arg(folder));
    playAll_ = menu_->addAction(tr("Pla&y Favorites in %1").arg(folder));
    scan_->setEnabled(currentHasFavorites);
    playAll_->setEnabled(currentHasFavorites);
    connect(scan_, &QAction::triggered, this, [this] { PlayCurrentFolder(false); });
    connect(playAll_, &QAction::triggered, this, [this] { PlayCurrentFolder(true); });
}

QMenu* FavoritesMenu::NewFolderMenu() {
    auto* folderMenu = new QMenu(menu_);
    folderMenus_.push_back(folderMenu);
    connect(folderMenu, &QMenu::aboutToShow, this, [this, folderMenu] { FillFolder(folderMenu); });
    // An item without a favorite in its data gives null here, which PlayFavorite ignores.
    connect(folderMenu, &QMenu::triggered, this, [this](QAction* item) {
        PlayFavorite(static_cast<Favorite*>(item->data().value<void*>()));
    });
    return folderMenu;
}

void FavoritesMenu::DropFolderMenus(size_t keep) {
    while (folderMenus_.size() > keep) {
        // Deleted from the back, so the submenus that stay keep their indexes.
        delete folderMenus_.back();
        folderMenus_.pop_back();
    }
}

void FavoritesMenu::FillFolder(QMenu* folderMenu) {
    folderMenu->clear();
    FolderList::Items items;
    if (manager_ != nullptr) {
        const QByteArray folder = folderMenu->property(kFolderProperty).toByteArray();
        ListPosition position = manager_->GetFirstPosition();
        SharedString title;
        Favorite* favorite = nullptr;
        // GetNextFavorite moves position on and returns zero when the folder has no further
        // favorite; either that or a null position ends the loop.
        while (position != nullptr &&
               manager_->GetNextFavorite(&position, folder.constData(), &title, &favorite)) {
            items.emplace_back(MJTextFromAnsi(title.Text()), favorite);
        }
    }
    // A folder of 300 favorites still gets menu items; 301 makes it a list, which reports the
    // choice through its callback instead of the menu's triggered signal.
    if (items.size() > kLongestMenu) {
        FolderList::AddTo(folderMenu, std::move(items),
                          [this](Favorite* favorite) { PlayFavorite(favorite); });
        return;
    }
    for (auto& [text, favorite] : items) {
        QAction* item = folderMenu->addAction(MenuText(text));
        item->setData(QVariant::fromValue<void*>(favorite));
    }
    if (items.empty()) {
        // A disabled line, so that an empty folder still opens and shows why nothing can be
        // chosen.
        folderMenu->addAction(tr("(empty)"))->setEnabled(false);
    }
}

void FavoritesMenu::AddCurrentClip(bool withPosition) {
    if (manager_ != nullptr && player_->HasClip()) {
        manager_->AddCurrentClip(parent_, static_cast<IPlayer*>(player_), withPosition ? 1 : 0);
    }
}

void FavoritesMenu::Organize() {
    if (manager_ != nullptr) {
        manager_->OrganizeFavorites(parent_);
    }
}

void FavoritesMenu::Import() {
    // Export files, playlists and bookmark files alike.
    ImportFromMenu(manager_, parent_, window_, settings_);
}

void FavoritesMenu::ExportCurrentFolder() {
    // As an export file or a playlist, by the name chosen; the status bar says what was done.
    const QString done = ExportFolderFromMenu(manager_, parent_, settings_);
    // Only a QMainWindow has a status bar to write to; with another kind of window the export is
    // done just the same, without the message.
    if (auto* window = qobject_cast<QMainWindow*>(window_); window != nullptr && !done.isEmpty()) {
        window->statusBar()->showMessage(done);
    }
}

void FavoritesMenu::PlayCurrentFolder(bool playAll) {
    if (manager_ != nullptr) {
        // The current folder is asked for when the command runs, not when the menu was built.
        const std::string folder = manager_->GetCurrentFolder();
        manager_->PlayFolder(folder.c_str(), playAll ? 1 : 0);
    }
}

void FavoritesMenu::PlayFavorite(Favorite* favorite) {
    // The pointer was stored when the submenu was filled, and the favorite may have been removed
    // since, so the manager must confirm it before it is used.
    if (manager_ != nullptr && favorite != nullptr && manager_->IsFavorite(favorite)) {
        manager_->PlayFavorite(favorite, 0);
    }
}
