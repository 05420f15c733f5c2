// Helpers shared by the store tests: a recording store owner, favorites built in one call and
// a scratch directory.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "store/FavoritesFiles.h"
#include "store/FavoritesStore.h"

struct FavoriteSpec {
    const char* title;
    const char* folder;
    const char* url;
    const char* startAt = "";
    WORD clipNumber = 0;
    const char* image = "";
};

Favorite MakeFavorite(const FavoriteSpec& spec);

// Records what the store and the files ask of their manager.
class RecordingOwner : public FavoritesFilesHost {
public:
    void LoadFavorites() override;
    void RememberCurrentFolder(const char* folder) override { currentFolders.push_back(folder); }
    void NotifyChanged() override { ++notifications; }
    IPreferences* OpenPreferences() override;
    void DefaultFolderName(char* buffer, int size) override;

    FavoritesFiles* files = nullptr;  // LoadFavorites loads through these when set
    IPreferences* preferences = nullptr;
    int loads = 0;
    int notifications = 0;
    std::vector<std::string> currentFolders;
};

// Every record of store as "title|folder|url" (markers with an empty title).
std::vector<std::string> Records(const FavoritesStore& store);

// A fresh directory under the system's temporary directory, removed at destruction.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    const std::filesystem::path& Path() const { return path_; }
    // The directory with a trailing separator, as the manager keeps it.
    std::string Prefix() const { return path_.string() + "/"; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    // The names of the files in the directory, sorted.
    std::vector<std::string> Names() const;

private:
    std::filesystem::path path_;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
