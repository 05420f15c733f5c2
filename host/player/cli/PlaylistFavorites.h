// The glue between playlist entries and the favorites: entries become favorites with the
// favorites' limits and code page, a folder's favorites become entries, and new favorites go in
// through the favorites' operations (IFavoritesOperations::ImportEntries), so that the store's
// rules (no duplicates, a folder spelled as it is already) and its counts apply as for an
// export file.
#pragma once

#include <QString>
#include <vector>

#include <string>

#include "cli/FavoriteRecords.h"
#include "favorites/FavoritesInterfaces.h"
#include "playlists/PlaylistEntry.h"

class CMJWindow;

// The longest texts a favorites file keeps, in bytes of the ANSI code page.
inline constexpr int kFavoriteTitleLimit = 256;
inline constexpr int kFavoriteFolderLimit = 64;
inline constexpr int kFavoriteUrlLimit = 511;

// A favorite to add: texts of the ANSI code page.
struct NewFavorite {
    std::string title;
    std::string folder;
    std::string url;
    long long startMs = -1;  // plays from there; -1 from the beginning
};

// text cut to at most limit bytes of the ANSI code page, never inside a character.
std::string AnsiCut(const QString& text, int limit);

// The favorites a file's contents make: the entries outside any folder go to folder, a
// bookmark folder's to its path joined by " - "; folders and titles are cut to their limits,
// a missing title comes from the URL, and an entry whose URL is longer than a favorite keeps
// is left out and counted in *tooLong.
std::vector<NewFavorite> FavoritesFromContents(const PlaylistContents& contents,
                                               const QString& folder, int* tooLong);

// The favorites as playlist entries: mjm:// names and relative paths become the absolute
// paths the player opens (favoritesDirectory ends with a separator), start positions that
// play from a place are kept.
std::vector<PlaylistEntry> EntriesFromFavorites(const std::vector<FavoriteRecord>& records,
                                                const QString& favoritesDirectory);

// Adds the favorites that are new. With a window it asks first, as the favorites' own import
// does ("Do you want to import N Favorite(s)?", or tells that none is new); without one it adds
// them at once. *added: how many were added. false with the reason when the import failed.
bool ImportIntoManager(IFavoritesManager* manager, CMJWindow* window,
                       const std::vector<NewFavorite>& favorites, int* added, QString* error);
