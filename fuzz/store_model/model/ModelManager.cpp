/*
 * Drives one reference store against a shared in-memory disk. Texts from the World pass through
 * the preset reader into the store, and a save turns the records back into text and replaces the
 * favorites file. Merging takes a second store, filled from an import, and applies its records one
 * by one under the duplicate rule. Each change notification and remembered folder is appended to
 * the World's events, so the order of calls here is itself part of the result.
 */
#include "model/ModelManager.h"

#include "model/ModelPreset.h"
#include "model/ModelText.h"

namespace model {

// Returns 0 and reads nothing when the store already holds records. A read cut short by a
// malformed tag still counts as loaded if any record got in before it.
int Manager::Load() {
    if (!store_.IsEmpty()) {
        return 0;
    }
    ReadFavoritesFile(false);
    if (!store_.IsEmpty()) {
        NotifyChanged();
        return 1;
    }
    Record marker;
    marker.folder = CutToLimit(Trim(kDefaultFolder), kFolderLimit);
    // Append skips Add's checks, so the marker goes in without a title or URL. The Save below
    // writes no block for this marker, so a store holding just the default folder leaves
    // favoritesFile without a value.
    store_.Append(marker);
    RememberCurrentFolder(marker.folder);
    Save();
    NotifyChanged();
    return 1;
}

int Manager::Save() {
    if (store_.IsEmpty()) {
        return 0;
    }
    world_.favoritesFile = PresetFileText(nullptr);
    return 1;
}

// Unlike Load, this reads the file even into a filled store; Add's duplicate check keeps out
// records that are already there.
void Manager::LoadAllPresetFiles() {
    ReadFavoritesFile(false);
}

int Manager::ReadFavoritesFile(bool acceptDeleteRequests) {
    if (!world_.favoritesFile.has_value()) {
        return 0;
    }
    const std::string text = *world_.favoritesFile;
    return ReadPresetText(store_, text, acceptDeleteRequests);
}

std::optional<std::string> Manager::PresetFileText(const std::string* folderFilter) const {
    return PresetText(store_.Records(), folderFilter, kDefaultFolder);
}

int Manager::Merge(const Store& source, bool countOnly, bool applyDeleteRequests) {
    int count = 0;
    std::string lastFolder;
    for (const Record& r : source.Records()) {
        if (r.folder.empty()) {
            continue;
        }
        // An ordinary record matches whatever its URL, but a delete request must match the URL
        // too, so it cannot hit a record that merely shares the title.
        const Record* existing = store_.FindDuplicate(r, r.deleteRequested != 0, false);
        if (existing == nullptr) {
            if (r.deleteRequested) {
                continue;
            }
            Record copy = r;
            if (store_.Add(copy, false, true, countOnly)) {
                ++count;
                if (!countOnly) {
                    lastFolder = copy.folder;
                }
            }
            continue;
        }
        if (!countOnly && r.deleteRequested && applyDeleteRequests) {
            // existing points into the store's vector, so the folder name is copied before Remove
            // erases the record.
            const std::string folder = existing->folder;
            store_.Remove(existing->id, false);
            Store::Position walk = store_.GetFirstPosition();
            // Remove leaves a marker when it takes the last record of a folder. If the walk finds
            // no real favorite, that marker is deleted as well and the folder disappears.
            if (store_.GetNextFavorite(walk, &folder) == nullptr) {
                Store::Position first = store_.HeadPosition();
                if (const Record* marker = store_.FindInFolder(first, &folder, true)) {
                    store_.Delete(marker->id);
                }
            }
            continue;
        }
        // Delete requests that are not applied end here too, because their match already required
        // the same URL.
        if (SameName(existing->url, r.url)) {
            continue;
        }
        if (countOnly) {
            ++count;
            continue;
        }
        // Same title and folder but another URL: the record is added beside the existing one, not
        // written over it. Add can still refuse it if a further record has that URL.
        Record copy = r;
        if (store_.Add(copy, false, false, false)) {
            lastFolder = copy.folder;
            ++count;
        }
        if (!lastFolder.empty()) {
            RememberCurrentFolder(lastFolder);
        }
    }
    // Counting changes nothing, so it announces nothing.
    if (count != 0 && !countOnly) {
        NotifyChanged();
    }
    return count;
}

int Manager::AddFavorite(const std::string& title, const std::string& folder,
                         const std::string& url) {
    Record favorite;
    favorite.title = Trim(title);
    favorite.folder = Trim(folder);
    favorite.url = url;
    return store_.Add(favorite, false, false, false);
}

bool Manager::NewFolder(const std::string& name) {
    Load();
    const std::string folder = Trim(name);
    if (folder.empty() || store_.FolderExists(folder)) {
        return false;
    }
    Record marker;
    marker.folder = folder;
    store_.Append(marker);
    RememberCurrentFolder(folder);
    Save();
    NotifyChanged();
    return true;
}

bool Manager::ImportFavorites(const std::optional<std::string>& text, bool updateMode,
                              bool* merged) {
    if (merged != nullptr) {
        *merged = false;
    }
    if (store_.IsEmpty()) {
        Load();
    }
    if (!text.has_value() || !IsPresetText(*text)) {
        return false;
    }
    // This store has no owner, so reading into it leaves no events. Delete requests are accepted
    // here so that Merge can see them.
    Store imported;
    if (!ReadPresetText(imported, *text, true)) {
        return false;
    }
    Merge(imported, true, false);
    const int added = Merge(imported, false, updateMode);
    if (merged != nullptr) {
        *merged = true;
    }
    // In update mode the saving is left to ImportUpdate, which also has to write removals that the
    // added count does not include.
    if (!updateMode && added > 0) {
        Save();
        NotifyChanged();
    }
    return true;
}

int Manager::ImportUpdate() {
    if (store_.IsEmpty()) {
        Load();
    }
    bool merged = false;
    int result = -1;
    bool keep = false;
    if (ImportFavorites(world_.updateFile, true, &merged)) {
        result = Save();
        keep = !merged;
    }
    // The update file is dropped after a failed import as well as after a successful one.
    if (!keep) {
        world_.updateFile.reset();
    }
    return result;
}

// The 256-byte cut comes before the trim: 250 spaces followed by "<Presets>" leave just "<Prese",
// six characters, and the text is refused.
bool IsPresetText(const std::string& text) {
    std::string start = text.substr(0, 256);
    start = Trim(start.substr(0, start.find('\0')));
    return start.size() >= 9 && SameName(start.substr(0, 9), "<PRESETS>");
}

void Manager::RememberCurrentFolder(const std::string& folder) {
    world_.events.push_back("folder " + folder);
}

void Manager::NotifyChanged() {
    world_.events.push_back("changed " + name_);
}

}  // namespace model
