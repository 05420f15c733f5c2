/*
 * Logs an event and stores its code and favorite at matching indexes before onEvent runs.
 */
#include "fakes/FakeFavoritesObserver.h"

HRESULT FakeFavoritesObserver::OnFavoritesEvent(DWORD code, Favorite* favorite) {
    Record("OnFavoritesEvent", {Arg(code), PtrArg(favorite)});
    codes.push_back(code);
    favorites.push_back(favorite);
    if (onEvent) {
        onEvent(code);
    }
    return S_OK;
}
