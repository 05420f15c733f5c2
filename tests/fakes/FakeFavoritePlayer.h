// The favorites manager's IFavoritePlayer as the sequencer sees it: records which favorite it
// was asked to play.
#pragma once

#include <functional>

#include "fakes/FakeObject.h"
#include "favorites/FavoritesInterfaces.h"

class FakeFavoritePlayer final : public IFavoritePlayer, public FakeObject {
public:
    explicit FakeFavoritePlayer(CallLog& log, std::string name = "FavoritePlayer")
        : FakeObject(log, std::move(name)) {}
    MJ_FAKE_IUNKNOWN(&IID_IFavoritePlayer)

    HRESULT STDMETHODCALLTYPE PlayFavoriteById(DWORD favoriteId) override {
        Record("PlayFavoriteById", {Arg(favoriteId)});
        if (onPlay)
            onPlay(favoriteId);
        return playResult;
    }

    HRESULT playResult = S_OK;
    std::function<void(DWORD)> onPlay;  // e.g. open the favorite in a fake player control
};
