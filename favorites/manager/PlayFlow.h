// Playing for one manager: a favorite in the host's player, a folder through the sequencer, and
// saving what the player is playing as a favorite.
#pragma once

#include "favorites/PlayerInterfaces.h"

class FavoritesManager;

class PlayFlow {
public:
    explicit PlayFlow(FavoritesManager& manager) : manager_(manager) {}
    PlayFlow(const PlayFlow&) = delete;
    PlayFlow& operator=(const PlayFlow&) = delete;

    HRESULT PlayFavorite(Favorite* favorite, int sequenced);
    HRESULT AddCurrentClip(CMJWindow* window, IPlayer* player, int startAtPosition);
    HRESULT PlayFolder(const char* folder, int mode);

private:
    FavoritesManager& manager_;
};
