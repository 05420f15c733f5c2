// An IFavoritesObserver that records every event it is told, with the favorite passed along.
#pragma once

#include <functional>
#include <vector>

#include "fakes/FakeObject.h"
#include "favorites/FavoritesInterfaces.h"

class FakeFavoritesObserver final : public IFavoritesObserver, public FakeObject {
public:
    explicit FakeFavoritesObserver(CallLog& log, std::string name = "FavoritesObserver")
        : FakeObject(log, std::move(name)) {}
    MJ_FAKE_IUNKNOWN(&IID_IFavoritesObserver)

    HRESULT STDMETHODCALLTYPE OnFavoritesEvent(DWORD code, Favorite* favorite) override;

    std::vector<DWORD> codes;  // every event code, in order
    std::vector<Favorite*> favorites;
    std::function<void(DWORD)> onEvent;  // e.g. remove itself while being told
};
