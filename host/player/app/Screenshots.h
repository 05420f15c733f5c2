// favplayer --screenshot DIR: pictures of everything the player shows, rendered offscreen to
// PNG files: the main window with the docked Visual Favorites panel, the Favorites menu, the
// panel's Options menu, the floating panel, and each dialog of the plug-in with its controls
// filled in (answered by automation, then cancelled). The player runs on a configuration and
// favorites of its own, made for the pictures, so the user's are never touched.
#pragma once

#include <QString>

#include "cli/FavoritesCommands.h"

// out: one line per picture written, its path.
CommandResult RenderScreenshots(const QString& directory);
