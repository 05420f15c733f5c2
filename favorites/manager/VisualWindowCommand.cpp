// The manager's slot 31: the Visual Favorites window, owned by this manager.
#include "FavoritesManager.h"
#include "VisualFavoritesFactory.h"

IPanel* FavoritesManager::CreateVisualFavoritesWindow() {
    IPanel* window = NewVisualFavoritesWindow(this);
    if (window != nullptr) {
        window->AddRef();
    }
    return window;
}
