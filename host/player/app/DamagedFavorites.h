// The player's side of a damaged favorites file: where the plug-in keeps a copy of it, and the
// one message that tells the user what happened and where the copy is.
#pragma once

#include <QString>

#include "favorites/FavoritesPlugin.h"

// Hands the manager the directory for copies of a damaged favorites file (the plug-in makes it,
// for the user only, when it first needs it).
void PrepareDamagedCopies(IFavoritesManager* manager, const QString& directory);

struct DamagedFavoritesNotice {
    QString line;    // everything, with the paths of the file and of its copy, for stderr
    QString status;  // the short form that fits in the status bar
    bool IsEmpty() const { return line.isEmpty(); }
};

// The notice for the last reading of the favorites file when it did not reach the end of the
// file; empty when it did, or when this reading was reported already.
DamagedFavoritesNotice TakeDamagedFavoritesNotice(IFavoritesManager* manager);
