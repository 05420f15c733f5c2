/*
 * Gives the store tests their input, a store owner that can be inspected, and plain views of the
 * results. Favorites are built from a spec, and a store is flattened to strings that compare in
 * one assertion. The owner counts load requests and passes them on to the files object when one is
 * set. Files live in a scratch directory that exists as long as its object.
 */
#include "StoreTestSupport.h"

#include "favorites/PlayerInterfaces.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

Favorite MakeFavorite(const FavoriteSpec& spec) {
    Favorite f;
    f.SetTitle(spec.title);
    f.SetFolder(spec.folder);
    f.url.Assign(spec.url);
    f.startAt.Assign(spec.startAt);
    f.clipNumber = spec.clipNumber;
    f.SetImage(spec.image);
    return f;
}

void RecordingOwner::LoadFavorites() {
    ++loads;
    if (files != nullptr) {
        files->Load();
    }
}

IPreferences* RecordingOwner::OpenPreferences() {
    // The caller gets a reference of its own to release; without preferences it gets null.
    if (preferences != nullptr) {
        preferences->AddRef();
    }
    return preferences;
}

void RecordingOwner::DefaultFolderName(char* buffer, int size) {
    // strncpy adds no terminator when the text fills the space, hence the next line. A size of 5
    // gives "My F"; size must be at least 1.
    std::strncpy(buffer, "My Favorites", size - 1);
    buffer[size - 1] = '\0';
}

std::vector<std::string> Records(const FavoritesStore& store) {
    std::vector<std::string> out;
    for (ListPosition pos = store.HeadPosition(); pos != nullptr;) {
        const Favorite* f = store.Next(&pos);
        out.push_back(std::string(f->title.Text()) + "|" + f->folder.Text() + "|" + f->url.Text());
    }
    return out;
}

ScratchDirectory::ScratchDirectory() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("favorites-store-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(path_, ignored)) {
        // Restores owner rights a test may have taken away, which could block the removal below.
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> ScratchDirectory::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order, so sorting makes lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadBytes(const std::string& path) {
    // Binary mode keeps "\r\n" as stored. A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}
