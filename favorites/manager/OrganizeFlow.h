// Organizing the favorites of one manager: the Organize Favorites dialog on a working copy,
// editing one favorite, and renaming, creating and deleting folders, each with its dialogs.
#pragma once

#include "favorites/InterfaceBase.h"

class FavoritesManager;

class OrganizeFlow {
public:
    explicit OrganizeFlow(FavoritesManager& manager) : manager_(manager) {}
    OrganizeFlow(const OrganizeFlow&) = delete;
    OrganizeFlow& operator=(const OrganizeFlow&) = delete;

    HRESULT OrganizeFavorites(CMJWindow* window);
    int EditFavorite(CMJWindow* window, Favorite** favorite);
    int RenameFolder(CMJWindow* window, const char* folder, SharedString* newName);
    HRESULT NewFolder(CMJWindow* window, const char* folder);
    HRESULT DeleteFolder(CMJWindow* window, const char* folder);

private:
    FavoritesManager& manager_;
};
