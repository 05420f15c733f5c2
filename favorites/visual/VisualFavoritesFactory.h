// How the favorites manager creates its Visual Favorites window.
#pragma once

#include "favorites/FavoritesInterfaces.h"
#include "favorites/PanelInterfaces.h"

// A new window owned by owner, with reference count 0, through its IPanel interface; null when
// it cannot be allocated.
IPanel* NewVisualFavoritesWindow(IFavoritesManager* owner);
