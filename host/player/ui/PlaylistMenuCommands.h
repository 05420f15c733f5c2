// The Favorites menu's commands for playlists and bookmark files: Import Favorites..., whose
// file dialog offers every type it reads (an export file goes to the favorites' own import, a
// playlist into a folder the user names, a bookmark file into its own folders), and Export
// Folder..., which writes the current folder as an export file or as an M3U8, XSPF or PLS
// playlist by the name chosen, and Add All to Favorites..., while a playlist plays.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "favorites/FavoritesInterfaces.h"
#include "playlists/PlaylistEntry.h"

class CMJWindow;
class PlayerSettings;
class QWidget;

// parent: the toolkit window the dialogs open over; window: the same window as Qt sees it.
// The dialogs open in the folder of the last file imported or exported, as the favorites' own
// do, and remember the one chosen; settings may be null.
void ImportFromMenu(IFavoritesManager* manager, CMJWindow* parent, QWidget* window,
                    PlayerSettings* settings);
// A name with no playlist's extension gets ".fvx" unless it ends in it, as the favorites' own
// export does. In playlists, mjm:// names are clips beside the favorites' file of settings.
// Returns what was done for the status bar ("Exported 12 favorites to PATH"), empty when nothing
// was written.
QString ExportFolderFromMenu(IFavoritesManager* manager, CMJWindow* parent,
                             PlayerSettings* settings);

// Adds every entry of the playlist at path (with its title and entries as read) as a favorite,
// into the folder the user names, after the favorites' own question.
void AddPlaylistToFavorites(IFavoritesManager* manager, CMJWindow* parent, QWidget* window,
                            const QString& path, const std::string& title,
                            const std::vector<PlaylistEntry>& entries);

// Asks for the folder a playlist goes into, prefilled with proposal; false when cancelled.
bool AskImportFolder(QWidget* window, const QString& proposal, QString* folder);
