// The headless commands for playlists and bookmark files: --import of a file that is no
// favorites export file, and --export-folder to a file named .m3u8, .m3u, .xspf or .pls.
#pragma once

#include <QString>

#include "cli/CommandLine.h"
#include "cli/FavoritesCommands.h"
#include "favorites/FavoritesInterfaces.h"

// Whether the import or export is one of these commands rather than one of an export file.
bool IsPlaylistImport(const Command& command);
bool IsPlaylistExport(const Command& command);

// A change that cannot be saved is taken back and reported by the favorites themselves.
CommandResult ImportPlaylist(IFavoritesManager* manager, const Command& command);
// favoritesFile: the file the manager saves to; the favorites directory is the one it lies in.
CommandResult ExportPlaylist(IFavoritesManager* manager, const Command& command,
                             const QString& favoritesFile);

// Writes the favorites of folder (as the manager spells it) to path as the playlist its
// extension asks for (M3U8 for .m3u8 and .m3u, XSPF, PLS), through a temporary file renamed
// over path once complete. false with the reason when nothing was written.
bool WriteFolderPlaylist(IFavoritesManager* manager, const QString& folder, const QString& path,
                         const QString& favoritesFile, QString* error);

// The folder a playlist goes into when none is named: its own title, else the file's name
// without its extension.
QString DefaultImportFolder(const QString& path, const std::string& playlistTitle);
