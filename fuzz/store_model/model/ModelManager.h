// The favorites files and the manager's store commands for the reference model: loading and
// saving the user's file, reading preset texts, merging another store in. The disk is one
// optional text shared by every manager of a World.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/ModelStore.h"

namespace model {

inline constexpr char kDefaultFolder[] = "My Favorites";

// What the managers share: the user's favorites file, the update file the host may leave
// beside it, and what they told the host, in order: "folder <name>" for each current folder
// remembered, "changed <manager>" for each change notification.
struct World {
    std::optional<std::string> favoritesFile;
    std::optional<std::string> updateFile;
    std::vector<std::string> events;
};

// Whether text begins, after white space, with "<PRESETS>" in any letter case (only its first
// 256 bytes, up to a NUL, count).
bool IsPresetText(const std::string& text);

class Manager final : public Owner {
public:
    Manager(World& world, std::string name) : world_(world), name_(std::move(name)) {}

    Store& GetStore() { return store_; }
    const Store& GetStore() const { return store_; }

    int Load();
    int Save();
    void LoadAllPresetFiles();
    // The user's favorites file read into the store; 0 when there is none.
    int ReadFavoritesFile(bool acceptDeleteRequests);
    // The text a save or an export writes, or nothing when no file is left.
    std::optional<std::string> PresetFileText(const std::string* folderFilter) const;
    int Merge(const Store& source, bool countOnly, bool applyDeleteRequests);
    void TakeStateFrom(const Manager& other) { store_.CopyFrom(other.store_); }

    // The manager's slots that change the store and need no dialog. The commands return true
    // where the slot succeeds (S_OK).
    int AddFavorite(const std::string& title, const std::string& folder, const std::string& url);
    int DeleteFavorite(uint32_t id) { return store_.Remove(id, false); }
    // A folder given by name: refused when it is empty or exists.
    bool NewFolder(const std::string& name);
    // The import of a file of this text, without questions; merged says whether it got as far as
    // merging. A file that is not a preset file, or not read whole, is refused.
    bool ImportFavorites(const std::optional<std::string>& text, bool updateMode,
                         bool* merged = nullptr);
    // The update file merged, saved and then removed; the slot's result (1 when the favorites
    // were written, 0 when the store is empty, -1 when the import failed).
    int ImportUpdate();

    void LoadFavorites() override { Load(); }
    void RememberCurrentFolder(const std::string& folder) override;
    void NotifyChanged() override;

private:
    World& world_;
    std::string name_;
    Store store_{this};
};

}  // namespace model
