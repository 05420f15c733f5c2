// The manager's slot 31: the Visual Favorites window, owned by this manager.
#include "manager/FavoritesManager.h"
#include "visual/VisualFavoritesFactory.h"

IPanel* FavoritesManager::CreateVisualFavoritesWindow() {
    IPanel* window = NewVisualFavoritesWindow(this);
    if (window != nullptr) {
        window->AddRef();
    }
    return window;
}
